/*
 * Checks how clips move along their timelines: jumps, playback, frame scripts, children placed by
 * frame, scenes, signals and keyed values. Symbols are defined in a library, instantiated as clips
 * and put on a stage; placement runs the first frame's scripts, and each stage tick then moves
 * playing clips on by one frame. Most scripts write to a log shared through the fixture, so that
 * the order of its entries shows the order in which things ran. Many tests clear the log after
 * placement, because the entries for frame 1 are already in it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/Library.h"
#include "runtime/Stage.h"

namespace rt {
namespace {

// Frames count from 1 and both ends belong to the range. An end of 0 means the child has no last
// frame: it stays to the end of its parent's timeline.
ChildDef Child(std::string name, std::string symbol, int from = 1, int to = 0) {
    ChildDef c;
    c.name = std::move(name);
    c.symbol = std::move(symbol);
    c.fromFrame = from;
    c.toFrame = to;
    return c;
}

// The fields used depend on the kind: a jump reads the frame, while a signal carries its name in
// label and its argument in arg.
ActionDef Act(ActionDef::Kind k, int frame = 0, std::string label = {}, std::string arg = {}) {
    ActionDef a;
    a.kind = k;
    a.frame = frame;
    a.label = std::move(label);
    a.arg = std::move(arg);
    return a;
}

// Holds one library, one stage, the script log and the reported errors. Both error handlers write
// to the same vector, so a test needn't know whether the library or the runtime made a report.
struct TimelineFixture : ::testing::Test {
    Library lib;
    Stage stage;
    std::vector<std::string> log;
    std::vector<std::string> errors;

    TimelineFixture() {
        SetRuntimeErrorHandler([this](const std::string& m) { errors.push_back(m); });
        lib.setErrorHandler([this](const std::string& m) { errors.push_back(m); });
    }
    // The runtime's handler is global and captures this fixture, so it has to be removed before
    // the fixture's members go; otherwise a later error would be written into a destroyed vector.
    ~TimelineFixture() override { SetRuntimeErrorHandler(nullptr); }

    // A symbol whose every frame script logs "<tag><frame>".
    void defineLogged(SymbolDef def, const std::string& tag) {
        // The frame count and name are copied first because def is moved from two lines below.
        int frames = def.frames;
        std::string name = def.name;
        lib.define(std::move(def));
        // The behaviour runs later, for each instance made, so frames and tag are captured by
        // value; this function's own variables are gone by then. Each script likewise takes its
        // own copy of f.
        lib.bindBehaviour(name, [this, frames, tag](Clip& c) {
            for (int f = 1; f <= frames; ++f)
                c.addFrameScript(f, [this, tag, f](Clip&) { log.push_back(tag + std::to_string(f)); });
        });
    }

    // Instantiating runs no script. It is setRoot that puts the clip on the stage and runs frame
    // 1, so a logged clip has its first entry when this returns.
    ClipPtr place(const std::string& symbol) {
        ClipPtr c = lib.instantiate(symbol);
        stage.setRoot(c);
        return c;
    }
};

SymbolDef Frames(std::string name, int frames) {
    SymbolDef d;
    d.name = std::move(name);
    d.frames = frames;
    return d;
}

TEST_F(TimelineFixture, LabelsSeveralPerFrameAndTheCurrentLabel) {
    SymbolDef d = Frames("Walker", 10);
    d.labels = {{1, "Walk_Front"}, {1, "Walk_Back"}, {4, "Idle"}, {8, "Inventory"}};
    lib.define(d);
    ClipPtr c = lib.instantiate("Walker");
    EXPECT_EQ(c->totalFrames(), 10);
    // Both labels sit on frame 1, so they have to give the same number and neither may replace the
    // other.
    EXPECT_EQ(c->frameOfLabel("Walk_Front"), c->frameOfLabel("Walk_Back"));
    EXPECT_EQ(c->labels().size(), 4u);
    EXPECT_TRUE(c->hasLabel("Inventory"));
    EXPECT_FALSE(c->hasLabel("inventory")) << "labels match exactly";
    ASSERT_TRUE(c->gotoAndStop(6));
    // The current label is the nearest one at or before the frame: from frame 6 that is "Idle" on
    // 4. The frame label counts just labels on the frame itself, and 6 has none.
    EXPECT_EQ(c->currentLabel(), "Idle");
    EXPECT_EQ(c->currentFrameLabel(), "");
    ASSERT_TRUE(c->gotoAndStop("Inventory"));
    EXPECT_EQ(c->currentFrame(), 8);
    EXPECT_EQ(c->currentFrameLabel(), "Inventory");
}

TEST_F(TimelineFixture, GoToTakesEffectAtOnceAndRunsTheTargetScriptOnce) {
    SymbolDef d = Frames("Anim", 5);
    d.labels = {{4, "End"}};
    defineLogged(d, "f");
    ClipPtr c = place("Anim");
    ASSERT_EQ(log, std::vector<std::string>{"f1"});
    log.clear();

    struct Row {
        const char* what;
        std::function<bool()> go;
        int frame;
        bool playing;
        std::vector<std::string> scripts;
    };
    // The rows run in order on one clip, each starting where the last one ended. The third relies
    // on this: the clip is already on frame 4, so the call stops it but enters no frame and logs
    // nothing.
    std::vector<Row> rows = {
        {"stop on a number", [&] { return c->gotoAndStop(3); }, 3, false, {"f3"}},
        {"play on a label", [&] { return c->gotoAndPlay("End"); }, 4, true, {"f4"}},
        {"same frame is no new entry", [&] { return c->gotoAndStop(4); }, 4, false, {}},
        {"play on a number", [&] { return c->gotoAndPlay(1); }, 1, true, {"f1"}},
    };
    for (auto& r : rows) {
        log.clear();
        EXPECT_TRUE(r.go()) << r.what;
        EXPECT_EQ(c->currentFrame(), r.frame) << r.what;
        EXPECT_EQ(c->isPlaying(), r.playing) << r.what;
        EXPECT_EQ(log, r.scripts) << r.what << ": the script runs inside the call";
    }
}

TEST_F(TimelineFixture, GoToAMissingTargetIsReportedAndChangesNothing) {
    SymbolDef d = Frames("Anim", 5);
    d.labels = {{2, "Normal"}};
    defineLogged(d, "f");
    ClipPtr c = place("Anim");
    // Leaves the clip stopped on frame 2, away from frame 1 and not playing, so that either a move
    // or a start caused by a failed jump would show.
    c->gotoAndStop(2);
    log.clear();

    struct Row {
        const char* what;
        std::function<bool()> go;
    };
    // The last row asks for a label that does exist, but in a scene that doesn't, so the scene's
    // name must be checked too and not passed over.
    std::vector<Row> rows = {
        {"missing label, stop", [&] { return c->gotoAndStop("Escenary"); }},
        {"missing label, play", [&] { return c->gotoAndPlay("Escenary"); }},
        {"frame 0", [&] { return c->gotoAndStop(0); }},
        {"frame past the end", [&] { return c->gotoAndPlay(6); }},
        {"unknown scene", [&] { return c->gotoAndStop("Normal", "Scene 9"); }},
    };
    for (auto& r : rows) {
        EXPECT_FALSE(r.go()) << r.what;
        EXPECT_EQ(c->currentFrame(), 2) << r.what;
        EXPECT_FALSE(c->isPlaying()) << r.what;
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(TimelineFixture, AJumpFromInsideItsOwnScriptWaitsForTheScriptToFinish) {
    lib.define(Frames("Anim", 6));
    ClipPtr c = lib.instantiate("Anim");
    // The frame number changes inside the call, which is why the log says "ends on 5" while the
    // script for 5 is yet to run. Without the wait, "f5" would land between the two lines of the
    // frame 2 script.
    c->addFrameScript(2, [&](Clip& self) {
        log.push_back("f2 begins");
        self.gotoAndStop(5);
        log.push_back("f2 ends on " + std::to_string(self.currentFrame()));
    });
    c->addFrameScript(5, [&](Clip&) { log.push_back("f5"); });
    stage.setRoot(c);
    c->gotoAndStop(2);
    EXPECT_EQ(log, (std::vector<std::string>{"f2 begins", "f2 ends on 5", "f5"}));
    EXPECT_EQ(c->currentFrame(), 5);
}

TEST_F(TimelineFixture, AuthoredActionsRunBeforeTheProgramScriptAndAJumpFinishesThemFirst) {
    SymbolDef d = Frames("Anim", 6);
    // The jump comes first on purpose. The signal after it still runs, and by then the clip is
    // already on frame 6.
    d.actions[3] = {Act(ActionDef::Kind::GotoAndStop, 6), Act(ActionDef::Kind::Signal, 0, "Mid", "x")};
    lib.define(d);
    lib.bindSignal("Mid", [&](Clip& c, const std::string& arg) {
        log.push_back("signal " + arg + " on " + std::to_string(c.currentFrame()));
    });
    ClipPtr c = lib.instantiate("Anim");
    c->addFrameScript(3, [&](Clip&) { log.push_back("f3 script"); });
    c->addFrameScript(6, [&](Clip&) { log.push_back("f6 script"); });
    stage.setRoot(c);
    c->gotoAndPlay(3);
    // The order is the rest of frame 3's actions, then its program script, then the script of
    // frame 6, the jump's target.
    EXPECT_EQ(log, (std::vector<std::string>{"signal x on 6", "f3 script", "f6 script"}));
    // gotoAndPlay set the clip playing before frame 3's actions ran, so the authored stop comes
    // later and wins.
    EXPECT_FALSE(c->isPlaying()) << "the authored go-to-and-stop holds";
}

TEST_F(TimelineFixture, AnEndlessChainOfJumpsIsCutAndReported) {
    SymbolDef d = Frames("PingPong", 2);
    // Frame 1 jumps to 2 and frame 2 back to 1, so entering either one would go on for ever.
    // Placing the clip starts the chain inside setRoot, which has to return all the same.
    d.actions[1] = {Act(ActionDef::Kind::GotoAndStop, 2)};
    d.actions[2] = {Act(ActionDef::Kind::GotoAndStop, 1)};
    lib.define(d);
    stage.setRoot(lib.instantiate("PingPong"));
    // One report is expected for the whole chain, not one for each jump. The assertion also guards
    // errors[0] below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("keep jumping"), std::string::npos);
}

TEST_F(TimelineFixture, PlaybackLoopsAndNextPrevStopAtTheEnds) {
    defineLogged(Frames("Loop", 3), "f");
    ClipPtr c = place("Loop");
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        stage.tick();
        frames.push_back(c->currentFrame());
    }
    // From frame 1 of 3, four ticks give 2, 3, then round to 1, then 2. The log has one entry
    // more, the "f1" from placement.
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 1, 2}));
    EXPECT_EQ(log, (std::vector<std::string>{"f1", "f2", "f3", "f1", "f2"}));

    c->gotoAndStop(3);
    // Stepping past the last frame stays there, unlike playback, which goes round to frame 1.
    // prevFrame on frame 1 stays put in the same way.
    c->nextFrame();
    EXPECT_EQ(c->currentFrame(), 3);
    c->prevFrame();
    EXPECT_EQ(c->currentFrame(), 2);
    c->gotoAndStop(1);
    c->prevFrame();
    EXPECT_EQ(c->currentFrame(), 1);
    EXPECT_FALSE(c->isPlaying());
    stage.tick();
    EXPECT_EQ(c->currentFrame(), 1);
}

TEST_F(TimelineFixture, OneFrameClipsDoNotReenterTheirFrame) {
    defineLogged(Frames("Still", 1), "s");
    ClipPtr c = place("Still");
    // The clip is playing, but its next frame after 1 is 1 again. That counts as staying on the
    // frame, so the script must not run on each tick.
    c->play();
    stage.tick();
    stage.tick();
    EXPECT_EQ(log, std::vector<std::string>{"s1"});
}

TEST_F(TimelineFixture, OnlyTimelineClipsPlay) {
    SymbolDef button = Frames("Btn", 4);
    // Buttons and containers may have several frames, but a tick doesn't move them; they change
    // frame when code sends them to one.
    button.kind = "button";
    lib.define(button);
    SymbolDef box = Frames("Holder", 4);
    box.kind = "container";
    lib.define(box);
    ClipPtr root = Clip::create(ClipKind::Container);
    ClipPtr b = root->addChild(lib.instantiate("Btn"));
    ClipPtr h = root->addChild(lib.instantiate("Holder"));
    stage.setRoot(root);
    stage.tick();
    EXPECT_EQ(b->currentFrame(), 1);
    EXPECT_EQ(h->currentFrame(), 1);
    EXPECT_TRUE(b->gotoAndStop(3)) << "they still go to frames when told";
    EXPECT_FALSE(b->isTimeline());
}

TEST_F(TimelineFixture, AScriptThatThrowsLeavesTheClipWorking) {
    lib.define(Frames("Anim", 3));
    ClipPtr c = lib.instantiate("Anim");
    c->addFrameScript(2, [](Clip&) { throw std::runtime_error("content error"); });
    c->addFrameScript(3, [&](Clip&) { log.push_back("f3"); });
    stage.setRoot(c);
    EXPECT_THROW(c->gotoAndStop(2), std::runtime_error);
    // A jump made during a script has its target's script put off until the first one ends. If the
    // exception left the clip marked as still in a script, this jump would be put off too and "f3"
    // would not be logged.
    c->gotoAndStop(3);
    EXPECT_EQ(log, std::vector<std::string>{"f3"}) << "the next entry runs at once, not deferred";
    c->addFrameScript(1, [](Clip&) { throw std::runtime_error("again"); });
    // Goes to the last of 3 frames while playing, so the next tick wraps to frame 1 and the new
    // script throws from inside the tick rather than from a direct call.
    c->gotoAndPlay(3);
    EXPECT_THROW(stage.tick(), std::runtime_error);
    bool delivered = false;
    // The exception passed out through tick(), so the mark of a tick under way must have been
    // undone on the way for this call to be delivered.
    stage.post([&] { delivered = true; });
    stage.deliverPending();
    EXPECT_TRUE(delivered) << "the stage is between ticks again";
}

TEST_F(TimelineFixture, ChildrenRunTheirFrameScriptsBeforeTheirParent) {
    defineLogged(Frames("Inner", 3), "inner");
    SymbolDef mid = Frames("Mid", 3);
    mid.children = {Child("mcInner", "Inner")};
    defineLogged(mid, "mid");
    SymbolDef top = Frames("Top", 3);
    top.children = {Child("mcMid", "Mid")};
    defineLogged(top, "top");
    place("Top");
    // Each level is placed by the one above it, yet the scripts run from the innermost clip
    // outwards, so a parent's script can count on its children being set up.
    EXPECT_EQ(log, (std::vector<std::string>{"inner1", "mid1", "top1"})) << "first placement";
    log.clear();
    stage.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"inner2", "mid2", "top2"})) << "playback";
}

TEST_F(TimelineFixture, ChildrenPlacedByAGoToAreReachableAndScriptedBeforeTheTarget) {
    defineLogged(Frames("Hint", 2), "hint");
    SymbolDef book = Frames("Book", 3);
    // Each hint lasts for a single frame, so the jump from 1 to 3 has to remove one and place the
    // other, without stopping on frame 2.
    book.children = {Child("mcHint1", "Hint", 1, 1), Child("mcHint3", "Hint", 3, 3)};
    lib.define(book);
    ClipPtr c = lib.instantiate("Book");
    c->addFrameScript(3, [&](Clip& self) {
        // Logs what the script sees while it runs; a child placed after the script would give
        // "book3 alone".
        log.push_back(self.childByName("mcHint3") ? "book3 sees its hint" : "book3 alone");
    });
    stage.setRoot(c);
    log.clear();
    ASSERT_TRUE(c->gotoAndStop(3));
    EXPECT_TRUE(c->childByName("mcHint3"));
    EXPECT_FALSE(c->childByName("mcHint1"));
    // "hint1" is the first frame of the new mcHint3. It comes before the book's entry, so the
    // child is already placed and scripted when frame 3's own script starts.
    EXPECT_EQ(log, (std::vector<std::string>{"hint1", "book3 sees its hint"}));
}

TEST_F(TimelineFixture, AChildKeepsIdentityAndFieldsWhileItsFramesLastAndIsNewAfterAbsence) {
    lib.define(Frames("Leaf", 1));
    SymbolDef d = Frames("Tree", 4);
    // Two placements share one name. Frame 3 lies between them, and going round from 4 to 1 passes
    // from the second placement back to the first.
    d.children = {Child("mcLeaf", "Leaf", 1, 2), Child("mcLeaf", "Leaf", 4, 4)};
    lib.define(d);
    ClipPtr tree = place("Tree");
    ClipPtr first = tree->childByName("mcLeaf");
    ASSERT_TRUE(first);
    first->set("Task", "T1");
    first->setX(42);
    stage.tick();  // frame 2
    EXPECT_EQ(tree->childByName("mcLeaf"), first);
    EXPECT_EQ(first->get("Task").asString(), "T1");
    EXPECT_EQ(first->x(), 42);
    stage.tick();  // frame 3: absent
    EXPECT_FALSE(tree->childByName("mcLeaf"));
    // Removal clears the parent, though the clip lives on here because the test still holds a
    // pointer to it.
    EXPECT_EQ(first->parent(), nullptr);
    stage.tick();  // frame 4: another placement
    ClipPtr other = tree->childByName("mcLeaf");
    ASSERT_TRUE(other);
    // As first is still held, its memory can't have been reused, so two different pointers really
    // do mean two clips.
    EXPECT_NE(other, first);
    stage.tick();  // frame 1 again: re-entered after absence
    ClipPtr again = tree->childByName("mcLeaf");
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    // A new instance starts without the fields that code had set on the old one.
    EXPECT_FALSE(again->has("Task"));
}

TEST_F(TimelineFixture, AJumpWithinAChildsRangeKeepsTheChild) {
    lib.define(Frames("Leaf", 1));
    SymbolDef d = Frames("Tree", 10);
    d.children = {Child("mcLeaf", "Leaf", 2, 8)};
    lib.define(d);
    ClipPtr tree = place("Tree");
    tree->gotoAndStop(2);
    ClipPtr leaf = tree->childByName("mcLeaf");
    // The range 2 to 8 includes both ends, so a jump from one to the other never leaves it and the
    // same instance must stay.
    tree->gotoAndStop(8);
    EXPECT_EQ(tree->childByName("mcLeaf"), leaf);
}

TEST_F(TimelineFixture, TimelineChildrenKeepTheirAuthoredOrderAroundCodeChildren) {
    lib.define(Frames("Leaf", 1));
    SymbolDef d = Frames("Tree", 2);
    d.children = {Child("back", "Leaf", 1, 1), Child("mid", "Leaf", 2, 2), Child("front", "Leaf")};
    lib.define(d);
    ClipPtr tree = place("Tree");
    // This child comes from code and belongs to no frame range, so changing frames must leave it
    // in place.
    tree->addChild(Clip::create(ClipKind::Container, "code"));
    tree->gotoAndStop(2);
    std::vector<std::string> names;
    for (auto& c : tree->children()) names.push_back(c->name());
    // "mid" is placed after "front" and "code" were already there, but goes in before "front",
    // where the definition has it. Adding it at the end would draw it over both.
    EXPECT_EQ(names, (std::vector<std::string>{"mid", "front", "code"}));
}

TEST_F(TimelineFixture, AFirstFrameScriptRunsOncePerInstanceWhenFirstPlaced) {
    defineLogged(Frames("Lock", 2), "lock");
    SymbolDef room = Frames("Room", 3);
    room.children = {Child("mcLock", "Lock", 1, 2)};
    lib.define(room);
    ClipPtr loose = lib.instantiate("Lock");
    EXPECT_TRUE(log.empty()) << "nothing runs before placement";
    ClipPtr holder = Clip::create(ClipKind::Container, "holder");
    holder->addChild(loose);
    EXPECT_EQ(log, std::vector<std::string>{"lock1"});
    holder->removeChild(loose);
    // The clip is placed a second time as the same instance, and its first-frame script belongs to
    // the instance, not to the placement.
    holder->addChild(loose);
    EXPECT_EQ(log, std::vector<std::string>{"lock1"}) << "placing it again runs nothing";
    log.clear();

    ClipPtr r = place("Room");
    ClipPtr lock = r->childByName("mcLock");
    // A lock that played would reach frame 2 and log "lock2", so it is stopped to leave just the
    // entries for new instances.
    lock->stop();
    EXPECT_EQ(log, std::vector<std::string>{"lock1"});
    stage.tick();  // room frame 2: same instance
    stage.tick();  // room frame 3: gone
    stage.tick();  // room frame 1: a new instance
    // The first entry is from placing the room and the second from the new lock made when the room
    // comes round to frame 1.
    EXPECT_EQ(log, (std::vector<std::string>{"lock1", "lock1"}));
    EXPECT_NE(r->childByName("mcLock"), lock);
}

TEST_F(TimelineFixture, ANewChildStartsOnFrameOneAndAdvancesFromTheNextTick) {
    lib.define(Frames("Spinner", 5));
    SymbolDef d = Frames("Host", 3);
    // With no end frame, the child lasts from frame 2 through 3, so it is still there for the
    // second tick.
    d.children = {Child("mcSpin", "Spinner", 2)};
    lib.define(d);
    ClipPtr host = place("Host");
    stage.tick();
    ClipPtr spin = host->childByName("mcSpin");
    ASSERT_TRUE(spin);
    // The tick that places the child must not also advance it, or its first frame would be passed
    // over at once.
    EXPECT_EQ(spin->currentFrame(), 1);
    stage.tick();
    EXPECT_EQ(spin->currentFrame(), 2);
}

TEST_F(TimelineFixture, PlayingClipsAdvanceWhetherShownOrHidden) {
    lib.define(Frames("Anim", 4));
    SymbolDef d = Frames("Root", 1);
    d.children = {Child("mcShown", "Anim"), Child("mcHidden", "Anim"), Child("mcParked", "Anim")};
    lib.define(d);
    ClipPtr root = place("Root");
    root->childByName("mcHidden")->setVisible(false);
    // The three clips cover being hidden, being outside the visible area and being fully
    // transparent. None of these may stop playback: two ticks from frame 1 bring all of them to 3.
    root->childByName("mcParked")->setY(-800);
    root->childByName("mcParked")->setAlpha(0);
    stage.tick();
    stage.tick();
    for (auto& c : root->children()) EXPECT_EQ(c->currentFrame(), 3) << c->name();
}

TEST_F(TimelineFixture, PlaybackFollowsClipsDeepInAStillTreeAsTheyStopStartAndMove) {
    // Only the deep clips play: each step must still find them, and only them.
    defineLogged(Frames("Anim", 4), "anim");
    lib.define(Frames("Still", 1));
    SymbolDef shelf = Frames("Shelf", 1);
    shelf.children = {Child("mcDeep", "Anim")};
    lib.define(shelf);
    SymbolDef d = Frames("Root", 1);
    d.children = {Child("mcStill", "Still"), Child("mcShelf", "Shelf")};
    lib.define(d);
    ClipPtr root = place("Root");
    ClipPtr still = root->childByName("mcStill");
    // The path names one child for each level, parted by dots.
    ClipPtr deep = root->descendant("mcShelf.mcDeep");
    ASSERT_TRUE(still && deep);
    log.clear();

    stage.tick();
    EXPECT_EQ(deep->currentFrame(), 2);
    // Stopping, playing and jumping each change whether the stage has anything to advance here.
    // The clips above this one have a single frame each, so nothing else would lead a step down to
    // it.
    deep->stop();
    stage.tick();
    EXPECT_EQ(deep->currentFrame(), 2) << "stopped";
    deep->play();
    stage.tick();
    EXPECT_EQ(deep->currentFrame(), 3) << "played again";
    deep->gotoAndStop(1);
    // The two jumps stop the clip and then start it again with no tick between; the last one
    // decides, and the tick goes from 2 to 3.
    deep->gotoAndPlay(2);
    stage.tick();
    EXPECT_EQ(deep->currentFrame(), 3) << "played by a jump";

    // A playing clip taken off the stage, into a clip that was off it, then in.
    ClipPtr box = Clip::create(ClipKind::Container, "box");
    ClipPtr moved = deep;
    // box has no parent yet, so taking the clip into it also takes it off the stage, though it is
    // still set to play.
    ASSERT_TRUE(box->addChild(moved));
    stage.tick();
    EXPECT_EQ(moved->currentFrame(), 3) << "off the stage";
    // It is box that gets added, not the clip itself, so playing clips have to be found anywhere
    // inside a branch that joins the stage.
    ASSERT_TRUE(still->addChild(box));
    log.clear();
    stage.tick();
    EXPECT_EQ(moved->currentFrame(), 4) << "back on the stage, two levels down";
    EXPECT_EQ(log, (std::vector<std::string>{"anim4"})) << "its frame script ran";
    // Takes the clip from its direct parent while box stays on the stage, the reverse of the step
    // before.
    box->removeChild(moved);
    stage.tick();
    EXPECT_EQ(moved->currentFrame(), 4) << "off the stage again";
}

TEST_F(TimelineFixture, SceneLabelsAreLookedUpInsideTheirSceneWithSpacesIgnored) {
    SymbolDef d = Frames("Root", 40);
    // A scene runs from its first frame to the one before the next scene, and the last scene to
    // the end: frames 1 to 35 and 36 to 40.
    d.scenes = {{"Scene 1", 1}, {"Scene 2", 36}};
    d.labels = {{5, "BeginGame2"}, {7, "BeginGame"}, {36, "Ganaste"}};
    lib.define(d);
    ClipPtr root = place("Root");
    root->stop();
    EXPECT_EQ(root->currentScene(), "Scene 1");

    struct Row {
        const char* label;
        const char* scene;
        bool ok;
        int frame;
    };
    // A label is found just in the scene named, so "BeginGame" on frame 7 fails for Scene 2. An
    // empty scene name looks beyond the current scene: "Ganaste" on 36 is found from frame 1.
    const Row rows[] = {
        {"Ganaste", "Scene 2", true, 36},  {"Ganaste", "Scene2", true, 36},
        {"BeginGame", "Scene 1", true, 7}, {"BeginGame", "Scene 2", false, 0},
        {"Ganaste", "Scene 3", false, 0},  {"Ganaste", "", true, 36},
    };
    for (auto& r : rows) {
        // Back to frame 1 before each row, so that a failed jump can be told by the clip still
        // being there.
        root->gotoAndStop(1);
        EXPECT_EQ(root->gotoAndStop(std::string(r.label), r.scene), r.ok) << r.label << " in " << r.scene;
        EXPECT_EQ(root->currentFrame(), r.ok ? r.frame : 1) << r.label << " in " << r.scene;
    }
    // Frame 1 of a scene that starts at 36 is 36 + 1 - 1 = 36.
    ASSERT_TRUE(root->gotoAndStop(1, "Scene2"));
    EXPECT_EQ(root->currentFrame(), 36) << "frame numbers with a scene count from its start";
    EXPECT_EQ(root->currentScene(), "Scene 2");
    // Frame 6 would be 41, and the timeline ends at 40.
    EXPECT_FALSE(root->gotoAndStop(6, "Scene 2")) << "past the scene's last frame";
    EXPECT_EQ(root->labelsOfScene("Scene2").size(), 1u);
    EXPECT_TRUE(Clip::SameSceneName("Scene 2", "Scene2"));
    // Ignoring spaces must not turn into comparing the start of the name: "Scene2" begins
    // "Scene21" but is another scene.
    EXPECT_FALSE(Clip::SameSceneName("Scene 2", "Scene 21"));
}

TEST_F(TimelineFixture, SignalsGoToTheClipsOperationThenTheBindingThenTheGlobalHandler) {
    SymbolDef d = Frames("Ani", 3);
    d.actions[2] = {Act(ActionDef::Kind::Signal, 0, "FinishTask", "267")};
    d.actions[3] = {Act(ActionDef::Kind::Signal, 0, "Unbound", "a"), Act(ActionDef::Kind::Stop)};
    lib.define(d);
    lib.bindSignal("FinishTask", [&](Clip&, const std::string& arg) { log.push_back("bound " + arg); });
    // Hears the signals that neither an operation of the clip nor a binding took. It gets the
    // signal's name as well, since one handler serves them all.
    lib.setGlobalSignalHandler([&](Clip& c, const std::string& s, const std::string& arg) {
        log.push_back("global " + s + " " + arg + " from " + c.exportName());
    });
    ClipPtr withOp = lib.instantiate("Ani");
    // Registered on this one instance, so the other clip of the same symbol still uses the
    // binding.
    withOp->registerOp("FinishTask", [&](Clip&, const std::vector<Value>& args) {
        log.push_back("op " + args.at(0).asString());
        return Value();
    });
    ClipPtr plain = lib.instantiate("Ani");
    ClipPtr holder = Clip::create(ClipKind::Container);
    holder->addChild(withOp);
    holder->addChild(plain);
    stage.setRoot(holder);
    stage.tick();
    // Both clips reach frame 2 in one tick and give one entry each: the operation runs in place of
    // the binding, not in addition to it.
    EXPECT_EQ(log, (std::vector<std::string>{"op 267", "bound 267"}));
    log.clear();
    stage.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"global Unbound a from Ani", "global Unbound a from Ani"}));
    // The stop comes after a signal on the same frame, so passing the signal on must not cut the
    // frame's actions short.
    EXPECT_FALSE(plain->isPlaying());
}

TEST_F(TimelineFixture, KeysSetValuesPerFrameAndTweenLinearly) {
    lib.define(Frames("Ball", 1));
    SymbolDef d = Frames("Throw", 9);
    ChildDef ball = Child("mcBall", "Ball");
    // No key sets y, so this value must come through at every frame.
    ball.y = 7;
    KeyDef k1;
    k1.frame = 1;
    k1.x = 0;
    k1.alpha = 1;
    // A tween runs from the key that asks for it up to the next one, so this covers frames 1 to 5.
    // The key on frame 5 has no tween and holds its values until frame 9.
    k1.tween = true;
    KeyDef k5;
    k5.frame = 5;
    k5.x = 100;
    k5.alpha = 0.2;
    k5.visible = false;
    KeyDef k9;
    // Its x of 0 makes a wrong tween visible: if frame 5 tweened as well, x at frame 7 would be 50
    // rather than 100.
    k9.frame = 9;
    k9.x = 0;
    ball.keys = {k1, k5, k9};
    d.children = {ball};
    lib.define(d);
    ClipPtr t = place("Throw");
    struct Row {
        int frame;
        double x, alpha;
        bool visible;
    };
    // Frame 3 is halfway from 1 to 5, so x is 0 + 0.5 * 100 = 50 and alpha 1 + 0.5 * (0.2 - 1) =
    // 0.6. Visibility has no middle value: it stays true until the key on frame 5 changes it.
    const Row rows[] = {{1, 0, 1, true}, {3, 50, 0.6, true}, {5, 100, 0.2, false}, {7, 100, 0.2, false}};
    for (auto& r : rows) {
        t->gotoAndStop(r.frame);
        ClipPtr b = t->childByName("mcBall");
        EXPECT_DOUBLE_EQ(b->x(), r.x) << "frame " << r.frame;
        EXPECT_NEAR(b->alpha(), r.alpha, 1e-9) << "frame " << r.frame;
        EXPECT_EQ(b->visible(), r.visible) << "frame " << r.frame;
        EXPECT_EQ(b->y(), 7) << "unkeyed values stay as placed";
    }
}

}  // namespace
}  // namespace rt
