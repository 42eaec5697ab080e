#pragma once
// A display-list node: the authored timeline clip and its plainer kinds
// (container, shape, text field, bitmap, button). See src/runtime/README.md
// for the timeline semantics (when frame scripts run, which children live on
// which frames).

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "runtime/ClipRef.h"
#include "runtime/CompactText.h"
#include "runtime/Geometry.h"
#include "runtime/PackedList.h"
#include "runtime/SymbolDef.h"

namespace rt {

class Clip;
class Stage;
using ClipPtr = std::shared_ptr<Clip>;
using ClipWeak = std::weak_ptr<Clip>;
using ListenerId = uint64_t;  // 0 is never a valid id

enum class ClipKind { MovieClip, Container, Shape, Text, Bitmap, Button };
const char* ClipKindName(ClipKind k);

// Where runtime failures that have no caller to return to are reported (a
// frame-script jump loop, a signal nobody answers). Default: standard error.
void SetRuntimeErrorHandler(std::function<void(const std::string&)> fn);
void ReportRuntimeError(const std::string& message);

// A dynamic field value. Clip references are held weakly, so that a clip's
// fields pointing at its parent or at itself never keep a tree alive.
class Value {
  public:
    Value() = default;
    Value(bool b) : v_(b) {}
    template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) Value(N n) : v_(static_cast<double>(n)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const ClipPtr& c) : v_(ClipWeak(c)) {}

    bool isNull() const { return v_.index() == 0; }
    bool isBool() const { return v_.index() == 1; }
    bool isNumber() const { return v_.index() == 2; }
    bool isString() const { return v_.index() == 3; }
    bool isClip() const { return v_.index() == 4; }

    // Each accessor returns the fallback when the value holds another type.
    bool asBool(bool fallback = false) const { return isBool() ? std::get<1>(v_) : fallback; }
    double asNumber(double fallback = 0) const { return isNumber() ? std::get<2>(v_) : fallback; }
    std::string asString(const std::string& fallback = {}) const {
        return isString() ? std::get<3>(v_) : fallback;
    }
    // Null when the value is not a clip or the clip is gone.
    ClipPtr asClip() const { return isClip() ? std::get<4>(v_).lock() : nullptr; }

    bool operator==(const Value& o) const;

  private:
    std::variant<std::monostate, bool, double, std::string, ClipWeak> v_;
};

// An operation a clip offers by name ("ManageDots", "Process", "Save").
using ClipOp = std::function<Value(Clip& self, const std::vector<Value>& args)>;
// A program frame script; receives the clip whose frame was entered.
using FrameScript = std::function<void(Clip& self)>;

struct GlowFilter {
    uint32_t color = 0xFF0000;  // 0xRRGGBB
    double alpha = 1, blurX = 6, blurY = 6, strength = 2;
    int quality = 1;
    bool inner = false, knockout = false;
};
using Filter = std::variant<GlowFilter>;

// Vector drawing commands on a clip, kept as shapes for the painter. Drawn
// shapes lie above the clip's authored shapes and below its children.
class Graphics {
  public:
    explicit Graphics(Clip* owner = nullptr) : owner_(owner) {}
    void clear();
    void lineStyle(double thickness, uint32_t rgb = 0, double alpha = 1);  // thickness < 0: no line
    void beginFill(uint32_t rgb, double alpha = 1);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);  // quadratic
    void drawRect(double x, double y, double w, double h);

    // Every finished shape, plus the one being drawn.
    const std::vector<ShapeDef>& shapes() const;
    bool empty() const { return shapes().empty(); }

  private:
    void flush();
    void ensureStarted();
    void willChange();
    Clip* owner_;
    std::optional<Color> line_;
    double lineWidth_ = 1;
    std::optional<Color> fill_;
    std::vector<ShapeDef> done_;
    ShapeDef cur_;
    bool curOpen_ = false;
    double penX_ = 0, penY_ = 0;
    mutable std::vector<ShapeDef> all_;
    mutable bool allDirty_ = true;
};

enum class TextAlign { Left, Center, Right };
enum class AutoSize { None, Left, Center, Right };

struct TextLineInfo {
    double y = 0, height = 0, width = 0;  // y from the top of the text, without the gutter
};

// The text part of a text clip. Sizes are in the clip's own coordinates. The
// field keeps a 2-pixel gutter on every side: a field fits its text when
// width == textWidth + 4. Measurement is done lazily through TextLayout.
class TextField {
  public:
    static constexpr double kGutter = 2;

