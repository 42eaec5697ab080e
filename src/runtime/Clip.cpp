/*
 * Runs a tree of clips, where each clip has an ordered child list, a playhead over a symbol's
 * timeline, named fields and operations, pointer listeners and its own vector drawing. A step has
 * two parts: advance() moves the playheads and places or removes timeline children, only marking
 * frame scripts as pending; runPendingTree() then runs those scripts, children before parents.
 * Jumps made by a script are queued in the same pending mark and picked up by the loop in
 * runEntryScripts(). Counts of pending scripts and moving playheads are kept up the parent chain,
 * so both parts skip idle subtrees. Changes to the look go through touch(), which drops measured
 * bounds up to the top and informs the damage tracker.
 */
#include "runtime/Clip.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iostream>

#include "runtime/Damage.h"
#include "runtime/Library.h"
#include "runtime/Stage.h"

namespace rt {

// weak_from_this() gives an empty reference for a clip that no shared_ptr owns yet, such as one
// still in its constructor, where shared_from_this() would throw.
ClipRef::ClipRef(Clip* c) : weak_(c ? c->weak_from_this() : std::weak_ptr<Clip>()), raw_(c) {}

namespace {

// A copy of a child list to walk while scripts may change the list. The
// copies are kept per walking depth and reused, so the frame passes do not
// allocate once the tree's depth has been reached.
class ChildSnapshot {
  public:
    // The copied pointers also keep the children alive while scripts remove them. Snapshots must
    // end in the reverse order of their making, as locals do, because the depth is a plain
    // counter.
    explicit ChildSnapshot(const std::vector<ClipPtr>& children) : list_(acquire()) {
        list_.assign(children.begin(), children.end());
    }
    // clear() drops the clips but keeps the list's memory for the next walk. The depth falls only
    // afterwards, so a walk started by a clip's destruction here would take another list, not this
    // one.
    ~ChildSnapshot() {
        list_.clear();
        --depth();
    }
    // A copy would lower the depth a second time on destruction and hand a list in use to another
    // walk.
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;
    std::vector<ClipPtr>::const_iterator begin() const { return list_.begin(); }
    std::vector<ClipPtr>::const_iterator end() const { return list_.end(); }

  private:
    static std::deque<std::vector<ClipPtr>>& pool() {
        static std::deque<std::vector<ClipPtr>> p;  // a deque keeps its elements in place as it grows
        return p;
    }
    // Count of the snapshots alive now, which is also the index of the next free list. It is
    // shared by all clips, so tree walks must stay on one thread.
    static size_t& depth() {
        static size_t d = 0;
        return d;
    }
    static std::vector<ClipPtr>& acquire() {
        // With two snapshots alive and two lists in the pool, a third list is added and pool()[2]
        // is handed out; later walks of that depth find it ready.
        if (depth() == pool().size()) pool().emplace_back();
        return pool()[depth()++];
    }
    std::vector<ClipPtr>& list_;
};

}  // namespace

namespace {

uint64_t g_instanceCounter = 0;
uint64_t g_advanceSeq = 0;  // numbers the playback steps of every stage
uint64_t g_placeTick = 0;   // the step during which new timeline children are placed; 0 between steps
// Shared by all clips, so an id belongs to one listener in the whole program. Counting starts at
// 1.
ListenerId g_nextListener = 1;
std::function<void(const std::string&)> g_errorHandler;

// A chain of frame scripts that keep jumping is cut here and reported.
constexpr int kMaxJumpChain = 1000;

// Both ends are included, and a `to` of 0 or less means the last frame: from 3, to 0 in a timeline
// of 10 covers frames 3 to 10.
bool InRange(int from, int to, int frame, int total) {
    int last = to <= 0 ? total : to;
    return frame >= from && frame <= last;
}

}  // namespace

// An empty function brings back the output on the error stream.
void SetRuntimeErrorHandler(std::function<void(const std::string&)> fn) {
    g_errorHandler = std::move(fn);
}

void ReportRuntimeError(const std::string& message) {
    if (g_errorHandler)
        g_errorHandler(message);
    else
        std::cerr << "runtime: " << message << "\n";
}

const char* ClipKindName(ClipKind k) {
    switch (k) {
        case ClipKind::MovieClip:
            return "movieclip";
        case ClipKind::Container:
            return "container";
        case ClipKind::Shape:
            return "shape";
        case ClipKind::Text:
            return "text";
        case ClipKind::Bitmap:
            return "bitmap";
        case ClipKind::Button:
            return "button";
    }
    return "?";
}

// Values holding different types are never equal, since nothing is converted first. Two empty
// values (index 0) are equal, and the last case compares what asClip() gives on both sides.
bool Value::operator==(const Value& o) const {
    if (v_.index() != o.v_.index()) return false;
    switch (v_.index()) {
        case 0:
            return true;
        case 1:
            return std::get<1>(v_) == std::get<1>(o.v_);
        case 2:
            return std::get<2>(v_) == std::get<2>(o.v_);
        case 3:
            return std::get<3>(v_) == std::get<3>(o.v_);
        default:
            return asClip() == o.asClip();
    }
}

// ---------------------------------------------------------------- creation

Clip::Clip(Made, ClipKind kind) : kind_(kind) {
    // The counter also rises for clips that create() names afterwards: after a reset, a clip named
    // "a" followed by an unnamed one gives "a" and "instance2".
    name_ = "instance" + std::to_string(++g_instanceCounter);
    if (kind == ClipKind::Text) text_ = std::make_unique<TextField>(this);
}

// Children may live on through other owners; their plain parent pointer would then dangle.
Clip::~Clip() {
    for (auto& c : children_) c->parent_ = nullptr;
}

// Made on first use, so clips that never draw carry no drawing. The const form below hands out one
// shared empty drawing instead of creating any.
Graphics& Clip::graphics() {
    if (!graphics_) graphics_ = std::make_unique<Graphics>(this);
    return *graphics_;
}

const Graphics& Clip::graphics() const {
    static const Graphics none;
    return graphics_ ? *graphics_ : none;
}

ClipPtr Clip::create(ClipKind kind, const std::string& name) {
    ClipPtr c = std::make_shared<Clip>(Made{}, kind);
    if (!name.empty()) c->name_ = name;
    return c;
}

ClipPtr Clip::createText(const TextDef& def, const std::string& name) {
    ClipPtr c = create(ClipKind::Text, name);
    c->text_->setFrom(def);
    return c;
}

// Clips that already exist keep their names, so a generated name can occur again after this.
void Clip::resetInstanceNames() {
    g_instanceCounter = 0;
}

// ---------------------------------------------------------------- display list

std::string Clip::path() const {
    // The top clip is left out: for root > a > b the path of b is "a.b", and the root's own path
    // is empty.
    std::vector<const Clip*> chain;
    for (const Clip* c = this; c->parent_; c = c->parent_) chain.push_back(c);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '.';
        out += (*it)->name_;
    }
    return out;
}

