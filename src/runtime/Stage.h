#pragma once
// The stage: the root clip, the frame rate and the frame tick, and the
// delivery of outside events (pointer, keys, timers, sound, the app) between
// ticks. See src/runtime/README.md for the order of one tick.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Clip.h"
#include "runtime/Clock.h"
#include "runtime/Damage.h"
#include "runtime/EventQueue.h"

namespace rt {

using HandlerId = uint64_t;  // 0 is never a valid id

enum class KeyEventType { Down, Up };

struct KeyEvent {
    KeyEventType type = KeyEventType::Down;
    std::string key;  // "Escape" (the pause key), "Back" (the device back key), "A", "F11", ...
    void stopPropagation() { stopped = true; }
    void preventDefault() { defaultPrevented = true; }
    bool stopped = false, defaultPrevented = false;
};
using KeyHandler = std::function<void(KeyEvent&)>;

class Stage {
  public:
    static constexpr double kWidth = 800, kHeight = 500;
    static constexpr double kDefaultFrameRate = 25;

    Stage();
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    double width() const { return kWidth; }
    double height() const { return kHeight; }

    // The root clip; placing it runs its pending frame scripts (children first).
    const ClipPtr& root() const { return root_; }
    void setRoot(ClipPtr root);

    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);  // honoured from the next tick; values <= 0 are ignored
    double frameIntervalMs() const { return 1000.0 / frameRate_; }
    // When set, each tick first advances this clock by one frame interval.
    void attachManualClock(ManualClock* clock) { manualClock_ = clock; }

    // One displayed frame, in this order: playheads advance, enter-frame
    // handlers, frame scripts of the frames entered, exit-frame handlers, draw.
    void tick();
    bool inTick() const { return inTick_; }
    uint64_t tickCount() const { return ticks_; }
    void setDrawCallback(std::function<void()> fn) { draw_ = std::move(fn); }

    // What changed on the stage since the painter last took it.
    DamageTracker& damage() { return damage_; }

    // Enter-frame and exit-frame handlers of a clip, run in the order added
    // for as long as the clip lives. Removing (even from inside a handler) is safe.
    HandlerId addEnterFrame(const ClipPtr& clip, std::function<void()> fn);
    HandlerId addExitFrame(const ClipPtr& clip, std::function<void()> fn);
    bool removeFrameHandler(HandlerId id);
    bool hasFrameHandler(HandlerId id) const;

    // ---- outside events: queued, delivered by deliverPending() between ticks
    EventQueue& events() { return queue_; }
    void post(std::function<void()> event) { queue_.post(std::move(event)); }
    void postPointer(PointerEventType type, double stageX, double stageY);
    void postKey(KeyEventType type, const std::string& key);
    // Typed text (UTF-8, as the keyboard gives it), for the field being typed in.
    void postText(const std::string& text);
    // Runs the queued events; refuses (returns 0) inside a tick.
    size_t deliverPending();

    // Immediate delivery, for the queued events above (and for callers already between ticks).
    void dispatchPointer(PointerEventType type, double stageX, double stageY);
    void dispatchKey(KeyEventType type, const std::string& key);
    void dispatchText(const std::string& text);

    // The front-most clip that takes the pointer at a stage point: visible all
    // the way up, mouse-enabled, hit by shape; a parent with mouseChildren off
    // takes its children's hits. Null when only the stage is hit.
    ClipPtr pointerTarget(double stageX, double stageY) const;
    // Whether the pointer at a stage point shows the pointing hand: the clip
    // that would take it there, or one of that clip's parents, asks for it.
    bool handCursorAt(double stageX, double stageY) const;

    // Stage listeners run after the bubbling through the clips.
    ListenerId addPointerListener(PointerEventType type, PointerHandler fn);
    bool removePointerListener(ListenerId id);
    ListenerId addKeyListener(KeyEventType type, KeyHandler fn);
    bool removeKeyListener(ListenerId id);

    // The last pointer position, in stage coordinates or in a clip's.
    Point pointer() const { return pointer_; }
    Point pointerIn(const Clip& clip) const { return clip.globalToLocal(pointer_); }

    // Whether the system's pointer is drawn over the stage (the window shows
    // or hides its cursor by it).
    bool systemPointerVisible() const { return systemPointerVisible_; }
    void setSystemPointerVisible(bool visible) { systemPointerVisible_ = visible; }

    // Keyboard focus: null is the stage itself.
    void setFocus(const ClipPtr& clip) { focus_ = clip; }
    ClipPtr focus() const { return focus_.lock(); }

    // The input text field being typed in: a press on one makes it so, a
    // press elsewhere ends it. Typed text goes to its end and the key
    // "Backspace" takes its last letter off, while it shows (itself and its
    // parents visible), up to kMaxTypedBytes; nothing else takes typing.
    static constexpr size_t kMaxTypedBytes = 4000;
    void setTypingField(const ClipPtr& clip) { typing_ = clip; }
    ClipPtr typingField() const;

  private:
    struct FrameHandler {
        HandlerId id;
        ClipWeak clip;
        std::shared_ptr<std::function<void()>> fn;
        bool exit;
    };
    struct StagePointerListener {
        ListenerId id;
        PointerEventType type;
        std::shared_ptr<PointerHandler> fn;
    };
    struct KeyListener {
        ListenerId id;
        KeyEventType type;
        std::shared_ptr<KeyHandler> fn;
    };
    HandlerId addFrameHandler(const ClipPtr& clip, std::function<void()> fn, bool exit);
    void runFrameHandlers(bool exit);
    void bubble(PointerEvent& e);

    ClipPtr root_;
    double frameRate_ = kDefaultFrameRate;
    ManualClock* manualClock_ = nullptr;
    bool inTick_ = false;
    uint64_t ticks_ = 0;
    std::function<void()> draw_;
    std::vector<FrameHandler> frameHandlers_;
    std::vector<StagePointerListener> pointerListeners_;
    std::vector<KeyListener> keyListeners_;
    uint64_t nextId_ = 1;
    EventQueue queue_;
    DamageTracker damage_;
    Point pointer_;
    bool systemPointerVisible_ = true;
    ClipWeak pressed_;
    ClipWeak focus_;
    ClipWeak typing_;
};

}  // namespace rt
