#include "save/ClipTreeState.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/NumberText.h"
#include "engine/StartupLoad.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "save/LoadHooks.h"
#include "save/RecordText.h"
#include "save/SlotFile.h"
#include "save/StateSerializer.h"
#include "tasks/Task.h"
#include "world/ClipLookup.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/WalkGrid.h"

namespace {

constexpr std::string_view kField = "_%";
constexpr std::string_view kState = "$";
constexpr std::string_view kLine = "\r\n";
constexpr std::string_view kHead = "|||_@_|||";
constexpr std::string_view kEnd = "|||_X_|||";
constexpr std::string_view kOwner = "|_|RR|_|";
constexpr std::string_view kTerrain = "|||T|||";

// out = the pieces of text between the separators.
void SplitInto(std::string_view text, std::string_view sep, std::vector<std::string_view>& out) {
    out.clear();
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, at - start));
        start = at + sep.size();
    }
}

std::vector<std::string_view> Split(std::string_view text, std::string_view sep) {
    std::vector<std::string_view> out;
    SplitInto(text, sep, out);
    return out;
}

bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

std::string Num(double v) {
    return std::isfinite(v) ? NumberToText(v) : "0";
}
// Num written at `at` (room for kMaxNumberText); returns its end.
char* WriteNum(char* at, double v) {
    if (std::isfinite(v)) return saved_text::WriteDigits(at, v);
    *at = '0';
    return at + 1;
}
[[gnu::always_inline]] inline void PutNumber(RecordText& out, double v) {
    out.take(WriteNum(out.room(kMaxNumberText), v));
}

double NumAt(const std::vector<std::string_view>& v, size_t k, double fallback) {
    if (k >= v.size()) return fallback;
    const std::optional<double> n = ParseNumber(v[k]);
    return n ? *n : fallback;
}

int IntOf(std::string_view text, int fallback) {
    const std::optional<double> n = ParseNumber(text);
    if (!n || std::trunc(*n) != *n || *n < -2147483648.0 || *n > 2147483647.0) return fallback;
    return static_cast<int>(*n);
}

Scene* MappedScene(std::string_view savedIndex) {
    const int saved = IntOf(savedIndex, 0);
    if (saved < 1 || saved >= static_cast<int>(Engine.SceneIndexMap.size())) return nullptr;
    const int k = Engine.SceneIndexMap[saved];
    if (k < 1 || k > Engine.nScenes || k >= static_cast<int>(Engine.Scenes.size())) return nullptr;
    return Engine.Scenes[k].get();
}

// A scene's entry is its saved index, the head mark and its lines: the
// scene, with lines set; none without the mark or the scene's clip.
Scene* EntryScene(std::string_view entry, std::string_view& lines) {
    const size_t head = entry.find(kHead);
    if (head == std::string_view::npos) return nullptr;
    Scene* scene = MappedScene(entry.substr(0, head));
    if (!scene || !scene->Movie) return nullptr;
    lines = entry.substr(head + kHead.size());
    return scene;
}

// The first item in registry order with exactly this ID and a clip.
Item* ItemWithId(std::string_view id) {
    if (id.empty()) return nullptr;
    for (int k = 1; k <= Engine.nItems && k < static_cast<int>(Engine.Items.size()); ++k) {
        Item* item = Engine.Items[k].get();
        if (item && item->mc && item->ID == id) return item;
    }
    return nullptr;
}

// The item a child of a scene clip belongs to is kept under this name.
const std::string kParent = "Parent";

// Read in place: a walk asks it of every clip.
bool Excluded(const rt::Clip& c) {
    const rt::Value* skip = c.find("SkipClipState");
    return skip && skip->asBool();
}

bool SavableName(std::string_view name) {
    return StartsWith(name, "mc") || StartsWith(name, "btn") || StartsWith(name, "mov");
}

bool HoldsChildren(const rt::Clip& c) {
    return c.kind() == rt::ClipKind::MovieClip || c.kind() == rt::ClipKind::Container;
}

// ---- scene_movies.txt writer ------------------------------------------

