#pragma once
// The symbol library: authored symbols by export name, instantiated into clip
// trees, and the bindings through which code-driven clips answer the named
// signals of frame actions.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Clip.h"
#include "runtime/SymbolDef.h"

namespace rt {

// Called on every new instance of a symbol, after its tree is built and
// before any of its frame scripts runs: the place to add frame scripts,
// operations and fields.
using Behaviour = std::function<void(Clip& clip)>;
using SignalFn = std::function<void(Clip& clip, const std::string& arg)>;
using GlobalSignalFn = std::function<void(Clip& clip, const std::string& signal, const std::string& arg)>;
// Gives symbols defined later (Library::defineLater); on a fault, *error
// tells it.
using ReadSymbols = std::function<std::vector<std::shared_ptr<const SymbolDef>>(std::string* error)>;

namespace detail {
struct LibraryCore {
    // Symbols not read yet, each with the read that gives it and its other
    // names. A name leaves when it is read, or defined in another way.
    struct Later {
        ReadSymbols read;
        std::vector<std::string> names;
    };
    std::map<std::string, std::shared_ptr<const SymbolDef>> symbols;
    std::map<std::string, std::shared_ptr<Later>> later;
    std::map<std::string, std::vector<Behaviour>> behaviours;
    std::map<std::string, SignalFn> signals;
    GlobalSignalFn globalSignal;
    std::function<void(const std::string&)> onError;
    std::weak_ptr<LibraryCore> self;
    std::vector<const SymbolDef*> building;  // the symbols being built, outermost first

    // The symbol of that name, read first when it waits to be; nullptr when unknown.
    std::shared_ptr<const SymbolDef> lookup(const std::string& name);
    ClipPtr build(const std::shared_ptr<const SymbolDef>& def, const std::string& exportName);
    ClipPtr buildChild(const ChildDef& d);
    void error(const std::string& msg) const;
};
}  // namespace detail

class Library {
  public:
    Library();
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Defines (or replaces) a symbol under def.name.
    void define(SymbolDef def);
    void define(std::shared_ptr<const SymbolDef> def);
    // Symbols of these names, read at their first need (has, find,
    // instantiate, or a child that shows one), all at once; a read that fails
    // is reported as an error and leaves its names unknown.
    void defineLater(std::vector<std::string> names, ReadSymbols read);
    bool has(const std::string& name) const;
    std::shared_ptr<const SymbolDef> find(const std::string& name) const;
    std::vector<std::string> names() const;

    // A new instance with its export name set and the children of its current
    // frame built; null (and an error report) for an unknown name. No frame
    // script has run yet: they run when the clip is placed (see README).
    ClipPtr instantiate(const std::string& name);
    // An instance of an anonymous symbol.
    ClipPtr instantiate(const std::shared_ptr<const SymbolDef>& def);

    // Several behaviours may be bound to one export name; they run in binding order.
    void bindBehaviour(const std::string& exportName, Behaviour fn);
    // A frame action "signal NAME" is answered, in this order, by the clip's
    // own operation NAME (called with the argument), else by the function bound
    // to NAME here, else by the global handler.
    void bindSignal(const std::string& signal, SignalFn fn);
    void setGlobalSignalHandler(GlobalSignalFn fn);
    // Receives problems found while building (a child naming an unknown symbol).
    void setErrorHandler(std::function<void(const std::string&)> fn);

  private:
    std::shared_ptr<detail::LibraryCore> core_;
};

}  // namespace rt