ClipPtr Clip::parentPtr() const {
    return parent_ ? parent_->shared_from_this() : nullptr;
}

Clip* Clip::topAncestor() {
    Clip* c = this;
    while (c->parent_) c = c->parent_;
    return c;
}

bool Clip::onStage() const {
    return stage() != nullptr;
}

// Only the top clip of a tree knows its stage, so moving a subtree needs no update below it; the
// price is a climb on each call.
Stage* Clip::stage() const {
    const Clip* c = this;
    while (c->parent_) c = c->parent_;
    return c->stageOfRoot_;
}

ClipPtr Clip::childAt(size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

ClipPtr Clip::childByName(std::string_view name) const {
    Clip* c = childNamed(name);
    return c ? c->shared_from_this() : nullptr;
}

// Short lists are searched directly and longer ones through the index. In both, the first child in
// list order wins when names repeat.
Clip* Clip::childNamed(std::string_view name) const {
    if (children_.size() >= kIndexedChildren) return indexedChild(name);
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Clip* Clip::indexedChild(std::string_view name) const {
    // The keys are views into the children's own names, so the index must be dropped before a
    // child in it is renamed or goes away. It is built again at the next search.
    if (!childIndex_) {
        childIndex_ = std::make_unique<std::unordered_map<std::string_view, Clip*>>(children_.size());
        for (auto& c : children_) childIndex_->emplace(c->name_, c.get());  // the first of a name stays
    }
    auto it = childIndex_->find(name);
    return it == childIndex_->end() ? nullptr : it->second;
}

ClipPtr Clip::descendant(std::string_view path) const {
    ClipPtr cur = std::const_pointer_cast<Clip>(shared_from_this());
    size_t pos = 0;
    // The `<=` makes a trailing separator count: for "a." the second turn starts at 2, the path's
    // size, finds an empty part and gives nullptr. For "a.b" the position goes 0, 2, 4 and the
    // loop ends. An empty path gives nullptr too.
    while (cur && pos <= path.size()) {
        size_t end = path.find_first_of("./", pos);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(pos, end - pos);
        if (part.empty()) return nullptr;
        cur = cur->childByName(part);
        pos = end + 1;
    }
    return cur;
}

// A clip contains itself, which lets addChildAt() refuse both a clip put into itself and an
// ancestor put into its descendant with one test.
bool Clip::contains(const Clip* other) const {
    for (const Clip* c = other; c; c = c->parent_)
        if (c == this) return true;
    return false;
}

// Call this before changing how the clip looks, while its old state can still be seen. An
// ancestor's bounds measured between this call and the change would be kept with the old numbers,
// so nothing in between may measure one.
void Clip::touch() {
    dropKeptBounds();
    if (damageGeneration_ != DamageTracker::generation()) DamageTracker::ClipChanging(*this);
}

void Clip::dropKeptBounds() {
    // The climb must not stop at an ancestor whose bounds are already dropped: measuring a parent
    // does not fill in its children's kept bounds, so a higher clip may still hold a box when a
    // lower one does not.
    for (Clip* c = this; c; c = c->parent_) c->boundsKept_ = KeptBounds::None;
}

// Sets the link and the counts only; the caller has already put the clip into the parent's list.
// The clip's own counts cover its whole subtree, so one addition for each ancestor is enough.
void Clip::attach(Clip* parent) {
    parent_ = parent;
    parent->addCounts(pendingBelow_, advancingBelow_);
    // Placed on a stage: its new place is damage there, whatever it reported before.
    damageGeneration_ = 0;
    // Comes after parent_ is set, or the climb that drops kept bounds would not reach the new
    // ancestors.
    touch();
}

// The counts are taken off while the parent link still exists. The clip keeps its own totals,
// ready for the next attach().
void Clip::detach() {
    if (parent_) parent_->addCounts(-pendingBelow_, -advancingBelow_);
    parent_ = nullptr;
}

void Clip::addCounts(int pending, int advancing) {
    // Starts at the clip itself, so pendingBelow_ includes the clip's own script: with one waiting
    // here and one in each of two children it is 3.
    for (Clip* c = this; c; c = c->parent_) {
        c->pendingBelow_ += pending;
        c->advancingBelow_ += advancing;
    }
}

// 0 means that nothing waits. Only a change between waiting and not waiting alters the counts;
// going from frame 3 to frame 5 leaves them alone.
void Clip::setPendingScript(int frame) {
    bool was = pendingScript_ != 0;
    pendingScript_ = frame;
    if (was != (frame != 0)) addCounts(was ? -1 : 1, 0);
}

// advances() is asked before and after because playing_ does not decide it alone; setSymbol() can
// change the answer as well. Writing playing_ without this would leave the ancestors' counts wrong
// and their subtrees skipped.
void Clip::setPlaying(bool play) {
    bool was = advances();
    playing_ = play;
    if (was != advances()) addCounts(0, was ? -1 : 1);
}

ClipPtr Clip::addChild(const ClipPtr& child) {
    if (child && child->parent_ == this) {
        // The list does not grow for a child already here, so the last valid index is size() - 1;
        // addChildAt() with size() would be refused.
        setChildIndex(child, children_.size() - 1);
        return child;
    }
    return addChildAt(child, children_.size());
}

// Returns nullptr when nothing was placed. For a child already in this clip the index is its final
// position and size() is out of range; for a new child size() is allowed and appends.
ClipPtr Clip::addChildAt(const ClipPtr& child, size_t index) {
    if (!child || !canHoldChildren() || child->contains(this)) return nullptr;
    if (child->parent_ == this) return setChildIndex(child, index) ? child : nullptr;
    if (index > children_.size() || child->stageOfRoot_) return nullptr;  // a stage's root stays the root
    // `child` may be the old parent's own entry, which the removal erases.
    ClipPtr moved = child;
    // The removal reports the old place as changed and takes the clip's counts off the old
    // ancestors. That parent is another clip, so the index checked above still fits this list.
    if (moved->parent_) moved->parent_->removeChild(moved);
    children_.insert(children_.begin() + static_cast<long>(index), moved);
    childListChanged();
    moved->attach(this);
    // -1 marks a clip placed by code instead of by a timeline slot, so syncChildren() never orders
    // its own children by it.
    moved->slotIndex_ = -1;
    // Scripts that have waited since the clip was built run now, with the new parent already in
    // reach. They may move or remove the clip again; `moved` keeps it alive.
    moved->runPendingTree();
    return moved;
}

bool Clip::removeChild(const ClipPtr& child) {
    int i = getChildIndex(child.get());
    if (i < 0) return false;
    removeChildAt(static_cast<size_t>(i));
    return true;
}

ClipPtr Clip::removeChildAt(size_t index) {
    if (index >= children_.size()) return nullptr;
    ClipPtr c = children_[index];
    // Must come before the erase and detach(), while the clip still has its parents and its place
    // on the stage.
    c->touch();
    children_.erase(children_.begin() + static_cast<long>(index));
    childListChanged();
    c->detach();
    return c;
}

void Clip::removeChildren() {
    for (auto& c : children_) c->touch();
    // The list is emptied before any child is detached, and `old` keeps the clips alive until all
    // links and counts are settled.
    auto old = std::move(children_);
    children_.clear();
    childListChanged();
    for (auto& c : old) c->detach();
}

bool Clip::removeFromParent() {
    return parent_ && parent_->removeChild(shared_from_this());
}

int Clip::getChildIndex(const Clip* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

// The index is the position after the move: in [a, b, c, d], moving a to 2 gives [b, c, a, d].
bool Clip::setChildIndex(const ClipPtr& child, size_t index) {
    int from = getChildIndex(child.get());
    if (from < 0 || index >= children_.size()) return false;
    // A copy, because `child` may refer to the very list entry erased below.
    ClipPtr keep = children_[from];
    if (size_t(from) != index) keep->touch();
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + static_cast<long>(index), keep);
    childListChanged();
    return true;
}

bool Clip::swapChildren(const ClipPtr& a, const ClipPtr& b) {
    int i = getChildIndex(a.get()), j = getChildIndex(b.get());
    if (i < 0 || j < 0) return false;
    return swapChildrenAt(size_t(i), size_t(j));
}

bool Clip::swapChildrenAt(size_t i, size_t j) {
    if (i >= children_.size() || j >= children_.size()) return false;
    // The order decides what covers what, so both clips count as changed; swapping a clip with
    // itself changes nothing.
    if (i != j) {
        children_[i]->touch();
        children_[j]->touch();
    }
    std::swap(children_[i], children_[j]);
    childListChanged();
    return true;
}

bool Clip::bringToFront(const ClipPtr& child) {
    return !children_.empty() && setChildIndex(child, children_.size() - 1);
}

bool Clip::sendToBack(const ClipPtr& child) {
    return setChildIndex(child, 0);
}

// ---------------------------------------------------------------- appearance

void Clip::setRotation(double deg) {
    if (!std::isfinite(deg)) return;
    // Brings the angle into the range above -180 up to 180: 270 becomes -90, and -180 becomes 180.
    // Normalising first lets the comparison below catch equal angles, so 360 on an unturned clip
    // reports no change.
    deg = std::fmod(deg, 360.0);
    if (deg > 180) deg -= 360;
    if (deg <= -180) deg += 360;
    if (deg == rotation_) return;
    touch();
    rotation_ = deg;
}

// The width of the upright box around the clip in its parent's space, so a turned clip's height
// plays into it. A clip with no content gives 0.
double Clip::width() const {
    auto b = localBounds();
    return b ? localMatrix().apply(*b).width : 0;
}

double Clip::height() const {
    auto b = localBounds();
    return b ? localMatrix().apply(*b).height : 0;
}

void Clip::setWidth(double w) {
    if (!std::isfinite(w)) return;
    if (kind_ == ClipKind::Text && children_.empty()) {
        // A text field without children changes its box and keeps its scale: a width of 100 at
        // scale 2 sets the box to 50. At scale 0 no box width could give the result, so nothing is
        // done.
        if (scaleX_ != 0) text_->setWidth(w / std::abs(scaleX_));
        return;
    }
    auto b = localBounds();
    // Without any extent no scale can produce the wanted width.
    if (!b || b->width <= 0) return;
    touch();
    double sign = scaleX_ < 0 ? -1 : 1;
    // Measuring after touch() does no harm here: the kept bounds are in the clip's own space and
    // do not depend on its own scale.
    double cur = width();
    // An unturned clip gets its scale outright, so content 40 wide set to 100 has scale 2.5,
    // negative if it was mirrored. A turned one is scaled by the ratio, so 80 to 100 multiplies by
    // 1.25; a present width of 0 cannot be divided by and takes the first way.
    if (rotation_ == 0 || cur <= 0)
        scaleX_ = sign * w / b->width;
    else
        scaleX_ *= w / cur;
}

void Clip::setHeight(double h) {
    if (!std::isfinite(h)) return;
    if (kind_ == ClipKind::Text && children_.empty()) {
        if (scaleY_ != 0) text_->setHeight(h / std::abs(scaleY_));
        return;
    }
    auto b = localBounds();
    if (!b || b->height <= 0) return;
    touch();
    double sign = scaleY_ < 0 ? -1 : 1;
    double cur = height();
    // As in setWidth(): outright when unturned or without present height, by ratio otherwise.
    if (rotation_ == 0 || cur <= 0)
        scaleY_ = sign * h / b->height;
    else
        scaleY_ *= h / cur;
}

// Mask and masked clip point at each other, and a mask serves one clip at a time; both ends must
// change together.
void Clip::setMask(const ClipPtr& m) {
    ClipPtr old = mask();
    if (m.get() == this || m == old) return;
    // This clip, the old mask (drawn again) and the new one (drawn no more) change.
    touch();
    if (old) old->touch();
    if (m) m->touch();
    if (old) {
        old->extras_->maskOwner.reset();
        extras_->mask.reset();
    }
    if (!m) return;
    // The new mask may still serve another clip, which loses it here. Otherwise two clips would
    // name the same mask while it knows only one of them.
    if (m->extras_)
        if (auto prev = m->extras_->maskOwner.lock()) prev->extras_->mask.reset();
    extras().mask = m;
    // The way back is a weak reference, so a mask does not keep the clip it masks alive.
    m->extras().maskOwner = weak_from_this();
}

Clip* Clip::maskedClip() const {
    // The shared pointer from lock() is gone on return, so the result is good only while something
    // else owns the clip.
    return extras_ ? extras_->maskOwner.lock().get() : nullptr;
}

const std::vector<Filter>& Clip::filters() const {
    static const std::vector<Filter> none;
    return extras_ ? extras_->filters : none;
}

// ---------------------------------------------------------------- fields and operations

const Value* Clip::find(std::string_view field) const {
    // The result points into the field list, so do not hold it across a set() or erase().
    for (auto& [k, v] : fields_)
        if (k == field) return &v;
    return nullptr;
}

Value Clip::get(const std::string& field) const {
    const Value* v = find(field);
    // A missing field and a stored empty value look the same here; has() tells them apart.
    return v ? *v : Value{};
}

void Clip::set(const std::string& field, Value v) {
    // An existing field is overwritten in place, so fieldNames() lists names in the order they
    // were first set.
    for (auto& [k, old] : fields_)
        if (k == field) {
            old = std::move(v);
            return;
        }
    fields_.emplace_back(field, std::move(v));
}

bool Clip::has(const std::string& field) const {
    return find(field) != nullptr;
}

bool Clip::erase(const std::string& field) {
    auto it = std::find_if(fields_.begin(), fields_.end(), [&](auto& f) { return f.first == field; });
    if (it == fields_.end()) return false;
    fields_.erase(it);
    return true;
}

std::vector<std::string> Clip::fieldNames() const {
    std::vector<std::string> out;
    for (auto& f : fields_) out.push_back(f.first);
    return out;
}

// An empty operation removes the name, without creating the extras just to erase from them.
void Clip::registerOp(const std::string& name, ClipOp op) {
    if (op)
        extras().ops[name] = std::move(op);
    else if (extras_)
        extras_->ops.erase(name);
}

// std::nullopt says there is no such operation, as opposed to one that ran and returned an empty
// value.
std::optional<Value> Clip::callOp(const std::string& name, const std::vector<Value>& args) {
    if (!extras_) return std::nullopt;
    auto it = extras_->ops.find(name);
    if (it == extras_->ops.end()) return std::nullopt;
    ClipOp fn = it->second;  // the operation may replace itself
    // The operation may remove the clip from its last owner.
    ClipPtr keep = shared_from_this();
    return fn(*this, args);
}

// ---------------------------------------------------------------- drawing

const PackedList<const ShapeDef*>& Clip::frameShapes() const {
    // Rebuilt once after each frame entry, however often it is read. The entries point into the
    // symbol's own shapes, which symbol_ keeps alive.
    if (shapesDirty_) {
        shapesCache_.clear();
        if (symbol_) {
            shapesCache_.reserve(symbol_->shapes.size());
            int total = totalFrames();
            for (auto& s : symbol_->shapes)
                if (InRange(s.fromFrame, s.toFrame, frame_, total)) shapesCache_.push_back(&s);
        }
        shapesDirty_ = false;
        // The boxes match this list by position, so they must be measured again with it.
        shapeBoxesDirty_ = true;
    }
    return shapesCache_;
}

const PackedList<std::optional<Rect>>& Clip::frameShapeBoxes() const {
    // Must come before the test below, since it may itself mark the boxes as outdated. A shape
    // without a box still gets an empty entry, so that positions agree.
    const PackedList<const ShapeDef*>& shapes = frameShapes();
    if (shapeBoxesDirty_) {
        shapeBoxesCache_.clear();
        shapeBoxesCache_.reserve(shapes.size());
        for (const ShapeDef* s : shapes) shapeBoxesCache_.push_back(ShapeBounds(*s));
        shapeBoxesDirty_ = false;
    }
    return shapeBoxesCache_;
}

// ---------------------------------------------------------------- timeline

int Clip::totalFrames() const {
    // Without a symbol, or with one declaring 0 frames, there is still frame 1.
    return symbol_ ? std::max(1, symbol_->frames) : 1;
}

// The definition must not be null. Children of frame 1 are placed here, but scripts only wait;
// addChildAt() or a pass of runPendingTree() runs them.
void Clip::setSymbol(std::shared_ptr<const SymbolDef> def, const std::shared_ptr<detail::LibraryCore>& lib) {
    // Read before the symbol changes, so that the counts can be corrected by the difference.
    bool advanced = advances();
    symbol_ = std::move(def);
    library_ = lib;
    // enterFrame() below finds frame_ already at 1 and would not drop the bounds itself.
    dropKeptBounds();
    if (advanced != advances()) addCounts(0, advanced ? -1 : 1);
    slots_.assign(symbol_->children.size(), Slot{});
    frame_ = 1;
    setPendingScript(1);
    enterFrame(1);
}

void Clip::enterFrame(int frame) {
    // Reports the clip only if a shape appears or disappears, and before frame_ changes. For a
    // shape on frames 1 to 5, going from 3 to 4 reports nothing and from 5 to 6 does. Children
    // report their own changes in syncChildren().
    if (symbol_ && damageGeneration_ != DamageTracker::generation()) {
        int total = totalFrames();
        for (auto& s : symbol_->shapes)
            if (InRange(s.fromFrame, s.toFrame, frame_, total) !=
                InRange(s.fromFrame, s.toFrame, frame, total)) {
                touch();
                break;
            }
    }
    if (frame != frame_) dropKeptBounds();  // the frame's shapes may differ
    frame_ = frame;
    shapesDirty_ = true;
    syncChildren();
}

// Brings the timeline children in line with frame_. A slot keeps the same instance for as long as
// the playhead stays in its range, so the child's own playhead and fields carry on from frame to
// frame.
void Clip::syncChildren() {
    if (!symbol_) return;
    auto lib = library_.lock();
    int total = totalFrames();
    auto& defs = symbol_->children;
    for (size_t i = 0; i < defs.size() && i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        bool present = InRange(defs[i].fromFrame, defs[i].toFrame, frame_, total);
        if (present && !s.inst) {
            // With the library gone no new child can be built, but those already placed are still
            // moved and removed.
            if (!lib) continue;
            ClipPtr c = lib->buildChild(defs[i]);
            if (!c) continue;
            // The new child goes before the first one of a higher slot: with slots 0 and 2
            // present, slot 1 lands between them. With no higher slot it goes to the end, above
            // children placed by code.
            size_t at = children_.size();
            for (size_t k = 0; k < children_.size(); ++k)
                if (children_[k]->slotIndex_ > static_cast<int>(i)) {
                    at = k;
                    break;
                }
            children_.insert(children_.begin() + static_cast<long>(at), c);
            childListChanged();
            c->slotIndex_ = static_cast<int>(i);
            // Lets advanceTree() recognise a child placed in the running step and leave it on its
            // first frame.
            c->placedTick_ = g_placeTick;
            s.inst = c;
            // Applied before attach(), so the clip enters the tree, and is reported, at its keyed
            // place rather than at its default one.
            applyKeys(s);
            c->attach(this);
        } else if (present) {
            // A child that code has moved to another parent is left alone. One without keys is
            // never repositioned, so changes made by code last.
            if (s.inst->parent_ == this && !defs[i].keys.empty()) applyKeys(s);
        } else if (s.inst) {
            if (s.inst->parent_ == this) removeChild(s.inst);
            // The slot is emptied even if code took the child away, so entering the range again
            // builds a fresh instance. Until then the filled slot prevents a removed child from
            // coming back on the next frame.
            s.inst.reset();
        }
    }
}

void Clip::applyKeys(Slot& s) {
    // The index comes from the slot's address, so `s` must be an element of slots_, not a copy.
    size_t i = &s - slots_.data();
    const ChildDef& def = symbol_->children[i];
    if (def.keys.empty() || !s.inst) return;
    Clip& c = *s.inst;
    int f = frame_;
    // Finds the last key up to the current frame and the first one after it. With x = 0 at frame
    // 1, tweened, and x = 100 at frame 11, frame 6 gives t = 0.5 and x = 50. Before the first key
    // the child's default holds, after the last key its value stays.
    auto value = [&](auto get, double base) {
        const KeyDef* a = nullptr;
        const KeyDef* b = nullptr;
        for (auto& k : def.keys) {
            // Keys that do not set this property are passed over, so position and alpha can be
            // keyed on different frames.
            if (!(k.*get)) continue;
            if (k.frame <= f) {
                // Keys need not be sorted; of two on the same frame, the later one in the list
                // wins.
                if (!a || k.frame >= a->frame) a = &k;
            } else if (!b || k.frame < b->frame) {
                b = &k;
            }
        }
        if (!a) return base;
        double va = *(a->*get);
        if (!a->tween || !b || b->frame == a->frame) return va;
        double t = double(f - a->frame) / double(b->frame - a->frame);
        return va + (*(b->*get) - va) * t;
    };
    double x = value(&KeyDef::x, def.x), y = value(&KeyDef::y, def.y);
    double sx = value(&KeyDef::scaleX, def.scaleX), sy = value(&KeyDef::scaleY, def.scaleY);
    double rot = value(&KeyDef::rotation, def.rotation), alpha = value(&KeyDef::alpha, def.alpha);
    // Visibility is never blended; it holds from its key until the next one.
    const KeyDef* vis = nullptr;
    for (auto& k : def.keys)
        if (k.visible && k.frame <= f && (!vis || k.frame >= vis->frame)) vis = &k;
    bool visible = vis ? *vis->visible : def.visible;
    // Compared first, so a child resting between keys causes no redraw.
    if (x != c.x_ || y != c.y_ || sx != c.scaleX_ || sy != c.scaleY_ || rot != c.rotation_ ||
        alpha != c.alpha_ || visible != c.visible_)
        c.touch();
    c.x_ = x, c.y_ = y, c.scaleX_ = sx, c.scaleY_ = sy, c.rotation_ = rot, c.alpha_ = alpha;
    c.visible_ = visible;
}

bool Clip::gotoFrame(int frame, bool play) {
    // The resolve functions return 0 for a missing target, which ends here with the play state
    // untouched.
    if (frame < 1 || frame > totalFrames()) return false;
    // Set before the entry scripts run, so that a stop() in the new frame has the last word.
    setPlaying(play);
    if (frame == frame_) return true;  // staying on a frame is no new entry
    enterFrame(frame);
    setPendingScript(frame);
    // Runs the new frame's script at once, unless a script of this clip is running; then the frame
    // stays pending until that one returns.
    runEntryScripts();
    return true;
}

// Gives the absolute frame, or 0 if there is none. With a scene the number counts from its start:
// if it begins at 21 and the next at 31, frame 3 is 23, while frame 11 would be 31 and gives 0.
int Clip::resolveFrame(int frame, const std::string& scene) const {
    if (scene.empty()) return (frame >= 1 && frame <= totalFrames()) ? frame : 0;
    if (!symbol_) return 0;
    auto& sc = symbol_->scenes;
    for (size_t i = 0; i < sc.size(); ++i) {
        if (!SameSceneName(sc[i].name, scene)) continue;
        int last = i + 1 < sc.size() ? sc[i + 1].fromFrame - 1 : totalFrames();
        int g = sc[i].fromFrame + frame - 1;
        return (frame >= 1 && g <= last) ? g : 0;
    }
    return 0;
}

// Gives the label's frame, or 0. A named scene is searched alone; otherwise the playhead's scene
// comes first and then the whole timeline. With "end" on 10 in scene 1 to 10 and on 20 in scene 11
// to 20, a playhead at 15 finds 20; without the second label it finds 10.
int Clip::resolveLabel(const std::string& label, const std::string& scene) const {
    if (!symbol_) return 0;
    auto& sc = symbol_->scenes;
    int from = 1, to = totalFrames();
    auto rangeOf = [&](size_t i) {
        from = sc[i].fromFrame;
        to = i + 1 < sc.size() ? sc[i + 1].fromFrame - 1 : totalFrames();
    };
    if (!scene.empty()) {
        size_t i = 0;
        while (i < sc.size() && !SameSceneName(sc[i].name, scene)) ++i;
        if (i == sc.size()) return 0;
        rangeOf(i);
    } else {
        for (size_t i = 0; i < sc.size(); ++i)
            if (frame_ >= sc[i].fromFrame && (i + 1 == sc.size() || frame_ < sc[i + 1].fromFrame)) rangeOf(i);
    }
    int anywhere = 0;
    for (auto& [f, name] : symbol_->labels) {
        if (name != label) continue;
        if (f >= from && f <= to) return f;
        if (scene.empty() && !anywhere) anywhere = f;
    }
    return anywhere;
}

bool Clip::gotoAndStop(int frame, const std::string& scene) {
    return gotoFrame(resolveFrame(frame, scene), false);
}
bool Clip::gotoAndPlay(int frame, const std::string& scene) {
    return gotoFrame(resolveFrame(frame, scene), true);
}
bool Clip::gotoAndStop(const std::string& label, const std::string& scene) {
    return gotoFrame(resolveLabel(label, scene), false);
}
bool Clip::gotoAndPlay(const std::string& label, const std::string& scene) {
    return gotoFrame(resolveLabel(label, scene), true);
}

// Stops in either case and does not wrap at the last frame, unlike playback in advanceTree().
// prevFrame() does the same at frame 1.
void Clip::nextFrame() {
    if (frame_ < totalFrames())
        gotoFrame(frame_ + 1, false);
    else
        setPlaying(false);
}

void Clip::prevFrame() {
    if (frame_ > 1)
        gotoFrame(frame_ - 1, false);
    else
        setPlaying(false);
}

std::vector<FrameLabel> Clip::labels() const {
    std::vector<FrameLabel> out;
    if (symbol_)
        for (auto& [f, n] : symbol_->labels) out.push_back({n, f});
    return out;
}

std::vector<FrameLabel> Clip::labelsOfScene(const std::string& scene) const {
    std::vector<FrameLabel> out;
    if (!symbol_) return out;
    auto& sc = symbol_->scenes;
    for (size_t i = 0; i < sc.size(); ++i) {
        // The search goes on after a match, so scenes sharing a name all add their labels, whereas
        // resolveFrame() takes the first such scene.
        if (!SameSceneName(sc[i].name, scene)) continue;
        int last = i + 1 < sc.size() ? sc[i + 1].fromFrame - 1 : totalFrames();
        for (auto& [f, n] : symbol_->labels)
            if (f >= sc[i].fromFrame && f <= last) out.push_back({n, f});
    }
    return out;
}

bool Clip::hasLabel(const std::string& label) const {
    return resolveLabel(label, {}) != 0;
}

int Clip::frameOfLabel(const std::string& label, const std::string& scene) const {
    return resolveLabel(label, scene);
}

// The latest label at or before the playhead, which relies on labels being ordered by frame. With
// "run" on frame 5 and the playhead on 8 this gives "run", while currentFrameLabel() gives an
// empty string.
std::string Clip::currentLabel() const {
    std::string out;
    if (symbol_)
        for (auto& [f, n] : symbol_->labels)
            if (f <= frame_) out = n;
    return out;
}

std::string Clip::currentFrameLabel() const {
    if (symbol_) {
        auto it = symbol_->labels.find(frame_);
        if (it != symbol_->labels.end()) return it->second;
    }
    return {};
}

std::vector<std::string> Clip::sceneNames() const {
    std::vector<std::string> out;
    if (symbol_)
        for (auto& s : symbol_->scenes) out.push_back(s.name);
    return out;
}

std::string Clip::currentScene() const {
    std::string out;
    if (symbol_)
        for (auto& s : symbol_->scenes)
            if (s.fromFrame <= frame_) out = s.name;
    return out;
}

// Spaces are ignored wherever they stand, so "Scene 1" equals "Scene1"; upper and lower case
// differ. Spaces are skipped before the end test, so trailing ones do not matter.
bool Clip::SameSceneName(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    for (;;) {
        while (i < a.size() && a[i] == ' ') ++i;
        while (j < b.size() && b[j] == ' ') ++j;
        if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
        if (a[i++] != b[j++]) return false;
    }
}

// A frame has one script: a second call replaces it and an empty function removes it. A script
// added for the current frame after its entry has been handled waits for the next entry.
void Clip::addFrameScript(int frame, FrameScript fn) {
    if (fn)
        extras().scripts[frame] = std::move(fn);
    else if (extras_)
        extras_->scripts.erase(frame);
}

bool Clip::hasFrameScript(int frame) const {
    return extras_ && extras_->scripts.count(frame) != 0;
}

void Clip::runEntryScripts() {
    if (scriptDepth_ > 0) return;  // the running script finishes first; its loop below picks up the jump
    // A script may remove the clip from its last owner while this loop still uses it.
    ClipPtr keep = shared_from_this();
    int chain = 0;
    while (pendingScript_ != 0) {
        // Children of the frame entered run their first scripts before it.
        if (pendingBelow_ > 1) {
            ChildSnapshot kids(children_);
            for (auto& c : kids)
                if (c->parent_ == this) c->runPendingTree();
        }
        // Read after the children ran, since their scripts may have sent this clip elsewhere and
        // run its script already. The value is then 0, which matches no frame, and the loop ends.
        int f = pendingScript_;
        // Cleared before the script runs, so a jump made by it sets the mark anew and the loop
        // sees it.
        setPendingScript(0);
        if (f != frame_) continue;  // left again before its script could run
        // Up to 1000 scripts run in one call; the next is reported and dropped. The count starts
        // over with the next call.
        if (++chain > kMaxJumpChain) {
            ReportRuntimeError("frame scripts of '" + name_ + "' keep jumping; stopped at frame " +
                               std::to_string(f));
            break;
        }
        struct Depth {  // an escaping exception must not leave the clip deferring forever
            int& d;
            explicit Depth(int& x) : d(x) { ++d; }
            ~Depth() { --d; }
        } depth(scriptDepth_);
        runFrameActions(f);
    }
}

void Clip::runPendingTree() {
    if (pendingBelow_ == 0) return;  // nothing waits in this subtree
    // A clip without children needs no snapshot.
    if (children_.empty()) {
        if (pendingScript_ != 0) runEntryScripts();
        return;
    }
    ClipPtr keep = shared_from_this();
    ChildSnapshot kids(children_);
    for (auto& c : kids)
        if (c->parent_ == this) c->runPendingTree();
    // Asked again, because a child's script may have made this clip jump and so have run its
    // script already.
    if (pendingScript_ != 0) runEntryScripts();
}

void Clip::runFrameActions(int frame) {
    if (symbol_) {
        const SymbolDef* def = symbol_.get();  // set once at instantiation, never replaced
        auto it = def->actions.find(frame);
        if (it != def->actions.end()) {
            // A goto does not end the list: the playhead moves at once, but as a script counts as
            // running, the target's script waits. A signal listed after a goto to 5 therefore
            // fires before the script of frame 5.
            for (const ActionDef& a : it->second) {
                switch (a.kind) {
                    case ActionDef::Kind::Stop:
                        stop();
                        break;
                    case ActionDef::Kind::Play:
                        play();
                        break;
                    case ActionDef::Kind::GotoAndStop:
                    case ActionDef::Kind::GotoAndPlay: {
                        bool playAfter = a.kind == ActionDef::Kind::GotoAndPlay;
                        // A number is taken as an absolute frame; a label is looked for in the
                        // current scene first.
                        bool ok = a.label.empty() ? gotoFrame(resolveFrame(a.frame, {}), playAfter)
                                                  : gotoFrame(resolveLabel(a.label, {}), playAfter);
                        if (!ok)
                            ReportRuntimeError("frame action of '" + name_ + "' goes to a missing frame '" +
                                               (a.label.empty() ? std::to_string(a.frame) : a.label) + "'");
                        break;
                    }
                    case ActionDef::Kind::Signal:
                        fireSignal(a.label, a.arg);
                        break;
                }
            }
        }
    }
    if (!extras_) return;
    // Looked up by the frame being handled, not by frame_, which an action above may have changed.
    auto sit = extras_->scripts.find(frame);
    if (sit != extras_->scripts.end()) {
        FrameScript fn = sit->second;  // the script may replace itself
        fn(*this);
    }
}

// One handler at most gets the signal: the clip's own operation, then the library's handler of
// that name, then its general one.
void Clip::fireSignal(const std::string& name, const std::string& arg) {
    if (hasOp(name)) {
        callOp(name, {Value(arg)});
        return;
    }
    if (auto lib = library_.lock()) {
        auto it = lib->signals.find(name);
        if (it != lib->signals.end() && it->second) {
            // Called through a copy, so the handler can replace its own entry while it runs.
            SignalFn fn = it->second;
            fn(*this, arg);
            return;
        }
        if (lib->globalSignal) {
            GlobalSignalFn fn = lib->globalSignal;
            fn(*this, name, arg);
            return;
        }
    }
    ReportRuntimeError("signal '" + name + "' of '" + name_ + "' has no handler");
}

// Moves playheads only; the scripts of the frames entered stay pending until runPendingTree().
void Clip::advance() {
    uint64_t stamp = ++g_advanceSeq;
    g_placeTick = stamp;
    advanceTree(stamp);
    // Outside a step new children get 0, which equals no stamp, so they move with the next step.
    g_placeTick = 0;
}

void Clip::advanceTree(uint64_t tick) {
    if (advancingBelow_ == 0) return;  // no playhead moves in this subtree
    if (advances()) {
        // Playback wraps: after the last frame comes frame 1.
        int next = frame_ >= totalFrames() ? 1 : frame_ + 1;
        enterFrame(next);
        setPendingScript(next);
    }
    // No script runs while playheads advance: a clip changes only its own
    // child list here (in enterFrame, above), so the list is walked in place.
    for (size_t i = 0; i < children_.size(); ++i) {
        Clip* c = children_[i].get();
        // Children placed by enterFrame() above are already in the list; without this test they
        // would leave frame 1 before it was ever shown.
        if (c->placedTick_ != tick) c->advanceTree(tick);
    }
}

// ---------------------------------------------------------------- pointer listeners

ListenerId Clip::addPointerListener(PointerEventType type, PointerHandler fn) {
    ListenerId id = g_nextListener++;
    // The handler is held by a shared pointer, so dispatchPointer() can copy the entry cheaply and
    // a handler that removes its own listener stays alive until it returns.
    extras().listeners.push_back({id, type, std::make_shared<PointerHandler>(std::move(fn))});
    return id;
}

bool Clip::removePointerListener(ListenerId id) {
    if (!extras_) return false;
    auto& listeners = extras_->listeners;
    auto it = std::find_if(listeners.begin(), listeners.end(), [&](auto& l) { return l.id == id; });
    if (it == listeners.end()) return false;
    listeners.erase(it);
    return true;
}

bool Clip::hasPointerListener(PointerEventType type) const {
    return extras_ && std::any_of(extras_->listeners.begin(), extras_->listeners.end(),
                                  [&](auto& l) { return l.type == type; });
}

void Clip::dispatchPointer(PointerEvent& e) {
    if (!extras_) return;
    const auto& listeners = extras_->listeners;  // the extras stay while the clip is kept below
    // Listeners added by a handler wait for the next event, since the walk uses this copy. Those
    // removed meanwhile are left out by the test against the live list.
    std::vector<Listener> snap;
    for (auto& l : listeners)
        if (l.type == e.type) snap.push_back(l);
    ClipPtr keep = shared_from_this();
    for (auto& l : snap) {
        bool still = std::any_of(listeners.begin(), listeners.end(), [&](auto& x) { return x.id == l.id; });
        if (!still) continue;
        // Set again for each handler, as an earlier one receives the same event and could have
        // changed it.
        e.current = this;
        (*l.fn)(e);
    }
}

// ---------------------------------------------------------------- geometry

Matrix Clip::localMatrix() const {
    // Most clips are not turned: the numbers Matrix::transform gives for no
    // turn (signed zeros included), without its sine and cosine.
    if (rotation_ == 0) return {scaleX_, 0.0 * scaleX_, -0.0 * scaleY_, scaleY_, x_, y_};
    return Matrix::transform(x_, y_, scaleX_, scaleY_, rotation_);
}

Matrix Clip::globalMatrix() const {
    Matrix m = localMatrix();
    // Each ancestor is multiplied in from the left, so a point goes through the clip's own matrix
    // first and the top clip's last. The top clip's own matrix is included.
    for (const Clip* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Point Clip::localToGlobal(Point p) const {
    return globalMatrix().apply(p);
}

Point Clip::globalToLocal(Point p) const {
    return globalMatrix().inverse().apply(p);
}

namespace {

// Starting from nothing instead of an empty rectangle keeps the origin from being drawn into the
// result.
void Unite(std::optional<Rect>& acc, const Rect& r) {
    acc = acc ? acc->united(r) : r;
}

}  // namespace

// `m` leads from the clip's space to the wanted one. Each box is mapped before it is united, which
// fits closer under rotation than mapping one overall box. Visibility is not asked, so hidden
// children count.
static void BoundsIn(const Clip& c, const Matrix& m, std::optional<Rect>& acc) {
    for (const std::optional<Rect>& b : c.frameShapeBoxes())
        if (b) Unite(acc, m.apply(*b));
    for (const ShapeDef& s : c.graphics().shapes())
        if (auto b = ShapeBounds(s)) Unite(acc, m.apply(*b));
    if (auto t = c.textField()) Unite(acc, m.apply(Rect{0, 0, t->width(), t->height()}));
    for (auto& k : c.children()) BoundsIn(*k, m * k->localMatrix(), acc);
}

std::optional<Rect> Clip::localBounds() const {
    // Empty is kept as a result of its own, so a clip without content is not measured again on
    // each call.
    if (boundsKept_ == KeptBounds::None) {
        const std::optional<Rect> b = measureLocalBounds();
        boundsKept_ = b ? KeptBounds::Box : KeptBounds::Empty;
        if (b) keptBounds_ = *b;
    }
    if (boundsKept_ == KeptBounds::Empty) return std::nullopt;
    return keptBounds_;
}

std::optional<Rect> Clip::measureLocalBounds() const {
    std::optional<Rect> acc;
    BoundsIn(*this, Matrix{}, acc);
    return acc;
}

Rect Clip::getBounds(const Clip* targetSpace) const {
    Matrix m = globalMatrix();
    // Goes up to the common top space and down into the target's. Without a target the result
    // stays in the top space.
    if (targetSpace) m = targetSpace->globalMatrix().inverse() * m;
    std::optional<Rect> acc;
    BoundsIn(*this, m, acc);
    if (acc) return *acc;
    // A clip without content gives a box of size 0 at its own origin.
    Point o = m.apply(Point{0, 0});
    return {o.x, o.y, 0, 0};
}

// The point is in the top clip's space. Without the flag the upright box around everything
// decides; with it the point is taken into the clip's space and tested against the shapes.
bool Clip::hitTestPoint(double x, double y, bool shapeFlag) const {
    if (!shapeFlag) {
        std::optional<Rect> acc;
        BoundsIn(*this, globalMatrix(), acc);
        return acc && acc->contains({x, y});
    }
    Matrix m = globalMatrix();
    // A clip scaled to 0 covers no area, and its matrix has no way back.
    if (!m.invertible()) return false;
    return shapeContainsLocal(m.inverse().apply(Point{x, y}));
}

// Compares upright boxes, not outlines, so two round shapes can hit at their corners. Both clips
// must be in the same tree for the positions to be comparable.
bool Clip::hitTestObject(const Clip& other) const {
    std::optional<Rect> a, b;
    BoundsIn(*this, globalMatrix(), a);
    BoundsIn(other, other.globalMatrix(), b);
    return a && b && a->intersects(*b);
}

bool Clip::shapeContainsLocal(Point p, bool shownOnly) const {
    // A clip serving as a mask is not drawn itself, so with shownOnly it is left out together with
    // its children, as hidden clips are.
    if (shownOnly && (!visible_ || maskedClip())) return false;
    for (const ShapeDef* s : frameShapes())
        if (ShapeContains(*s, p)) return true;
    for (const ShapeDef& s : graphics().shapes())
        if (ShapeContains(s, p)) return true;
    if (text_ && Rect{0, 0, text_->width(), text_->height()}.contains(p)) return true;
    for (auto& k : children_) {
        Matrix m = k->localMatrix();
        if (m.invertible() && k->shapeContainsLocal(m.inverse().apply(p), shownOnly)) return true;
    }
    return false;
}

// ---------------------------------------------------------------- vector drawing

namespace {
Color ToColor(uint32_t rgb, double alpha) {
    // Red is in the high byte: 0xFF8000 gives 255, 128, 0. Bits above the lowest 24 are ignored.
    return Color{static_cast<uint8_t>((rgb >> 16) & 0xFF), static_cast<uint8_t>((rgb >> 8) & 0xFF),
                 static_cast<uint8_t>(rgb & 0xFF), alpha};
}
}  // namespace

void Graphics::willChange() {
    if (owner_) owner_->touch();
}

// Line, fill and pen position are reset too, not only the shapes. The owner is told only if
// something was there to remove.
void Graphics::clear() {
    if (!done_.empty() || curOpen_) willChange();
    done_.clear();
    cur_ = {};
    curOpen_ = false;
    line_.reset();
    fill_.reset();
    penX_ = penY_ = 0;
    allDirty_ = true;
}

void Graphics::lineStyle(double thickness, uint32_t rgb, double alpha) {
    if (curOpen_) willChange();
    // Without a fill, the path so far is finished with its old line. Within a fill the path stays
    // whole, so the new line applies to all of it.
    if (!fill_) flush();
    // Written this way round so that NaN also turns the line off, as a negative number does.
    if (!(thickness >= 0)) {
        line_.reset();
    } else {
        line_ = ToColor(rgb, alpha);
        lineWidth_ = thickness == 0 ? 1 : thickness;  // 0 is a hairline
    }
    if (curOpen_) {
        cur_.stroke = line_;
        cur_.strokeWidth = lineWidth_;
    }
    allDirty_ = true;
}

void Graphics::beginFill(uint32_t rgb, double alpha) {
    // Finishes the earlier path before the new fill is set.
    flush();
    fill_ = ToColor(rgb, alpha);
}

void Graphics::endFill() {
    if (curOpen_) willChange();
    // Closes the outline back to its last move, so the line also runs along the closing edge.
    if (curOpen_ && fill_) cur_.ops += 'Z';
    flush();
    fill_.reset();
}

// A path opens at the first line or curve, from where the pen stands: moveTo(10, 10) then
// lineTo(20, 10) gives "ML" with 10, 10, 20, 10.
void Graphics::ensureStarted() {
    if (curOpen_) return;
    cur_ = {};
    cur_.kind = ShapeDef::Kind::Path;
    cur_.fill = fill_;
    cur_.stroke = line_;
    cur_.strokeWidth = lineWidth_;
    cur_.ops = "M";
    cur_.args = {penX_, penY_};
    curOpen_ = true;
}

void Graphics::moveTo(double x, double y) {
    if (curOpen_) willChange();
    // Without a fill a move ends the shape. Within one it starts another outline of the same
    // shape.
    if (curOpen_ && !fill_) flush();
    penX_ = x, penY_ = y;
    if (curOpen_) {
        // Of several moves in a row only the last counts, so its two numbers are overwritten.
        if (!cur_.ops.empty() && cur_.ops.back() == 'M') {
            cur_.args[cur_.args.size() - 2] = x;
            cur_.args.back() = y;
        } else {
            cur_.ops += 'M';
            cur_.args.insert(cur_.args.end(), {x, y});
        }
    }
    allDirty_ = true;
}

void Graphics::lineTo(double x, double y) {
    willChange();
    ensureStarted();
    cur_.ops += 'L';
    cur_.args.insert(cur_.args.end(), {x, y});
    penX_ = x, penY_ = y;
    allDirty_ = true;
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    willChange();
    ensureStarted();
    cur_.ops += 'Q';
    cur_.args.insert(cur_.args.end(), {cx, cy, x, y});
    penX_ = x, penY_ = y;
    allDirty_ = true;
}

void Graphics::drawRect(double x, double y, double w, double h) {
    willChange();
    // Puts an open line before the rectangle in the list. Within a fill the open path is left to
    // go on, and the pen does not move.
    if (!fill_) flush();
    ShapeDef s;
    s.kind = ShapeDef::Kind::Rect;
    s.x = x, s.y = y, s.w = w, s.h = h;
    s.fill = fill_;
    s.stroke = line_;
    s.strokeWidth = lineWidth_;
    done_.push_back(s);
    allDirty_ = true;
}

void Graphics::flush() {
    // A path of moves alone draws nothing and is dropped. Line and fill settings stay for the next
    // path.
    if (curOpen_ && cur_.ops.find_first_of("LQ") != std::string::npos) done_.push_back(cur_);
    cur_ = {};
    curOpen_ = false;
    allDirty_ = true;
}

const std::vector<ShapeDef>& Graphics::shapes() const {
    if (allDirty_) {
        all_ = done_;
        // The unfinished path is included as it stands, so a drawing shows without endFill(). The
        // returned list is rebuilt by the first call after a change, so do not hold on to its
        // elements.
        if (curOpen_ && cur_.ops.find_first_of("LQ") != std::string::npos) all_.push_back(cur_);
        allDirty_ = false;
    }
    return all_;
}

}  // namespace rt