    explicit TextField(Clip* owner = nullptr) : owner_(owner) {}
    void setFrom(const TextDef& def);

    const std::string& text() const {
        settle();
        return text_;
    }
    // Writing the text from code ends its following of a key.
    void setText(std::string t);
    void appendText(const std::string& t);
    // The catalogue text the field shows ("Table.KEY"), "" for none. A keyed
    // field shows its whole text in every language: a text that does not fit
    // at the field's size is drawn smaller, down to kSmallestFit of it.
    static constexpr double kSmallestFit = 0.5;
    const std::string& key() const { return key_; }
    double reveal() const { return reveal_; }
    // Shows the key's text in the catalogue's language, from now on, sized
    // from the field's present size.
    void setKey(const std::string& ref, double reveal = 1);
    // Shows its key's text again, in the catalogue's current language.
    void refill();
    // Whether every line fits the field's height and, unwrapped, its width.
    bool holdsText() const;
    uint32_t color() const { return color_; }  // 0xRRGGBB
    void setColor(uint32_t rgb);
    double size() const {
        settle();
        return size_;
    }
    void setSize(double px);
    const std::string& font() const { return font_; }
    void setFont(const std::string& f);
    bool bold() const { return bold_; }
    void setBold(bool b);
    TextAlign align() const { return align_; }
    void setAlign(TextAlign a);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool w);
    bool multiline() const { return multiline_; }
    void setMultiline(bool m);
    bool input() const { return input_; }
    void setInput(bool i) { input_ = i; }
    // The selected part of the text, byte offsets [begin, end) on letter
    // boundaries; drawn highlighted. Writing the text drops the selection.
    void setSelection(size_t begin, size_t end);
    void selectAll() { setSelection(0, text().size()); }
    size_t selectionBegin() const { return selBegin_; }
    size_t selectionEnd() const { return selEnd_; }
    bool hasSelection() const { return selEnd_ > selBegin_; }
    std::string selectedText() const { return text().substr(selBegin_, selEnd_ - selBegin_); }
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize a);

    // With auto-size on, the width follows the text unless the field wraps,
    // and the height always follows it; setting them then changes nothing.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    double textWidth() const;   // the widest line
    double textHeight() const;  // all lines
    int numLines() const;
    const std::vector<TextLineInfo>& lines() const;

    // Scrolling by whole lines, from 1.
    int scrollV() const;
    void setScrollV(int line);  // clamped to 1..maxScrollV
    int maxScrollV() const;
    int bottomScrollV() const;  // last line that fits, counting from scrollV
    // The 0-based line at a point in the field's coordinates, or -1.
    int lineIndexAtPoint(double x, double y) const;

    // What the painter keeps of the field between paints (its laid-out text,
    // see TextLayout.cpp); dropped whenever the text, its format or its size
    // changes.
    struct PaintCache {
        virtual ~PaintCache() = default;
    };
    PaintCache* paintCache() const {
        settle();
        return paintCache_.get();
    }
    void keepPaintCache(std::unique_ptr<PaintCache> cache) const { paintCache_ = std::move(cache); }

  private:
    void willChange();  // before any change that shows
    void changed() const;
    void fillKeyed();
    void settle() const;
    void fit() const;
    void measure() const;
    void applyAutoSize() const;
    Clip* owner_;
    // A keyed field's fitted size, and its text cut to the revealed share,
    // are worked out when something first asks for the text, its size or its
    // layout (settle): measuring every field as clips are built is most of
    // their cost. While fitPending_ holds, text_ is the key's whole text and
    // size_ the authored size; every change settles first.
    mutable std::string text_;
    mutable bool fitPending_ = false;
    SharedText key_;  // keys and fonts are a small set, held once
    double reveal_ = 1;
    double keyedSize_ = 15;  // the size a keyed field is authored with
    SharedText font_{"DejaVu Sans"};
    mutable double size_ = 15;
    uint32_t color_ = 0;
    bool bold_ = false;
    TextAlign align_ = TextAlign::Left;
    bool wordWrap_ = false, multiline_ = false, input_ = false;
    size_t selBegin_ = 0, selEnd_ = 0;
    AutoSize autoSize_ = AutoSize::None;
    mutable double width_ = 100, height_ = 100;
    int scrollV_ = 1;
    mutable bool dirty_ = true;
    mutable double textW_ = 0, textH_ = 0;
    mutable std::vector<TextLineInfo> lines_;
    mutable std::unique_ptr<PaintCache> paintCache_;
};

