/*
 * Drives a Stage by hand and checks the order in which it does things: what one tick runs, when
 * queued input is delivered, and which clip a pointer press reaches. Ticks and input are separate
 * paths. tick() runs frame handlers, scripts and drawing, while posted events wait in a queue
 * until deliverPending() is called between ticks. Most tests append to the fixture's log from
 * their handlers and compare the whole log afterwards, so a missing, extra or misplaced call shows
 * up.
 */
#include "runtime/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Library.h"

namespace rt {
namespace {

// A clip with a filled w×h box at its origin.
ClipPtr Box(const std::string& name, double x, double y, double w, double h) {
    ClipPtr c = Clip::create(ClipKind::MovieClip, name);
    c->setX(x);
    c->setY(y);
    c->graphics().beginFill(0x808080);
    c->graphics().drawRect(0, 0, w, h);
    c->graphics().endFill();
    return c;
}

// Gives each test a new stage with an empty root clip. The root draws nothing itself, so a point
// that no other clip covers has no target unless a test adds shapes there.
struct StageFixture : ::testing::Test {
    Stage stage;
    ClipPtr root = Clip::create(ClipKind::MovieClip, "root");
    std::vector<std::string> log;

    StageFixture() { stage.setRoot(root); }

    // Logs "current<target": the clip whose listener is running, then the clip that was hit. A
    // press on item heard by its parent scene gives "scene<item". A null target is written as
    // "stage".
    void listen(const ClipPtr& c, PointerEventType t = PointerEventType::Up) {
        c->addPointerListener(t, [this](PointerEvent& e) {
            log.push_back(e.current->name() + "<" + (e.target ? e.target->name() : "stage"));
        });
    }
    // Posting only queues the two events, so deliverPending is what makes the listeners run before
    // tap returns.
    void tap(double x, double y) {
        stage.postPointer(PointerEventType::Down, x, y);
        stage.postPointer(PointerEventType::Up, x, y);
        stage.deliverPending();
    }
};

// The clip starts on frame 1 and the tick moves it to frame 2 before any handler runs, so the
// enter handler already sees 2. The script of frame 2 runs after that handler, not at the moment
// the clip advances.
TEST_F(StageFixture, ATickAdvancesThenEnterFrameThenScriptsThenExitFrameThenDraw) {
    Library lib;
    SymbolDef d;
    d.name = "Anim";
    d.frames = 2;
    lib.define(d);
    ClipPtr anim = lib.instantiate("Anim");
    anim->addFrameScript(2, [&](Clip& c) { log.push_back("script on " + std::to_string(c.currentFrame())); });
    root->addChild(anim);
    stage.addEnterFrame(root,
                        [&] { log.push_back("enter, anim on " + std::to_string(anim->currentFrame())); });
    stage.addExitFrame(root, [&] { log.push_back("exit"); });
    stage.setDrawCallback([&] { log.push_back("draw"); });
    stage.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"enter, anim on 2", "script on 2", "exit", "draw"}));
}

TEST_F(StageFixture, FrameHandlersRunInOrderAndMayRemoveEachOtherDuringDispatch) {
    // Declared before the handler that uses it, since that handler captures it by reference and
    // the id is known only after the second registration.
    HandlerId second = 0;
    HandlerId first = stage.addEnterFrame(root, [&] {
        log.push_back("first");
        stage.removeFrameHandler(second);
    });
    second = stage.addEnterFrame(root, [&] { log.push_back("second"); });
    HandlerId self = 0;
    self = stage.addExitFrame(root, [&] {
        log.push_back("once");
        stage.removeFrameHandler(self);
    });
    stage.tick();
    stage.tick();
    // In the first tick "first" removes "second" before its turn, so it does not run even though
    // it was registered when the dispatch began. "once" removes itself while running. The second
    // tick therefore has only "first" left.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "once", "first"}));
    EXPECT_TRUE(stage.hasFrameHandler(first));
    EXPECT_FALSE(stage.hasFrameHandler(second));
    EXPECT_FALSE(stage.removeFrameHandler(second));
}

// The clip is not a child of root, yet its handler runs, so a handler depends on its clip being
// alive and not on its being on stage. Registering must not keep the clip alive: reset() drops the
// last reference, and the handler goes with it.
TEST_F(StageFixture, HandlersOfAClipThatIsGoneStopRunning) {
    ClipPtr mcMain = Clip::create(ClipKind::MovieClip, "mcMain");
    HandlerId h = stage.addEnterFrame(mcMain, [&] { log.push_back("main"); });
    stage.tick();
    mcMain.reset();
    stage.tick();
    EXPECT_EQ(log, std::vector<std::string>{"main"});
    EXPECT_FALSE(stage.hasFrameHandler(h));
}