struct Size {
    double w = 0, h = 0;
};
// Width and height in the parent's space, from one measure of the bounds.
Size SizeOf(const rt::Clip& c) {
    const std::optional<rt::Rect> b = c.localBounds();
    if (!b) return {};
    const rt::Rect r = c.localMatrix().apply(*b);
    return {r.width, r.height};
}

struct TreeWriter {
    RecordText& out;
    std::string failure;

    enum class Entry { Write, Skip, Fail };

    void PutNum(double v) { PutNumber(out, v); }
    void PutState(double v) {
        out.put(kState);
        PutNum(v);
    }

    // The first fields of a child's line: its depth, its name and its place
    // among its siblings.
    void WriteHead(const rt::Clip& c, int depth, size_t k) {
        PutNum(depth);
        out.put(kField);
        out.put(c.name());
        out.put(kField);
        PutNum(static_cast<double>(k));
        out.put(kField);
    }

    // A timeline or a button: its frame, visibility and alpha, and for a
    // child of the scene clip its owner and its geometry.
    Entry WriteClip(const rt::Clip& container, const rt::Clip& c, int depth, size_t k) {
        const bool timeline = c.kind() == rt::ClipKind::MovieClip;
        if (!SavableName(c.name())) {
            if (depth > 0) return Entry::Skip;
            failure = "the clip " + c.name() + " of the scene clip " + container.name() +
                      " has no name a saved game can find again";
            return Entry::Fail;
        }
        if (depth > 0 && timeline && Excluded(c)) return Entry::Skip;
        WriteHead(c, depth, k);
        out.put(timeline ? "M" : "B");
        out.put(kField);
        if (depth == 0 && timeline) {
            if (Item* owner = c.ref<Item>(kParent)) out.put(owner->ID);
        }
        out.put(kField);
        PutNum(timeline ? c.currentFrame() : -2);
        out.put(kState);
        out.put(c.visible() ? "1" : "0");
        PutState(c.alpha());
        if (depth == 0) {
            const Size size = SizeOf(c);
            for (double v : {size.h, c.rotation(), c.scaleX(), c.scaleY(), size.w, c.x(), c.y()}) PutState(v);
        }
        out.put(kLine);
        return Entry::Write;
    }

    // The line of a child, when it has one; a shape of the scene clip is
    // kept by its size.
    Entry Write(const rt::Clip& container, const rt::Clip& c, int depth, size_t k) {
        const bool timeline = c.kind() == rt::ClipKind::MovieClip;
        const bool button = c.kind() == rt::ClipKind::Button;
        // A one-frame clip of no savable name is a still drawing: it is kept
        // like a shape, by its size.
        const bool still = timeline && depth == 0 && !SavableName(c.name()) && c.totalFrames() <= 1;
        if ((timeline || button) && !still) return WriteClip(container, c, depth, k);
        if (depth != 0) return Entry::Skip;
        WriteHead(c, depth, k);
        out.put("Z");
        out.put(kField);
        const Size size = SizeOf(c);
        PutNum(std::ceil(size.h));
        PutState(std::ceil(size.w));
        out.put(kLine);
        return Entry::Write;
    }

    bool Walk(const rt::Clip& container, int depth) {
        const auto& children = container.children();
        for (size_t k = 0; k < children.size(); ++k) {
            const rt::Clip& c = *children[k];
            const Entry entry = Write(container, c, depth, k);
            if (entry == Entry::Fail) return false;
            if (entry == Entry::Skip) continue;
            if (HoldsChildren(c) && !Walk(c, depth + 1)) return false;
        }
        return true;
    }
};

// ---- scene_movies.txt reader ------------------------------------------

struct Geometry {
    rt::Clip* clip = nullptr;
    double x = 0, y = 0, sx = 1, sy = 1;
};