struct FrameLabel {
    std::string name;
    int frame = 1;
};

enum class PointerEventType { Down, Up, Move, Click };

struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    double stageX = 0, stageY = 0;
    ClipPtr target;           // the clip hit; null when the stage itself was hit
    Clip* current = nullptr;  // the clip whose handler runs now; null for stage listeners
    void stopPropagation() { stopped = true; }
    bool stopped = false;
};
using PointerHandler = std::function<void(PointerEvent&)>;

namespace detail {
struct LibraryCore;
}

class Clip : public std::enable_shared_from_this<Clip> {
    // Only create() can name it: clips are made through create(), in one
    // block with their share count.
    struct Made {
        explicit Made() = default;
    };

  public:
    Clip(Made, ClipKind kind);
    // A new clip of one frame. An empty name gets "instanceN".
    static ClipPtr create(ClipKind kind = ClipKind::MovieClip, const std::string& name = {});
    // A text clip whose field starts as `def` says.
    static ClipPtr createText(const TextDef& def, const std::string& name = {});
    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    // The default names are "instance1", "instance2", ... for the whole program.
    static void resetInstanceNames();

    // ---- identity
    ClipKind kind() const { return kind_; }
    // Only timeline clips play; other kinds keep their frame until told.
    bool isTimeline() const { return kind_ == ClipKind::MovieClip; }
    bool canHoldChildren() const {
        return kind_ != ClipKind::Shape && kind_ != ClipKind::Text && kind_ != ClipKind::Bitmap;
    }
    const std::string& name() const { return name_; }
    void setName(std::string n) {
        name_ = std::move(n);
        if (parent_) parent_->childListChanged();
    }
    const std::string& exportName() const { return exportName_; }
    void setExportName(const std::string& n) { exportName_ = n; }
    // The names from the root down, joined by '.', the root's own name left out.
    std::string path() const;

    // ---- display list
    Clip* parent() const { return parent_; }
    ClipPtr parentPtr() const;
    Clip* topAncestor();
    // True when the clip belongs to the tree of a stage.
    bool onStage() const;
    Stage* stage() const;
    const std::vector<ClipPtr>& children() const { return children_; }
    size_t numChildren() const { return children_.size(); }
    ClipPtr childAt(size_t index) const;
    ClipPtr childByName(std::string_view name) const;
    // The same child without taking a share of it, for lookups made every frame.
    Clip* childNamed(std::string_view name) const;
    // Follows child names separated by '.' or '/'; null when a step is missing.
    ClipPtr descendant(std::string_view path) const;
    // Adds on top (or at index), taking the child from its old parent. Refuses
    // (null) a clip that is this clip or one of its ancestors, a null child, an
    // index past the end, a stage's root, and kinds that hold no children. Runs
    // the frame scripts of the child's subtree that have not run yet (see README).
    ClipPtr addChild(const ClipPtr& child);
    ClipPtr addChildAt(const ClipPtr& child, size_t index);
    bool removeChild(const ClipPtr& child);
    ClipPtr removeChildAt(size_t index);
    void removeChildren();
    bool removeFromParent();
    int getChildIndex(const Clip* child) const;  // -1 when not a child
    int getChildIndex(const ClipPtr& child) const { return getChildIndex(child.get()); }
    bool setChildIndex(const ClipPtr& child, size_t index);  // false (no change) when out of range
    bool swapChildren(const ClipPtr& a, const ClipPtr& b);
    bool swapChildrenAt(size_t i, size_t j);
    bool bringToFront(const ClipPtr& child);  // index count - 1
    bool sendToBack(const ClipPtr& child);    // index 0
    bool contains(const Clip* other) const;   // this clip or one of its descendants