TEST_F(StageFixture, OutsideEventsWaitForDeliveryBetweenTicks) {
    stage.addEnterFrame(root, [&] {
        log.push_back("enter");
        stage.post([&] { log.push_back("posted in a tick"); });
        // The call returns 0 although "event" is already waiting, so a handler cannot cause input
        // to be handled halfway through a tick.
        EXPECT_EQ(stage.deliverPending(), 0u) << "no delivery inside a tick";
    });
    stage.post([&] { log.push_back("event"); });
    EXPECT_TRUE(log.empty());
    stage.tick();
    EXPECT_EQ(log, std::vector<std::string>{"enter"});
    // Both wait in the order they were posted: "event" from before the tick, then the one posted
    // by the enter handler.
    EXPECT_EQ(stage.deliverPending(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "event", "posted in a tick"}));
}

// Typing goes to the input field a press put the cursor in, whole letters
// only: a press elsewhere ends it, a hidden field takes none, Backspace takes
// one letter off (two bytes for "ñ"), control bytes are left out, and the
// field holds at most kMaxTypedBytes.
TEST_F(StageFixture, TypingGoesToThePressedInputFieldOnly) {
    ClipPtr field = Clip::create(ClipKind::Text, "txtInput");
    field->textField()->setInput(true);
    // 200 by 40 from the origin covers the tap at (10, 10) but not the one at (10, 110), which is
    // meant for the label at y 100.
    field->textField()->setWidth(200);
    field->textField()->setHeight(40);
    root->addChild(field);
    ClipPtr label = Clip::create(ClipKind::Text, "txtLabel");
    label->setY(100);
    root->addChild(label);
    ClipPtr other = root->addChild(Box("other", 300, 300, 50, 50));
    auto type = [&](const std::string& text) {
        stage.postText(text);
        stage.deliverPending();
    };
    type("nothing pressed yet");
    EXPECT_EQ(field->textField()->text(), "");
    tap(10, 10);
    // Five characters arrive and two stay. Byte 1, the newline and byte 0x7f are dropped, leaving
    // three bytes: one for "A" and two for "ñ".
    type("Añ\x01\n\x7f");
    EXPECT_EQ(field->textField()->text(), "Añ");
    stage.dispatchKey(KeyEventType::Down, "Backspace");
    EXPECT_EQ(field->textField()->text(), "A") << "one letter, two bytes";
    tap(310, 310);
    type("x");
    EXPECT_EQ(field->textField()->text(), "A") << "a press elsewhere ends the typing";
    tap(10, 110);
    type("y");
    EXPECT_EQ(label->textField()->text(), "") << "a field that is no input field takes none";
    tap(10, 10);
    field->setVisible(false);
    type("z");
    EXPECT_EQ(field->textField()->text(), "A") << "a hidden field takes none";
    // No new press is made here, so hiding the field only suspended the typing and the cursor is
    // still in it.
    field->setVisible(true);
    // The field already holds "A", and the run is ten bytes over the limit by itself. One-byte
    // letters let the text fill the limit exactly, which a two-byte letter at the end might not.
    type(std::string(Stage::kMaxTypedBytes + 10, 'w'));
    EXPECT_EQ(field->textField()->text().size(), Stage::kMaxTypedBytes);
}

// With a manual clock attached, a tick moves the time on by one frame interval: 1000 / 25 = 40 ms
// at the starting rate, then 1000 more at rate 1, which gives 1040. The new rate counts from the
// very next tick.
TEST_F(StageFixture, FrameRateIsHonouredAtOnceByTheManualClock) {
    ManualClock clock;
    stage.attachManualClock(&clock);
    EXPECT_EQ(stage.frameRate(), 25);
    stage.tick();
    EXPECT_DOUBLE_EQ(clock.nowMs(), 40);
    stage.setFrameRate(1);
    stage.tick();
    EXPECT_DOUBLE_EQ(clock.nowMs(), 1040);
    stage.setFrameRate(0);
    stage.setFrameRate(-5);
    EXPECT_EQ(stage.frameRate(), 1) << "nonsense rates are ignored";
    stage.setFrameRate(350);
    // About 2.857 ms, so the interval must not be rounded to whole milliseconds.
    EXPECT_NEAR(stage.frameIntervalMs(), 1000.0 / 350, 1e-12);
    EXPECT_EQ(stage.width(), 800);
    EXPECT_EQ(stage.height(), 500);
}