// Puts the scene clip's children found in a saved entry back in their saved
// order among themselves, each into one of the places they hold now; a child
// the save does not name keeps its place. Run-time stacking (a clip brought
// forward) comes back so, whatever the build added or dropped.
void RestoreRelativeOrder(rt::Clip& movie, std::vector<std::pair<int, rt::Clip*>> found) {
    std::vector<size_t> places;
    for (const auto& [saved, clip] : found) {
        const int at = movie.getChildIndex(clip);
        if (at >= 0) places.push_back(static_cast<size_t>(at));
    }
    if (places.size() != found.size() || places.size() < 2) return;
    std::sort(places.begin(), places.end());
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<rt::ClipPtr> order = movie.children();
    for (size_t k = 0; k < places.size(); ++k) order[places[k]] = found[k].second->shared_from_this();
    for (size_t k = 0; k < order.size(); ++k)
        if (movie.getChildIndex(order[k]) != static_cast<int>(k)) movie.setChildIndex(order[k], k);
}

void Apply(Geometry& g) {
    if (!g.clip) return;
    g.clip->setX(g.x);
    g.clip->setY(g.y);
    g.clip->setScaleX(g.sx);
    g.clip->setScaleY(g.sy);
    g.clip = nullptr;
}

}  // namespace

std::string DottedClipPathText(const rt::Clip* clip) {
    const std::optional<std::string> p = DottedClipPath(clip, Host().Root());
    return p ? *p : "U";
}

std::string ClipPath(const rt::Clip* clip) {
    rt::Clip* root = Host().Root();
    if (!clip || !root || clip == root || !root->contains(clip)) return "";
    std::string path;
    for (const rt::Clip* c = clip; c && c != root; c = c->parent())
        path.insert(0, (StartsWith(c->name(), "mc") ? c->name() : std::string("NO_NAME")) + "|");
    return path;
}

rt::Clip* FindChildByFramesAndPosition(rt::Clip* parent, std::string_view text) {
    if (!parent) return nullptr;
    const std::vector<std::string_view> p = Split(text, "°");
    if (p.size() != 3) return nullptr;
    const std::optional<double> frames = ParseNumber(p[0]), x = ParseNumber(p[1]), y = ParseNumber(p[2]);
    if (!frames || !x || !y) return nullptr;
    for (const rt::ClipPtr& c : parent->children()) {
        if (c->kind() == rt::ClipKind::MovieClip && c->totalFrames() == *frames &&
            std::fabs(c->x() - *x) < 0.01 && std::fabs(c->y() - *y) < 0.01)
            return c.get();
    }
    return nullptr;
}

rt::Clip* FindChildBySize(rt::Clip* parent, std::string_view text) {
    if (!parent) return nullptr;
    const std::vector<std::string_view> p = Split(text, kState);
    const std::optional<double> h = p.size() == 2 ? ParseNumber(p[0]) : std::nullopt;
    const std::optional<double> w = p.size() == 2 ? ParseNumber(p[1]) : std::nullopt;
    if (!h || !w) return nullptr;
    for (const rt::ClipPtr& c : parent->children()) {
        if (std::fabs(std::ceil(c->width()) - *w) <= 1 && std::fabs(std::ceil(c->height()) - *h) <= 1)
            return c.get();
    }
    return nullptr;
}

rt::Clip* ResolvePipePath(rt::Clip* start, std::string_view path) {
    rt::Clip* c = start ? start : Host().Root();
    const size_t last = path.rfind('|');
    if (!c || last == std::string_view::npos) return nullptr;
    for (std::string_view piece : Split(path.substr(0, last), "|")) {
        if (piece == "UNIQUE_CHILD") {
            c = c->numChildren() ? c->childAt(0).get() : nullptr;
        } else if (piece.size() > 1 && piece.find("°", 1) != std::string_view::npos) {
            c = FindChildByFramesAndPosition(c, piece);
        } else {
            c = piece.empty() ? nullptr : c->childByName(piece).get();
        }
        if (!c) return nullptr;
    }
    return c;
}