    // ---- transform and appearance
    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v) {
        if (v != x_) {
            touch();
            x_ = v;
        }
    }
    void setY(double v) {
        if (v != y_) {
            touch();
            y_ = v;
        }
    }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v) {
        if (v != scaleX_) {
            touch();
            scaleX_ = v;
        }
    }
    void setScaleY(double v) {
        if (v != scaleY_) {
            touch();
            scaleY_ = v;
        }
    }
    double rotation() const { return rotation_; }
    void setRotation(double deg);  // kept in (-180, 180]
    // The scaled extent in the parent's coordinates. Setting rescales the clip
    // (keeping a mirrored clip mirrored); it does nothing on an empty clip.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);
    double alpha() const { return alpha_; }
    void setAlpha(double a) {
        if (a != alpha_) {
            touch();
            alpha_ = a;
        }
    }
    bool visible() const { return visible_; }
    void setVisible(bool v) {
        if (v != visible_) {
            touch();
            visible_ = v;
        }
    }

    // ---- input switches
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool e) { mouseEnabled_ = e; }
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool e) { mouseChildren_ = e; }
    bool useHandCursor() const { return handCursor_; }
    void setUseHandCursor(bool h) { handCursor_ = h; }
    bool tabEnabled() const { return tabEnabled_; }
    void setTabEnabled(bool t) { tabEnabled_ = t; }
    bool tabChildren() const { return tabChildren_; }
    void setTabChildren(bool t) { tabChildren_ = t; }

    // Volume of the sounds of this clip's own timeline, 0..1 (per clip).
    double soundVolume() const { return extras_ ? extras_->soundVolume : 1; }
    void setSoundVolume(double v) { extras().soundVolume = v; }

    // ---- mask: one mask masks one clip; giving it to a second clip takes it from the first
    ClipPtr mask() const { return extras_ ? extras_->mask : nullptr; }
    void setMask(const ClipPtr& m);  // null removes the mask
    Clip* maskedClip() const;        // the clip this one masks, if any
    bool isMask() const { return extras_ && !extras_->maskOwner.expired(); }

    // ---- filters
    bool hasFilters() const { return extras_ && !extras_->filters.empty(); }
    void clearFilters() {
        if (hasFilters()) {
            touch();
            extras_->filters.clear();
        }
    }
    void addGlow(const GlowFilter& g) {
        touch();
        extras().filters.push_back(g);
    }
    const std::vector<Filter>& filters() const;

    // ---- dynamic fields, kept in the order they were first set
    Value get(const std::string& field) const;  // null when missing
    // The field's value in place, without a copy; null when missing.
    const Value* find(std::string_view field) const;
    void set(const std::string& field, Value v);
    bool has(const std::string& field) const;
    bool erase(const std::string& field);
    std::vector<std::string> fieldNames() const;
    // Each field's name and value, in that order, without copies.
    const std::vector<std::pair<std::string, Value>>& fields() const { return fields_; }

    // ---- typed back-references of the game (scene, item, task ...)
    template <class T>
    void setRef(const std::string& key, T* p) {
        if (Ref* r = findRef(key)) {
            r->second = p;
        } else {
            refs_.emplace_back(SharedText(key), p);
        }
    }
    // Null when missing or when it was stored with another type.
    template <class T>
    T* ref(const std::string& key) const {
        const Ref* r = findRef(key);
        if (!r) return nullptr;
        if (auto p = std::any_cast<T*>(&r->second)) return *p;
        return nullptr;
    }
    bool hasRef(const std::string& key) const { return findRef(key) != nullptr; }
    void clearRef(const std::string& key) {
        std::erase_if(refs_, [&](const Ref& r) { return r.first.str() == key; });
    }

    // ---- named operations
    void registerOp(const std::string& name, ClipOp op);
    bool hasOp(const std::string& name) const { return extras_ && extras_->ops.count(name) != 0; }
    // nullopt when the clip has no such operation.
    std::optional<Value> callOp(const std::string& name, const std::vector<Value>& args = {});

    // ---- drawing
    // Made on first use from a non-const clip; most clips never draw, and
    // the const accessor reads an empty drawing for them.
    Graphics& graphics();
    const Graphics& graphics() const;
    // The authored shapes of the current frame, back to front.
    const PackedList<const ShapeDef*>& frameShapes() const;
    // The box of each of frameShapes() (ShapeBounds), in the same order.
    const PackedList<std::optional<Rect>>& frameShapeBoxes() const;
    // Non-null for text clips.
    TextField* textField() { return text_.get(); }
    const TextField* textField() const { return text_.get(); }

    // ---- timeline (frames from 1; see README for when scripts run)
    int totalFrames() const;
    int currentFrame() const { return frame_; }
    bool isPlaying() const { return playing_; }
    void play() { setPlaying(true); }
    void stop() { setPlaying(false); }
    // Missing labels, unknown scenes and frames out of range return false and
    // change nothing. Frame numbers with a scene count from that scene's start.
    bool gotoAndStop(int frame, const std::string& scene = {});
    bool gotoAndPlay(int frame, const std::string& scene = {});
    bool gotoAndStop(const std::string& label, const std::string& scene = {});
    bool gotoAndPlay(const std::string& label, const std::string& scene = {});
    bool gotoAndStop(const char* label, const std::string& scene = {}) {
        return gotoAndStop(std::string(label), scene);
    }
    bool gotoAndPlay(const char* label, const std::string& scene = {}) {
        return gotoAndPlay(std::string(label), scene);
    }
    void nextFrame();                        // stops; stays on the last frame
    void prevFrame();                        // stops; stays on frame 1
    std::vector<FrameLabel> labels() const;  // all labels, by frame
    std::vector<FrameLabel> labelsOfScene(const std::string& scene) const;
    bool hasLabel(const std::string& label) const;
    // The frame of a label (in the named scene when given), or 0.
    int frameOfLabel(const std::string& label, const std::string& scene = {}) const;
    std::string currentLabel() const;       // the last label at or before the current frame
    std::string currentFrameLabel() const;  // a label on the current frame itself, or ""
    std::vector<std::string> sceneNames() const;
    std::string currentScene() const;  // "" for a timeline without named scenes
    // Scene names compare without their spaces: "Scene2" names "Scene 2".
    static bool SameSceneName(std::string_view a, std::string_view b);

    // One program script per frame; a second call replaces it, an empty function removes it.
    void addFrameScript(int frame, FrameScript fn);
    bool hasFrameScript(int frame) const;

    // ---- pointer listeners (bubbling from the clip hit to the root)
    ListenerId addPointerListener(PointerEventType type, PointerHandler fn);
    bool removePointerListener(ListenerId id);
    bool hasPointerListener(PointerEventType type) const;
    // Runs this clip's handlers of e.type; safe against handlers removing handlers.
    void dispatchPointer(PointerEvent& e);

    // ---- geometry
    Matrix localMatrix() const;
    Matrix globalMatrix() const;  // to stage coordinates, through every ancestor
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // Bounds of this clip and its subtree, hidden parts included, in target's
    // coordinates (null: stage). An empty clip yields its origin with size 0.
    Rect getBounds(const Clip* targetSpace) const;
    // Bounds of the clip's own content and subtree in its own coordinates; nullopt when empty.
    // Kept once measured, until something under the clip changes.
    std::optional<Rect> localBounds() const;
    // The same bounds measured afresh, through the whole subtree.
    std::optional<Rect> measureLocalBounds() const;
    // A point in stage coordinates against the bounding box (shapeFlag false)
    // or the drawn shapes (true). Both ignore visible and alpha.
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;
    // Bounding boxes overlap, in stage coordinates.
    bool hitTestObject(const Clip& other) const;
    // Shape test of a point in this clip's own coordinates (whole subtree).
    // With shownOnly, hidden clips and masks of other clips do not count.
    bool shapeContainsLocal(Point p, bool shownOnly = false) const;

  private:
    friend class Stage;
    friend class Library;
    friend class DamageTracker;
    friend class Graphics;
    friend struct detail::LibraryCore;
    friend class TextField;
    struct Slot {      // one authored child placement (a ChildDef of the symbol)
        ClipPtr inst;  // null while the placement is off the current frame
    };

    // Reports to the stage's damage tracker that this clip is about to change
    // how it paints (or has just been placed); see Damage.h.
    void touch();
    // Drops the kept bounds of this clip and of every ancestor (their
    // subtrees hold this clip).
    void dropKeptBounds();
    void attach(Clip* parent);
    void detach();
    // After any change to children_ (order included) or to a child's name.
    void childListChanged() {
        childIndex_.reset();
        dropKeptBounds();
    }
    Clip* indexedChild(std::string_view name) const;  // childNamed through childIndex_
    void setSymbol(std::shared_ptr<const SymbolDef> def, const std::shared_ptr<detail::LibraryCore>& lib);
    void enterFrame(int frame);  // moves the playhead and rebuilds the frame's children
    bool gotoFrame(int frame, bool play);
    int resolveLabel(const std::string& label, const std::string& scene) const;
    int resolveFrame(int frame, const std::string& scene) const;
    void syncChildren();
    void applyKeys(Slot& s);
    void runEntryScripts();  // the pending frame script of this clip, then the chain of jumps
    void runPendingTree();   // children first, then this clip
    void runFrameActions(int frame);
    void advance();                   // one step of playback for this whole tree
    void advanceTree(uint64_t tick);  // parent first; children placed during this step wait
    void fireSignal(const std::string& name, const std::string& arg);
    // Whether a step of playback moves this clip's playhead.
    bool advances() const { return isTimeline() && playing_ && totalFrames() > 1; }
    void setPlaying(bool play);
    void setPendingScript(int frame);
    // Adds to the subtree counts of this clip and of every ancestor.
    void addCounts(int pending, int advancing);

    ClipKind kind_;
    std::string name_;
    SharedText exportName_;  // a symbol's name: one of the library's few
    Clip* parent_ = nullptr;
    std::vector<ClipPtr> children_;
    // The first child of each name, for the lookups by name made every
    // frame in a clip of many children (the root's, a scene's). Made when
    // first asked; dropped by childListChanged(). Its keys view the
    // children's own names.
    static constexpr size_t kIndexedChildren = 16;
    mutable std::unique_ptr<std::unordered_map<std::string_view, Clip*>> childIndex_;
    Stage* stageOfRoot_ = nullptr;  // set on a stage's root only

    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true, mouseChildren_ = true, handCursor_ = false;
    bool tabEnabled_ = true, tabChildren_ = true;

    std::vector<std::pair<std::string, Value>> fields_;
    struct Listener {
        ListenerId id;
        PointerEventType type;
        std::shared_ptr<PointerHandler> fn;
    };
    // What few clips are given: named operations, frame scripts, a mask, filters, pointer listeners and a
    // sound volume. Made by the first of them (extras()) and kept as long as the clip. The back-references a
    // clip was given (one or two, where any): each name, one of the few the game's code gives, held once.
    // Kept apart from the extras, which most clips that hold a reference need for nothing else.
    using Ref = std::pair<SharedText, std::any>;
    std::vector<Ref> refs_;
    const Ref* findRef(std::string_view key) const {
        for (const Ref& r : refs_)
            if (r.first.str() == key) return &r;
        return nullptr;
    }
    Ref* findRef(std::string_view key) {
        for (Ref& r : refs_)
            if (r.first.str() == key) return &r;
        return nullptr;
    }
    struct Extras {
        std::map<std::string, ClipOp> ops;
        std::map<int, FrameScript> scripts;
        ClipPtr mask;
        ClipWeak maskOwner;  // the clip this one masks
        std::vector<Filter> filters;
        std::vector<Listener> listeners;
        double soundVolume = 1;
    };
    std::unique_ptr<Extras> extras_;
    Extras& extras() {
        if (!extras_) extras_ = std::make_unique<Extras>();
        return *extras_;
    }

    std::unique_ptr<Graphics> graphics_;  // null until something draws (see graphics())
    std::unique_ptr<TextField> text_;
    uint64_t damageGeneration_ = 0;  // the damage generation in which touch() reported the clip

    // timeline
    std::shared_ptr<const SymbolDef> symbol_;
    std::weak_ptr<detail::LibraryCore> library_;
    std::vector<Slot> slots_;
    uint64_t placedTick_ = 0;
    int slotIndex_ = -1;  // which authored placement of the parent made this clip
    int frame_ = 1;
    int pendingScript_ = 1;  // frame whose script waits to run; 0 = none
    int scriptDepth_ = 0;    // > 0 while this clip's frame script runs
    // Counts over this clip's subtree, itself included: clips whose frame
    // script waits (pendingScript_ != 0) and clips that advances(). Kept by
    // setPendingScript, setPlaying, setSymbol and attach/detach; the frame
    // passes skip the subtrees where a count is zero.
    int pendingBelow_ = 1;
    int advancingBelow_ = 0;
    bool playing_ = true;
    // Whether shapesCache_ and shapeBoxesCache_ are to be made again.
    mutable bool shapesDirty_ = true;
    mutable bool shapeBoxesDirty_ = true;
    // localBounds() as last measured (a save asks it of every scene's clips,
    // most of which stand still between two saves). Dropped, on the clip and
    // its ancestors, by dropKeptBounds(): from touch() (every change of a
    // transform, a child list, a drawing or a text), childListChanged(),
    // setSymbol() and enterFrame() (the frame's shapes).
    enum class KeptBounds : uint8_t { None, Empty, Box };
    mutable KeptBounds boundsKept_ = KeptBounds::None;
    mutable Rect keptBounds_;
    mutable PackedList<const ShapeDef*> shapesCache_;
    // The boxes of shapesCache_, measured when first asked (a clip's size is
    // asked again and again, and an outline costs to walk); cleared with it.
    mutable PackedList<std::optional<Rect>> shapeBoxesCache_;
};

}  // namespace rt