TEST_F(StageFixture, PointerTargetsAreFoundFrontToBack) {
    ClipPtr scene = root->addChild(Box("scene", 0, 0, 800, 500));
    ClipPtr item = scene->addChild(Box("item", 100, 100, 50, 50));
    ClipPtr popup = root->addChild(Box("popup", 120, 120, 100, 100));
    // The 10 wide stroke reaches 5 to each side of its path. The left edge runs along x 400, so
    // (402, 150) is on the stroke, while (450, 150) is in the hole and falls through to scene
    // behind.
    ClipPtr ring = Clip::create(ClipKind::MovieClip, "ring");  // a ring: the hole is not its shape
    ring->setX(400);
    ring->setY(100);
    ring->graphics().lineStyle(10, 0);
    ring->graphics().moveTo(0, 0);
    ring->graphics().lineTo(100, 0);
    ring->graphics().lineTo(100, 100);
    ring->graphics().lineTo(0, 100);
    ring->graphics().lineTo(0, 0);
    scene->addChild(ring);
    ClipPtr pad = scene->addChild(Clip::create(ClipKind::MovieClip, "pad"));  // neither filled nor stroked
    pad->graphics().drawRect(600, 300, 100, 100);

    struct Row {
        const char* what;
        std::function<void()> setup;
        double x, y;
        const char* target;
    };
    // Popup covers 120 to 220 both ways and item covers 100 to 150, so (130, 130) lies on both and
    // (105, 105) only on item. Popup was added to root after scene, which puts it in front of
    // everything inside scene.
    std::vector<Row> rows = {
        {"front clip wins", [] {}, 130, 130, "popup"},
        {"behind where the front clip is not", [] {}, 105, 105, "item"},
        {"hidden clip lets the pointer through", [&] { popup->setVisible(false); }, 130, 130, "item"},
        {"alpha 0 still takes the pointer", [&] { popup->setAlpha(0); }, 130, 130, "popup"},
        {"mouse-disabled leaf passes to its parent area",
         [&] {
             // Both switches are turned off, so neither popup nor anything inside it can be the
             // target and the search goes on to what lies behind.
             popup->setMouseEnabled(false);
             popup->setMouseChildren(false);
         },
         130, 130, "item"},
        {"hidden parent hides its children", [&] { scene->setVisible(false); }, 105, 105, "stage"},
        {"mouseChildren off: the parent takes the hit", [&] { scene->setMouseChildren(false); }, 105, 105,
         "scene"},
        {"disabled child inside an enabled parent", [&] { item->setMouseEnabled(false); }, 105, 105, "scene"},
        {"stroke of a ring", [] {}, 402, 150, "ring"},
        {"hole of a ring", [] {}, 450, 150, "scene"},
        {"an invisible touch area", [] {}, 650, 350, "pad"},
        {"nothing there", [&] { scene->setVisible(false); }, 700, 400, "stage"},
    };
    for (auto& r : rows) {
        // Rows share the same clips, so whatever one setup changed has to be undone before the
        // next. A row that alters another clip or property needs it added here.
        for (auto& c : {scene, item, popup}) {
            c->setVisible(true);
            c->setAlpha(1);
            c->setMouseEnabled(true);
            c->setMouseChildren(true);
        }
        r.setup();
        ClipPtr t = stage.pointerTarget(r.x, r.y);
        EXPECT_EQ(t ? t->name() : "stage", r.target) << r.what;
    }
}

TEST_F(StageFixture, MasksAreNotTargetsAndCutTheirClipsHitArea) {
    ClipPtr pic = root->addChild(Box("pic", 0, 0, 200, 200));
    // Added after pic, so it lies in front. If a mask could be a target, the press at (10, 10)
    // would find window instead of pic.
    ClipPtr window = root->addChild(Box("window", 0, 0, 50, 50));
    pic->setMask(window);
    EXPECT_EQ(stage.pointerTarget(10, 10)->name(), "pic");
    EXPECT_EQ(stage.pointerTarget(100, 100)->name(), "root");
}

TEST_F(StageFixture, PointerEventsBubbleToAncestorsThenTheStage) {
    ClipPtr scene = root->addChild(Box("scene", 0, 0, 800, 500));
    ClipPtr item = scene->addChild(Box("item", 100, 100, 50, 50));
    listen(item);
    listen(scene);
    listen(root);
    // The stage has its own listeners, which run after those of root, the last clip in the chain.
    stage.addPointerListener(PointerEventType::Up, [&](PointerEvent& e) {
        log.push_back("stage<" + (e.target ? e.target->name() : std::string("stage")));
    });
    tap(110, 110);
    EXPECT_EQ(log, (std::vector<std::string>{"item<item", "scene<item", "root<item", "stage<item"}));

    log.clear();
    // Added after the logging listener on scene, which has therefore run and logged before this
    // one stops the event. Root and the stage no longer hear it.
    scene->addPointerListener(PointerEventType::Up, [](PointerEvent& e) { e.stopPropagation(); });
    tap(110, 110);
    EXPECT_EQ(log, (std::vector<std::string>{"item<item", "scene<item"})) << "a handler stops the rest";
    EXPECT_EQ(stage.pointer(), (Point{110, 110}));
}