StepResult SaveSceneMovies(const Scene& scene) {
    if (!scene.Movie) return StepResult::Done;
    std::string& text = Engine.SceneMoviesText;
    const size_t start = text.size();
    bool written = false;
    {
        RecordText out(text);
        TreeWriter writer{out, {}};
        writer.PutNum(scene.Index);
        out.put(kHead);
        written = writer.Walk(*scene.Movie, 0);
        if (written) {
            const rt::Clip& m = *scene.Movie;
            out.put("-1");
            out.put(kField);
            out.put(m.visible() ? "1" : "0");
            const Size size = SizeOf(m);  // its width and height from one measure
            for (double v : {m.alpha(), size.h, m.scaleX(), m.scaleY(), size.w, m.x(), m.y()})
                writer.PutState(v);
            out.put(kEnd);
        } else {
            TraceLog("not saved: " + writer.failure);
        }
    }
    // A scene that cannot be saved leaves nothing of its entry.
    if (!written) text.resize(start);
    return written ? StepResult::Done : StepResult::Failed;
}

namespace {

// Reads the lines of one scene's entry back onto the scene clip's tree.
struct TreeReader {
    Scene& scene;
    rt::Clip* movie;
    std::vector<rt::Clip*> parents{movie};  // the clip of each depth now open
    int skipDepth = -1;                     // below a clip not found, nothing is
    int missingTop = 0;                     // children of the scene clip not found
    Geometry pending;
    std::vector<std::pair<int, rt::Clip*>> found;
    // A line's fields and a field's states, split into buffers kept from line to line.
    std::vector<std::string_view> fields, states;

    explicit TreeReader(Scene& s) : scene(s), movie(s.Movie) {}

    // The scene clip's own line.
    void RestoreSceneClip(const std::vector<std::string_view>& f) {
        Apply(pending);
        if (f.size() < 2) return;
        SplitInto(f[1], kState, states);
        const std::vector<std::string_view>& s = states;
        if (s.size() < 8) return;
        movie->setVisible(s[0] == "1");
        movie->setAlpha(NumAt(s, 1, movie->alpha()));
        movie->setScaleX(NumAt(s, 3, movie->scaleX()));
        movie->setScaleY(NumAt(s, 4, movie->scaleY()));
        movie->setX(NumAt(s, 6, movie->x()));
        movie->setY(NumAt(s, 7, movie->y()));
    }

    rt::Clip* FindChild(int depth, std::string_view name, bool shape, std::string_view stateText) const {
        if (shape) return depth == 0 ? FindChildBySize(movie, stateText) : nullptr;
        if (depth < static_cast<int>(parents.size()) && parents[depth])
            return parents[depth]->childByName(name).get();
        return nullptr;
    }

    // A child of the scene clip takes its saved place: at once when the scene
    // restores depths, else by its saved order among the others found.
    void PlaceTopChild(rt::Clip& child, std::string_view savedIndex) {
        if (!scene.RestoreDepths) {
            // Placed by their saved order among themselves once all are found.
            if (child.parent() != movie) return;
            bool again = false;
            for (const auto& f : found) again = again || f.second == &child;
            if (!again) found.emplace_back(IntOf(savedIndex, 0), &child);
            return;
        }
        const int k = IntOf(savedIndex, -1) - missingTop;
        if (k >= 0 && k < static_cast<int>(movie->numChildren()))
            movie->setChildIndex(child.shared_from_this(), static_cast<size_t>(k));
    }

    // A child of the scene clip that is not there: an item's clip moved in
    // from another scene, or nothing.
    rt::Clip* MovedItemClip(bool shape, std::string_view owner) {
        ++missingTop;
        Item* item = shape ? nullptr : ItemWithId(owner);
        if (!item) return nullptr;
        SavedGameLoadHooks().AddMovedItemBase(item, &scene, item->Scene);
        return item->mc;
    }

    // Size and position wait until the next child of the scene clip, unless
    // the clip keeps its own.
    void KeepGeometry(rt::Clip& child, const std::vector<std::string_view>& s) {
        pending.clip = &child;
        const rt::Value preserve = child.get("mcPreserveSizePosition");
        const bool keep = preserve.isBool()
                              ? preserve.asBool()
                              : child.kind() == rt::ClipKind::MovieClip && StartsWith(child.name(), "mcAux");
        pending.sx = keep ? child.scaleX() : NumAt(s, 5, child.scaleX());
        pending.sy = keep ? child.scaleY() : NumAt(s, 6, child.scaleY());
        pending.x = keep ? child.x() : NumAt(s, 8, child.x());
        pending.y = keep ? child.y() : NumAt(s, 9, child.y());
    }

