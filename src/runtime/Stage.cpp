/*
 * Runs the frame loop over the root clip and delivers input between frames. Outside events are
 * posted to the queue as closures; draining it calls the dispatch methods, which find the target
 * clip, bubble the event up through its parents and end at the stage's listeners. inTick_ keeps
 * the two halves apart: while it is set, a nested tick and deliverPending return at once. Handlers
 * and listeners may add or remove others while they run, because the runs walk a snapshot and
 * check each id against the live list.
 */
#include "runtime/Stage.h"

#include <algorithm>

#include "runtime/Utf8.h"

namespace rt {

namespace {

// Handlers and listeners are kept in vectors of records with an id.
template <class Records>
bool HasId(const Records& records, uint64_t id) {
    return std::any_of(records.begin(), records.end(), [&](auto& r) { return r.id == id; });
}

template <class Records>
bool EraseId(Records& records, uint64_t id) {
    auto it = std::find_if(records.begin(), records.end(), [&](auto& r) { return r.id == id; });
    if (it == records.end()) return false;
    records.erase(it);
    return true;
}

// Calls the listeners of the event's type registered when it began, skipping
// those removed meanwhile, until one stops the event.
template <class Listeners, class Event>
void CallListeners(const Listeners& listeners, Event& e) {
    // The copies share each function through its shared_ptr, so a listener that removes itself
    // does not destroy the function it is running in. One added during the run is not in the
    // snapshot and waits for a later event.
    Listeners snap;
    for (auto& l : listeners)
        if (l.type == e.type) snap.push_back(l);
    for (auto& l : snap) {
        if (!HasId(listeners, l.id)) continue;  // removed by an earlier listener
        (*l.fn)(e);
        if (e.stopped) return;
    }
}

}  // namespace

Stage::Stage() = default;

Stage::~Stage() {
    // Others may still hold the root and outlive the stage, so its back pointer must not dangle.
    if (root_) root_->stageOfRoot_ = nullptr;
}

void Stage::setRoot(ClipPtr root) {
    if (root_) root_->stageOfRoot_ = nullptr;
    root_ = std::move(root);
    damage_.invalidateAll();
    if (!root_) return;
    root_->removeFromParent();
    root_->stageOfRoot_ = this;
    root_->runPendingTree();
}

void Stage::setFrameRate(double fps) {
    // NaN fails this comparison too, so frameIntervalMs always divides by a positive number.
    if (fps > 0) frameRate_ = fps;
}

// The one place that fixes the order of a displayed frame.
void Stage::tick() {
    if (inTick_) return;
    struct InTick {  // an escaping exception must not leave the stage refusing deliveries
        bool& b;
        explicit InTick(bool& x) : b(x) { b = true; }
        ~InTick() { b = false; }
    } guard(inTick_);
    ++ticks_;
    // The clock moves before any playhead or handler, so code run in this tick reads the new time.
    // At 25 frames a second the step is 1000 / 25 = 40 ms.
    if (manualClock_) manualClock_->advance(frameIntervalMs());
    if (root_) root_->advance();         // 1. playheads advance, children of new frames appear
    runFrameHandlers(false);             // 2. enter-frame handlers
    if (root_) root_->runPendingTree();  // 3. frame scripts of the frames entered, children first
    runFrameHandlers(true);              // 4. exit-frame handlers
    if (draw_) draw_();                  // 5. draw
}

HandlerId Stage::addFrameHandler(const ClipPtr& clip, std::function<void()> fn, bool exit) {
    // Ids start at 1, so 0 can report that nothing was added. nextId_ also numbers the listeners
    // and only counts up, so a removed entry's id is not handed out again.
    if (!clip || !fn) return 0;
    HandlerId id = nextId_++;
    frameHandlers_.push_back({id, clip, std::make_shared<std::function<void()>>(std::move(fn)), exit});
    return id;
}

HandlerId Stage::addEnterFrame(const ClipPtr& clip, std::function<void()> fn) {
    return addFrameHandler(clip, std::move(fn), false);
}

HandlerId Stage::addExitFrame(const ClipPtr& clip, std::function<void()> fn) {
    return addFrameHandler(clip, std::move(fn), true);
}

bool Stage::removeFrameHandler(HandlerId id) {
    return EraseId(frameHandlers_, id);
}

bool Stage::hasFrameHandler(HandlerId id) const {
    return HasId(frameHandlers_, id);
}

void Stage::runFrameHandlers(bool exit) {
    std::erase_if(frameHandlers_, [](auto& h) { return h.clip.expired(); });
    // A handler added for the same phase waits for the next tick, but an exit handler added by an
    // enter-frame handler still runs in this one, as its snapshot is taken later.
    std::vector<FrameHandler> snap;
    for (auto& h : frameHandlers_)
        if (h.exit == exit) snap.push_back(h);
    for (auto& h : snap) {
        if (!hasFrameHandler(h.id)) continue;  // removed by an earlier handler
        // Holds the clip until its handler returns, even if the handler drops the last other
        // reference.
        ClipPtr keep = h.clip.lock();
        if (!keep) continue;
        (*h.fn)();
    }
}

void Stage::postPointer(PointerEventType type, double stageX, double stageY) {
    post([this, type, stageX, stageY] { dispatchPointer(type, stageX, stageY); });
}

void Stage::postKey(KeyEventType type, const std::string& key) {
    post([this, type, key] { dispatchKey(type, key); });
}

void Stage::postText(const std::string& text) {
    post([this, text] { dispatchText(text); });
}

ClipPtr Stage::typingField() const {
    ClipPtr field = typing_.lock();
    if (!field || !field->textField() || !field->textField()->input()) return nullptr;
    // A hidden field only pauses typing: typing_ stays set, so typing goes on once the field shows
    // again.
    for (const Clip* c = field.get(); c; c = c->parent())
        if (!c->visible()) return nullptr;
    return field;
}

void Stage::dispatchText(const std::string& text) {
    ClipPtr field = typingField();
    if (!field) return;
    TextField& f = *field->textField();
    // Whole letters only, within the bound; bytes that are no text are left out.
    std::string kept;
    for (size_t at = 0; at < text.size();) {
        const size_t n = utf8::LetterBytes(text, at);
        const std::string_view letter(text.data() + at, n);
        at += n;
        if (!utf8::IsValid(letter) || static_cast<unsigned char>(letter[0]) < 0x20 || letter[0] == 0x7f)
            continue;
        // Stops instead of skipping, so a shorter letter further on cannot slip in after one that
        // did not fit. With 3999 bytes in the field, a two-byte letter would make 4001, and a
        // one-byte letter after it is dropped as well.
        if (f.text().size() + kept.size() + letter.size() > kMaxTypedBytes) break;
        kept += letter;
    }
    if (!kept.empty()) f.appendText(kept);
}

size_t Stage::deliverPending() {
    if (inTick_) return 0;
    return queue_.drain();
}

namespace {

bool InsideMask(const Clip& c, Point stagePoint) {
    ClipPtr m = c.mask();
    if (!m) return true;
    Matrix g = m->globalMatrix();
    // A mask whose matrix has no inverse, such as one scaled to zero, contains no point.
    return g.invertible() && m->shapeContainsLocal(g.inverse().apply(stagePoint));
}

// The deepest pointer target in c's subtree at a stage point.
ClipPtr FindTarget(const ClipPtr& c, Point stagePoint) {
    if (!c->visible() || c->maskedClip() || !InsideMask(*c, stagePoint)) return nullptr;
    bool interactive = c->kind() != ClipKind::Shape && c->kind() != ClipKind::Bitmap;
    Matrix g = c->globalMatrix();
    if (!g.invertible()) return nullptr;
    Point local = g.inverse().apply(stagePoint);
    if (!c->mouseChildren())
        return interactive && c->mouseEnabled() && c->shapeContainsLocal(local, true) ? c : nullptr;
    auto& kids = c->children();
    // Runs from the last child, the front-most, to the first: with children A and B both under the
    // point, B's subtree is asked before A's. The clip itself is tried only after all of them
    // miss.
    for (size_t i = kids.size(); i-- > 0;)
        if (ClipPtr t = FindTarget(kids[i], stagePoint)) return t;
    return interactive && c->mouseEnabled() && c->shapeContainsLocal(local, true) ? c : nullptr;
}

}  // namespace

ClipPtr Stage::pointerTarget(double stageX, double stageY) const {
    return root_ ? FindTarget(root_, {stageX, stageY}) : nullptr;
}

bool Stage::handCursorAt(double stageX, double stageY) const {
    ClipPtr target = pointerTarget(stageX, stageY);
    for (const Clip* c = target.get(); c; c = c->parent())
        if (c->useHandCursor()) return true;
    return false;
}

void Stage::bubble(PointerEvent& e) {
    std::vector<ClipPtr> chain;
    // The path is fixed, and its clips are kept alive, before any handler runs. A handler that
    // takes a clip off its parent therefore does not change who hears this event.
    for (Clip* c = e.target.get(); c; c = c->parent()) chain.push_back(c->shared_from_this());
    for (auto& c : chain) {
        c->dispatchPointer(e);
        if (e.stopped) return;
    }
    e.current = nullptr;
    CallListeners(pointerListeners_, e);
}

void Stage::dispatchPointer(PointerEventType type, double stageX, double stageY) {
    pointer_ = {stageX, stageY};
    PointerEvent e;
    e.type = type;
    e.stageX = stageX;
    e.stageY = stageY;
    e.target = pointerTarget(stageX, stageY);
    if (type == PointerEventType::Down) {
        // The typing field changes before the event bubbles, so handlers of the press already see
        // the new one.
        const bool input = e.target && e.target->textField() && e.target->textField()->input();
        if (input)
            typing_ = e.target;
        else
            typing_.reset();
    }
    bubble(e);
    if (type == PointerEventType::Down) pressed_ = e.target;
    if (type == PointerEventType::Up) {
        ClipPtr pressed = pressed_.lock();
        pressed_.reset();
        // A click needs press and release on the same living clip: pressing on A and releasing on
        // B gives none, nor does a press that hit only the stage. It follows the Up event as a
        // second bubble.
        if (pressed && pressed == e.target) {
            PointerEvent click;
            click.type = PointerEventType::Click;
            click.stageX = stageX;
            click.stageY = stageY;
            click.target = pressed;
            bubble(click);
        }
    }
}

void Stage::dispatchKey(KeyEventType type, const std::string& key) {
    if (type == KeyEventType::Down && key == "Backspace") {
        if (ClipPtr field = typingField()) {
            std::string text = field->textField()->text();
            size_t last = 0;
            // Walks from the front to find where the last letter starts. For "a" followed by a
            // two-byte letter, last goes 0, then 1, and substr(0, 1) leaves "a". Listeners run
            // afterwards and see the shortened text.
            for (size_t at = 0; at < text.size(); at += utf8::LetterBytes(text, at)) last = at;
            if (!text.empty()) field->textField()->setText(text.substr(0, last));
        }
    }
    KeyEvent e;
    e.type = type;
    e.key = key;
    CallListeners(keyListeners_, e);
}

ListenerId Stage::addPointerListener(PointerEventType type, PointerHandler fn) {
    ListenerId id = nextId_++;
    pointerListeners_.push_back({id, type, std::make_shared<PointerHandler>(std::move(fn))});
    return id;
}

bool Stage::removePointerListener(ListenerId id) {
    return EraseId(pointerListeners_, id);
}

ListenerId Stage::addKeyListener(KeyEventType type, KeyHandler fn) {
    ListenerId id = nextId_++;
    keyListeners_.push_back({id, type, std::make_shared<KeyHandler>(std::move(fn))});
    return id;
}

bool Stage::removeKeyListener(ListenerId id) {
    return EraseId(keyListeners_, id);
}

}  // namespace rt
