/*
 * Turns symbol definitions into clip trees and keeps the bindings that go with them. Definitions
 * sit in one of two maps, ready in `symbols` or waiting in `later`, and lookup moves names from
 * the second to the first by running their shared read. instantiate finds a definition and hands
 * it to build, which creates the clip, attaches the symbol and then runs the behaviours bound to
 * its export name. buildChild makes a placed child, going back through lookup and build when the
 * child shows a symbol. The `building` stack, shared by nested builds, stops endless recursion.
 */
#include "runtime/Library.h"

#include <algorithm>

namespace rt {

namespace {

// Matches exact lower-case words; an empty or unknown word gives the fallback.
ClipKind KindOf(const std::string& k, ClipKind fallback) {
    if (k == "movieclip") return ClipKind::MovieClip;
    if (k == "container") return ClipKind::Container;
    if (k == "button") return ClipKind::Button;
    if (k == "shape") return ClipKind::Shape;
    if (k == "text") return ClipKind::Text;
    if (k == "bitmap") return ClipKind::Bitmap;
    return fallback;
}

}  // namespace

namespace detail {

void LibraryCore::error(const std::string& msg) const {
    if (onError)
        onError(msg);
    else
        ReportRuntimeError(msg);
}

std::shared_ptr<const SymbolDef> LibraryCore::lookup(const std::string& name) {
    if (auto it = symbols.find(name); it != symbols.end()) return it->second;
    auto waiting = later.find(name);
    if (waiting == later.end()) return nullptr;
    // This copy keeps the entry alive while its read runs and its names are erased below.
    const std::shared_ptr<Later> due = waiting->second;
    std::string why;
    std::vector<std::shared_ptr<const SymbolDef>> defs = due->read(&why);
    if (!why.empty()) error(why);
    for (auto& def : defs) {
        // Takes a symbol only if its name still waits on this very read, so a name redefined
        // during the read keeps the newer definition.
        auto w = def ? later.find(def->name) : later.end();
        if (w != later.end() && w->second == due) symbols[def->name] = std::move(def);
    }
    // Names the read gave nothing for leave too, so it isn't run again: if A and B wait and only A
    // comes, B is unknown from then on.
    for (const std::string& n : due->names)
        if (auto w = later.find(n); w != later.end() && w->second == due) later.erase(w);
    auto it = symbols.find(name);
    return it == symbols.end() ? nullptr : it->second;
}

ClipPtr LibraryCore::build(const std::shared_ptr<const SymbolDef>& def, const std::string& exportName) {
    // A symbol that holds itself, however deeply, would be built forever.
    if (std::find(building.begin(), building.end(), def.get()) != building.end()) {
        error("symbol '" + def->name + "' contains itself" +
              (def->sourceFile.empty() ? std::string() : " (" + def->sourceFile + ")"));
        return Clip::create(ClipKind::Container);
    }
    ClipPtr c = Clip::create(KindOf(def->kind, ClipKind::MovieClip));
    c->exportName_ = exportName;
    building.push_back(def.get());
    // Pops on every exit, exceptions included. Since it lasts until the return, a behaviour that
    // instantiates its own symbol also meets the check above.
    struct Pop {
        std::vector<const SymbolDef*>& v;
        ~Pop() { v.pop_back(); }
    } pop{building};
    c->setSymbol(def, self.lock());
    if (!exportName.empty()) {
        auto it = behaviours.find(exportName);
        if (it != behaviours.end()) {
            auto fns = it->second;  // a behaviour may bind more behaviours
            for (auto& fn : fns)
                if (fn) fn(*c);
        }
    }
    return c;
}

// Content is chosen in the order text, inline symbol, named symbol, bare kind. An unknown symbol
// still yields an empty container, so the placement below has a clip to work on.
ClipPtr LibraryCore::buildChild(const ChildDef& d) {
    ClipPtr c;
    if (d.text) {
        c = Clip::createText(*d.text);
    } else if (d.inlineSymbol) {
        c = build(d.inlineSymbol, "");
    } else if (!d.symbol.empty()) {
        if (auto def = lookup(d.symbol)) {
            c = build(def, d.symbol);
        } else {
            error("child '" + d.name + "' names the unknown symbol '" + d.symbol + "'");
            c = Clip::create(ClipKind::Container);
        }
    } else {
        c = Clip::create(KindOf(d.kind, ClipKind::MovieClip));
    }
    // The child's own kind overrides the symbol's, while an unknown word leaves it as it is.
    // Behaviours have already run inside build, before this kind, the name and the placement are
    // set.
    if (!d.kind.empty() && !d.text) c->kind_ = KindOf(d.kind, c->kind_);
    if (!d.name.empty()) c->name_ = d.name;
    c->x_ = d.x, c->y_ = d.y, c->scaleX_ = d.scaleX, c->scaleY_ = d.scaleY, c->alpha_ = d.alpha;
    c->setRotation(d.rotation);
    c->visible_ = d.visible;
    c->mouseEnabled_ = d.mouseEnabled;
    c->mouseChildren_ = d.mouseChildren;
    return c;
}

}  // namespace detail

Library::Library() : core_(std::make_shared<detail::LibraryCore>()) {
    // `self` is weak; a shared pointer here would be a cycle that keeps the core alive forever.
    core_->self = core_;
}

Library::~Library() = default;

void Library::define(SymbolDef def) {
    define(std::make_shared<const SymbolDef>(std::move(def)));
}

void Library::define(std::shared_ptr<const SymbolDef> def) {
    if (!def) return;
    // Drops a waiting read's claim on the name, so that read can't replace this definition later.
    core_->later.erase(def->name);
    core_->symbols[def->name] = std::move(def);
}

void Library::defineLater(std::vector<std::string> names, ReadSymbols read) {
    auto later = std::make_shared<detail::LibraryCore::Later>();
    later->read = std::move(read);
    later->names = std::move(names);
    // All names share one entry, so the first need of one reads them all. The newest definition
    // wins, whether the name was ready or waiting on another read.
    for (const std::string& n : later->names) {
        core_->symbols.erase(n);
        core_->later[n] = later;
    }
}

// Though const, this may run a waiting read and report its error.
bool Library::has(const std::string& name) const {
    return core_->lookup(name) != nullptr;
}

std::shared_ptr<const SymbolDef> Library::find(const std::string& name) const {
    return core_->lookup(name);
}

// Lists waiting names without reading them. A name is in only one of the maps, so none appears
// twice.
std::vector<std::string> Library::names() const {
    std::vector<std::string> out;
    for (auto& [n, d] : core_->symbols) out.push_back(n);
    for (auto& [n, l] : core_->later) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

ClipPtr Library::instantiate(const std::string& name) {
    auto def = find(name);
    if (!def) {
        core_->error("no symbol '" + name + "' in the library");
        return nullptr;
    }
    return core_->build(def, name);
}

// The definition's own name serves as export name, so behaviours bound to it run even if the
// library doesn't hold the symbol; an empty name runs none.
ClipPtr Library::instantiate(const std::shared_ptr<const SymbolDef>& def) {
    if (!def) return nullptr;
    return core_->build(def, def->name);
}

void Library::bindBehaviour(const std::string& exportName, Behaviour fn) {
    core_->behaviours[exportName].push_back(std::move(fn));
}

// Binding a signal again replaces its function, whereas behaviours add up.
void Library::bindSignal(const std::string& signal, SignalFn fn) {
    core_->signals[signal] = std::move(fn);
}

void Library::setGlobalSignalHandler(GlobalSignalFn fn) {
    core_->globalSignal = std::move(fn);
}

// An empty function brings back ReportRuntimeError.
void Library::setErrorHandler(std::function<void(const std::string&)> fn) {
    core_->onError = std::move(fn);
}

}  // namespace rt