TEST_F(StageFixture, ClickNeedsPressAndReleaseOnTheSameClip) {
    ClipPtr a = root->addChild(Box("a", 0, 0, 50, 50));
    ClipPtr b = root->addChild(Box("b", 100, 0, 50, 50));
    listen(a, PointerEventType::Click);
    listen(b, PointerEventType::Click);
    tap(10, 10);
    // Pressed on a and released on b: neither gets a click, so the log keeps only the entry from
    // the tap above.
    stage.postPointer(PointerEventType::Down, 10, 10);
    stage.postPointer(PointerEventType::Up, 110, 10);
    stage.deliverPending();
    EXPECT_EQ(log, std::vector<std::string>{"a<a"});
    EXPECT_TRUE(a->hasPointerListener(PointerEventType::Click));
    EXPECT_FALSE(a->hasPointerListener(PointerEventType::Down));
}

// The handler removes both its own registration and the clip it belongs to, while the event still
// has to go on to root.
TEST_F(StageFixture, AHandlerMayRemoveItselfOrTheTargetDuringDelivery) {
    ClipPtr item = root->addChild(Box("item", 0, 0, 50, 50));
    ListenerId id = 0;
    id = item->addPointerListener(PointerEventType::Up, [&](PointerEvent& e) {
        log.push_back("once");
        e.current->removePointerListener(id);
        root->removeChild(e.target);
    });
    listen(root);
    // Gives up the test's own reference, so the handler's removeChild takes away the one root
    // held, and delivery has to cope with the target leaving the tree midway.
    item.reset();
    tap(10, 10);
    // Nothing is left at this point to hit, so there is no chain through root and the log does not
    // grow.
    tap(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"once", "root<item"})) << "the chain was fixed at dispatch";
    EXPECT_EQ(root->numChildren(), 0u);
}

TEST_F(StageFixture, PointerPositionInAnyClipsCoordinates) {
    ClipPtr box = root->addChild(Box("mcFondo", 100, 50, 10, 10));
    box->setScaleX(2);
    // dispatchPointer acts at once, without the queue, so the position can be read on the next
    // line.
    stage.dispatchPointer(PointerEventType::Move, 120, 40);
    Point p = stage.pointerIn(*box);
    // The box's position is taken off first and its scale divided out after: (120 - 100) / 2 = 10.
    // The vertical scale is still 1, so 40 - 50 = -10, and a point outside the box is not clamped.
    EXPECT_DOUBLE_EQ(p.x, 10);
    EXPECT_DOUBLE_EQ(p.y, -10);
}

TEST_F(StageFixture, KeysGoToStageListenersInOrderUntilOneStops) {
    stage.addKeyListener(KeyEventType::Down, [&](KeyEvent& e) {
        log.push_back("first " + e.key);
        if (e.key == "Back") {
            e.preventDefault();
            e.stopPropagation();
        }
    });
    ListenerId second =
        stage.addKeyListener(KeyEventType::Down, [&](KeyEvent& e) { log.push_back("second " + e.key); });
    stage.addKeyListener(KeyEventType::Up, [&](KeyEvent& e) { log.push_back("up " + e.key); });
    stage.postKey(KeyEventType::Down, "Escape");
    stage.postKey(KeyEventType::Down, "Back");
    stage.postKey(KeyEventType::Up, "Back");
    EXPECT_TRUE(log.empty());
    stage.deliverPending();
    // Stopping "Back" in the first listener keeps it from the second, but only for that event.
    // "Escape" reaches both, and the later release of "Back" goes to the Up listeners as usual.
    EXPECT_EQ(log, (std::vector<std::string>{"first Escape", "second Escape", "first Back", "up Back"}));
    EXPECT_TRUE(stage.removeKeyListener(second));
    EXPECT_FALSE(stage.removeKeyListener(second));
}

TEST_F(StageFixture, TheRootIsOnStageAndKeepsItsPlace) {
    ClipPtr child = root->addChild(Clip::create());
    EXPECT_TRUE(child->onStage());
    EXPECT_EQ(child->stage(), &stage);
    ClipPtr other = Clip::create();
    // addChild refuses by returning null and changes nothing, so root still has no parent and
    // remains the stage's root.
    EXPECT_EQ(other->addChild(root), nullptr) << "a stage's root cannot become a child";
    EXPECT_EQ(root->parent(), nullptr);
    stage.setFocus(child);
    EXPECT_EQ(stage.focus(), child);
    stage.setFocus(nullptr);
    EXPECT_EQ(stage.focus(), nullptr);
}

}  // namespace
}  // namespace rt