    // Frame, visibility and alpha, and the geometry of a child of the scene clip.
    void RestoreState(rt::Clip& child, int depth, std::string_view stateText) {
        SplitInto(stateText, kState, states);
        const std::vector<std::string_view>& s = states;
        if (s.size() < 3) return;
        if (child.kind() == rt::ClipKind::MovieClip && !child.get("MovieLanguage").asBool()) {
            const int frame = IntOf(s[0], 0);
            if (frame >= 1) child.gotoAndStop(frame);
        }
        const bool shown = s[1] == "1";
        if (child.visible() != shown) child.setVisible(shown);
        const double alpha = NumAt(s, 2, child.alpha());
        if (child.alpha() != alpha) child.setAlpha(alpha);
        if (depth == 0 && s.size() >= 10) KeepGeometry(child, s);
    }

    void Read(std::string_view line) {
        if (line.empty()) return;
        SplitInto(line, kField, fields);
        const std::vector<std::string_view>& f = fields;
        const int depth = IntOf(f[0], -2);
        if (depth == -1) return RestoreSceneClip(f);
        if (depth < 0 || f.size() < 5) return;
        if (skipDepth >= 0 && depth > skipDepth) return;
        const bool shape = f[3] == "Z";
        const std::string_view owner = !shape && f.size() >= 6 ? f[4] : std::string_view();
        const std::string_view stateText = shape ? f[4] : (f.size() >= 6 ? f[5] : std::string_view());
        rt::Clip* child = FindChild(depth, f[1], shape, stateText);
        if (child && depth == 0) PlaceTopChild(*child, f[2]);
        if (!child && depth == 0) child = MovedItemClip(shape, owner);
        if (!child) {
            skipDepth = depth;
            return;
        }
        skipDepth = -1;
        if (HoldsChildren(*child)) {
            parents.resize(depth + 2, nullptr);
            parents[depth + 1] = child;
        }
        if (shape) return;
        if (depth == 0) Apply(pending);
        RestoreState(*child, depth, stateText);
    }

    void Finish() {
        Apply(pending);
        RestoreRelativeOrder(*movie, std::move(found));
    }
};

}  // namespace

void LoadSceneMovies(std::string_view entry) {
    std::string_view lines;
    Scene* scene = EntryScene(entry, lines);
    if (!scene) return;
    TreeReader reader(*scene);
    for (std::string_view line : Split(lines, kLine)) reader.Read(line);
    reader.Finish();
}

std::string PlayingClipsText() {
    std::string text;
    for (int k = 1; k <= Engine.nPausedClips && k < static_cast<int>(Engine.PausedClips.size()); ++k) {
        if (k >= static_cast<int>(Engine.PausedClipFrames.size())) break;
        text += ClipPath(Engine.PausedClips[k]) + std::string(kField) + Num(Engine.PausedClipFrames[k]) +
                std::string(kLine);
    }
    return text;
}

void RestorePlayingClips(std::string_view text) {
    Engine.PausedClips.assign(1, nullptr);
    Engine.PausedClipFrames.assign(1, 0);
    Engine.nPausedClips = 0;
    for (std::string_view line : Split(text, kLine)) {
        if (line.empty()) continue;
        const std::vector<std::string_view> f = Split(line, kField);
        if (f.size() < 2) continue;
        rt::Clip* clip = ResolvePipePath(nullptr, f[0]);
        const int frame = IntOf(f[1], 0);
        if (!clip || clip->totalFrames() <= 1 || frame < 1) continue;
        clip->gotoAndStop(frame);
        Engine.PausedClips.push_back(clip);
        Engine.PausedClipFrames.push_back(frame);
        ++Engine.nPausedClips;
    }
}

std::string MasksText() {
    std::string text;
    for (int k = 1; k <= Engine.nMasks && k < static_cast<int>(Engine.MaskTargets.size()) &&
                    k < static_cast<int>(Engine.MaskClips.size());
         ++k)
        text += ClipPath(Engine.MaskTargets[k]) + std::string(kField) + ClipPath(Engine.MaskClips[k]) +
                std::string(kLine);
    return text;
}

void RestoreMasks(std::string_view text) {
    Engine.MaskTargets.assign(1, nullptr);
    Engine.MaskClips.assign(1, nullptr);
    Engine.nMasks = 0;
    for (std::string_view line : Split(text, kLine)) {
        if (line.empty()) continue;
        const std::vector<std::string_view> f = Split(line, kField);
        if (f.size() < 2) continue;
        rt::Clip* masked = ResolvePipePath(nullptr, f[0]);
        rt::Clip* mask = ResolvePipePath(nullptr, f[1]);
        if (!masked || !mask || masked == mask) continue;
        masked->setMask(mask->shared_from_this());
        Engine.MaskTargets.push_back(masked);
        Engine.MaskClips.push_back(mask);
        ++Engine.nMasks;
    }
}

// ---- scene_dynvar.txt -------------------------------------------------

namespace {

bool IsDesignName(std::string_view name) {
    // The names of the list, each between two ";", split once.
    static const std::vector<std::string_view> kNames = [] {
        std::vector<std::string_view> names;
        for (std::string_view n : Split(StateSerializer::DesignClipNames, ";"))
            if (!n.empty()) names.push_back(n);
        return names;
    }();
    // A name that holds ";" is searched for in the list as it stands.
    if (name.find(';') != std::string_view::npos)
        return std::string_view(StateSerializer::DesignClipNames).find(";" + std::string(name) + ";") !=
               std::string_view::npos;
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

StateValue ToState(const rt::Value& v) {
    if (v.isBool()) return v.asBool();
    if (v.isNumber()) return v.asNumber();
    if (v.isString()) return v.asString();
    if (v.isClip()) return v.asClip().get();
    return {};
}

// A value that a saved variable never holds: it would read back as none.
bool UnsavedWord(std::string_view encoded) {
    return encoded == "DESIGN" || encoded == "FUNCTION" || encoded == "ERROR";
}

// Appends AppendEncodedValue(ToState(v)), the numbers, flags and texts
// written without a StateValue; false, with nothing appended, for a value
// that a saved variable never holds.
bool AppendClipValue(RecordText& out, const rt::Value& v, const std::string& name) {
    constexpr std::string_view sep = EngineState::TagSeparator;
    if (v.isBool()) {
        out.take(saved_text::WriteFlag(out.room(kMaxShortValue), v.asBool(), sep));
    } else if (v.isNumber()) {
        out.take(saved_text::WriteNumber(out.room(kMaxShortValue), v.asNumber(), sep));
    } else if (v.isString()) {
        StateSerializer::AppendText(out, v.asString(), name.c_str());
    } else {
        std::string& text = out.flushed();
        const size_t start = text.size();
        StateSerializer::AppendEncodedValue(text, ToState(v), name);
        if (!UnsavedWord(std::string_view(text).substr(start))) return true;
        text.resize(start);
        return false;
    }
    return true;
}

// The task a clip plays for (an animation whose key frame finishes it) is
// kept beside the clip's fields, under the name the clip knows it by.
constexpr const char* kClipTask = "Task";

Task* ClipTask(const rt::Clip& clip) {
    static const std::string kKey = kClipTask;
    Task* t = clip.ref<Task>(kKey);
    return t && t != Engine.DummyTask && t->Index > 0 ? t : nullptr;
}

// Appends the clip's variables, each "name_%value|".
void AppendVariables(const rt::Clip& clip, RecordText& out) {
    if (Task* t = ClipTask(clip)) {
        out.put(kClipTask);
        out.put(kField);
        StateSerializer::AppendEncodedValue(out.flushed(), t, kClipTask);
        out.put("|");
    }
    for (const auto& [name, v] : clip.fields()) {
        if (StartsWith(name, "mc") || v.isNull()) continue;
        const size_t start = out.size();
        out.put(name);
        out.put(kField);
        if (!AppendClipValue(out, v, name)) {
            out.truncate(start);
            continue;
        }
        out.put("|");
    }
}

// Ends the line begun at `line` in out (its name and "@" written) with the
// clip's variables; a clip that holds none leaves no line.
void EndVariablesLine(const rt::Clip& clip, RecordText& out, size_t line) {
    const size_t vars = out.size();
    AppendVariables(clip, out);
    if (out.size() == vars)
        out.truncate(line);
    else
        out.put(kLine);
}

// Appends a line for each clip below the container that holds variables;
// path is the container's dotted path ("" for the scene clip), and comes
// back as it was.
void WalkVars(const rt::Clip& container, std::string& path, RecordText& out) {
    if (StartsWith(container.name(), "mcProximity")) return;
    const auto& children = container.children();
    for (size_t k = children.size(); k-- > 0;) {
        const rt::Clip& c = *children[k];
        if (c.kind() != rt::ClipKind::MovieClip) continue;
        if (Excluded(c) || IsDesignName(c.name())) continue;
        if (!StartsWith(c.name(), "mc")) continue;
        const bool top = path.empty();
        const size_t parentPath = path.size();
        if (!top) path += '.';
        path += c.name();
        const size_t line = out.size();
        // A child of the scene clip is named with its owner's ID first.
        if (Item* owner = top ? c.ref<Item>(kParent) : nullptr) {
            out.put(owner->ID);
            out.put(kOwner);
        }
        out.put(path);
        out.put("@");
        EndVariablesLine(c, out, line);
        // The children's paths carry no owner prefix.
        WalkVars(c, path, out);
        path.resize(parentPath);
    }
}

// Names that a saved variable never writes: back-references and the clip's
// display properties, whatever the save holds under them.
bool GuardedVariable(const rt::Clip& clip, std::string_view name) {
    static constexpr std::string_view kGuarded[] = {
        "Parent", "ParentItem", "Scene",    "Task",  "x",      "y",    "visible", "alpha",
        "scaleX", "scaleY",     "rotation", "width", "height", "name", "mask",    "parent"};
    if (name.empty() || StartsWith(name, "mc")) return true;
    for (std::string_view g : kGuarded)
        if (g == name) return true;
    return clip.hasRef(std::string(name));
}

rt::Value ToClipValue(const StateValue& v) {
    if (v.isBool()) return rt::Value(v.asBool());
    if (v.isNumber()) return rt::Value(v.asNumber());
    if (v.isText()) return rt::Value(v.asText());
    if (rt::Clip* c = v.as<rt::Clip>()) return rt::Value(c->shared_from_this());
    return {};
}

}  // namespace

void SaveSceneDynVars(const Scene& scene) {
    RecordText out(Engine.SceneMoviesText);
    PutNumber(out, scene.Index);
    out.put(kHead);
    if (scene.Movie) {
        std::string path;
        WalkVars(*scene.Movie, path, out);
        const size_t line = out.size();
        out.put("SCENE@");
        EndVariablesLine(*scene.Movie, out, line);
    }
    out.put(kEnd);
}

namespace {

// The clip a line's path names: the scene clip, a clip under it, or, for an
// owner's clip moved to another scene, that clip there.
rt::Clip* VariablesTarget(Scene& scene, std::string_view path) {
    if (path == "SCENE") return scene.Movie;
    std::string_view owner;
    if (const size_t o = path.find(kOwner); o != std::string_view::npos) {
        owner = path.substr(0, o);
        path = path.substr(o + kOwner.size());
    }
    if (rt::Clip* target = ResolveDottedPath(scene.Movie, path)) return target;
    if (owner.empty()) return nullptr;
    Item* item = ItemWithId(owner);
    if (item && item->Scene && item->Scene->Movie) return ResolveDottedPath(item->Scene->Movie, path);
    return nullptr;
}

// One "name_%value" piece; back-references and display properties stay.
void RestoreVariable(rt::Clip& target, std::string_view piece) {
    const size_t sep = piece.find(kField);
    if (piece.empty() || sep == std::string_view::npos) return;
    const std::string name(piece.substr(0, sep));
    const StateValue saved = StateSerializer::DecodeValue(piece.substr(sep + kField.size()));
    if (name == kClipTask) {
        if (Task* t = saved.as<Task>()) target.setRef<Task>(kClipTask, t);
        return;
    }
    if (GuardedVariable(target, name)) return;
    const rt::Value v = ToClipValue(saved);
    if (!v.isNull()) target.set(name, v);
}

}  // namespace

void LoadSceneDynVars(std::string_view entry) {
    std::string_view lines;
    Scene* scene = EntryScene(entry, lines);
    if (!scene) return;
    for (std::string_view line : Split(lines, kLine)) {
        const size_t at = line.find('@');
        if (line.empty() || at == std::string_view::npos) continue;
        rt::Clip* target = VariablesTarget(*scene, line.substr(0, at));
        if (!target) continue;
        for (std::string_view piece : Split(line.substr(at + 1), "|")) RestoreVariable(*target, piece);
    }
}

// ---- terrain.txt and terrainw.txt -------------------------------------

std::string TerrainText(bool base) {
    std::string text;
    RecordText out(text);
    for (int k = 1; k <= Engine.nScenes && k < static_cast<int>(Engine.Scenes.size()); ++k) {
        const Scene* s = Engine.Scenes[k].get();
        if (!s) continue;
        PutNumber(out, s->Index);
        out.put(kTerrain);
        for (double run : EncodeWalkRuns(base ? s->BaseWalkMap : s->WalkMap)) {
            if (run < 0) break;
            PutNumber(out, run);
            out.put(",");
        }
        out.put("-1");
        out.put(kLine);
    }
    out.flushed();
    return text;
}

void ReadTerrain(std::string_view text, bool base) {
    for (std::string_view line : Split(text, kLine)) {
        const size_t at = line.find(kTerrain);
        if (at == std::string_view::npos) continue;
        Scene* scene = MappedScene(line.substr(0, at));
        if (!scene) continue;
        std::vector<double> runs;
        for (std::string_view n : Split(line.substr(at + kTerrain.size()), ",")) {
            const std::optional<double> v = ParseNumber(n);
            if (!v) continue;
            runs.push_back(*v);
            if (*v < 0) break;
        }
        if (runs.empty() || runs.back() >= 0) runs.push_back(-1);
        (base ? scene->BaseWalkMapRuns : scene->WalkMapRuns) = std::move(runs);
    }
}

void RebuildWalkGrids() {
    for (int k = 1; k <= Engine.nScenes && k < static_cast<int>(Engine.Scenes.size()); ++k) {
        Scene* s = Engine.Scenes[k].get();
        if (!s) continue;
        s->WalkMap.clear();
        s->BaseWalkMap.clear();
        s->Mapped = false;
        BuildWalkGrid(*s);
        FillBaseWalkMap(*s);
        DecodeWalkRuns(s->WalkMapRuns, s->WalkMap);
    }
}

void SplitSceneEntries(const char* entry) {
    Engine.SaveLinesText.clear();
    Engine.SaveLines = Split(LoadFileText(Engine.SlotFolder, entry, Engine.SaveLinesText), kEnd);
    if (!Engine.SaveLines.empty()) Engine.SaveLines.pop_back();
    Engine.BatchIndex = 0;
}

namespace {

StepResult EntriesStep(void (*apply)(std::string_view)) {
    const int count = static_cast<int>(Engine.SaveLines.size());
    while (Engine.BatchIndex < count) {
        apply(Engine.SaveLines[Engine.BatchIndex]);
        ++Engine.BatchIndex;
        if (Engine.BatchIndex < count && TimeSliceExpired()) return StepResult::Pending;
    }
    return StepResult::Done;
}

}  // namespace

StepResult LoadSceneMoviesStep() {
    return EntriesStep(LoadSceneMovies);
}

StepResult LoadSceneDynVarsStep() {
    return EntriesStep(LoadSceneDynVars);
}
