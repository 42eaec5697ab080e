/*
 * Tests the CHECK_EVENT tasks, which wait for a flag, a countdown, a frame range or a position and
 * then launch another list of events. Apart from the first test, which starts its timer by hand, a
 * test adds its watchers, calls Ready, arms a watcher by adding its enable flag and steps frames
 * until the fired flag shows. Flags and the current scene are shared engine state, so a test
 * removes a fired flag itself before it looks for a second firing.
 */
#include "tasks/CheckEventTasks.h"

#include <gtest/gtest.h>

#include "engine/Flags.h"
#include "engine/Flows.h"
#include "engine/StartupLoad.h"
#include "world/DialogWorld.h"

namespace {

// Watchers of the speaker: each launches the speaker's list "FIRED" (which
// sets a flag and ends) and adds its fired flag.
struct Watchers : ::testing::Test, DialogWorld {
    rt::ClipPtr timer;
    Scene* other = nullptr;

    Watchers() {
        // The first room is kept in a local while MakeScene runs, and both scene and
        // Engine.curScene are then set back to it, so the speaker's room is the current one and
        // CUARTO_OTHER is merely at hand.
        Scene* room = scene;
        other = MakeScene("CUARTO_OTHER");
        scene = Engine.curScene = room;
        Friend* fired = speaker->AddFriend("FIRED");
        fired->AddTask("LAUNCHED", "ACTION", "ADD", std::string("LIST_RAN"), "START");
        timer = library.instantiate("Timer");
        host->root->addChild(timer);
        timer->setVisible(false);
    }

    Task* Watcher(const std::string& action, const std::string& enableFlag, const std::string& name = "W") {
        // The list is made on the first call and reused after that, so a second watcher follows
        // the first in the same list. The fired flag comes from the name: FIRST gives FIRST_FIRED.
        Friend* list = speaker->FindFriend("WATCHERS");
        if (!list) list = speaker->AddFriend("WATCHERS");
        Task* w = list->AddTask(name, "CHECK_EVENT", action, std::string(), "");
        w->Watch().EnableFlag = enableFlag;
        w->FriendToLunch = "FIRED";
        w->Watch().FiredFlag = name + "_FIRED";
        return w;
    }
    // Call it after the watchers and lists are added, since it links and collects what exists at
    // that moment.
    void Ready() {
        Link();
        Engine.TriggerScenes.resize(1);
        Engine.nTriggerScenes = 0;
        CollectTriggerScenes();
    }
    // Frames until the watcher has fired, at most limit (then limit + 1).
    int FramesToFire(const Task* w, int limit = 200) {
        // The count starts at 1, so a watcher that fires in the very first frame gives 1. A limit
        // of 1 therefore asks whether it fires at once: 1 is yes, 2 is no.
        for (int k = 1; k <= limit; ++k) {
            Frame();
            if (HasAction(w->Watch().FiredFlag)) return k;
        }
        return limit + 1;
    }
    std::string TimerShows() { return timer->childByName("txtTimer")->textField()->text(); }
};

TEST_F(Watchers, ACountdownReadsAsMinutesAndSeconds) {
    Task* w = Watcher("TIMER", "GO");
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{125, "02:05"}, {600, "10:00"}, {0, "00:00"}, {9, "00:09"}, {6000, "100:00"}};
    // Minutes are not held to two digits: 6000 seconds are 100 whole minutes and read 100:00,
    // while 125 gives 2 minutes and 5 seconds, each padded to 02:05.
    for (const Case& c : cases) {
        w->TimerCounter = c.seconds;
        EXPECT_EQ(w->TimerText(), c.text) << c.seconds;
    }
    w->Watch().mcTimer = timer.get();
    // The loop left TimerCounter at 6000, so 01:30 on the clip proves that StartTimer loads the
    // count from TimerSeconds, here 90, and writes the text at once.
    w->Watch().TimerSeconds = 90;
    w->StartTimer();
    EXPECT_TRUE(timer->visible());
    EXPECT_EQ(TimerShows(), "01:30");
    EXPECT_EQ(w->TimerState, "E");
    w->StopTimer();
    EXPECT_FALSE(timer->visible());
    EXPECT_EQ(w->TimerState, "S");
}

TEST_F(Watchers, ACountdownOfThreeSecondsFiresOnItsSeventyEighthPoll) {
    Task* w = Watcher("TIMER", "GO");
    w->Watch().TimerSeconds = 3;
    w->Watch().mcTimer = timer.get();
    Ready();
    AddAction("GO");
    EXPECT_FALSE(HasAction("GO")) << "the enable flag arms the watcher and is not recorded";
    EXPECT_EQ(FramesToFire(w), 78) << "26 polls a second, the arming frame's poll counted";
    EXPECT_FALSE(timer->visible());
    EXPECT_FALSE(w->Waiting);
    Frame();
    EXPECT_TRUE(HasAction("LIST_RAN")) << "its list starts once no blocking list runs";
}

TEST_F(Watchers, AFlagWatcherFiresOnceUntilItIsArmedAgain) {
    Task* first = Watcher("HAVE_ACTION", "ARM", "FIRST");
    first->Watch().RequiredFlag = "LEVER";
    Task* second = Watcher("HAVE_ACTION", "ARM", "SECOND");
    Ready();
    AddAction("ARM");
    EXPECT_TRUE(first->HasEnableAction);
    EXPECT_FALSE(second->HasEnableAction) << "only the first watcher of that flag is armed";
    Frames(10);
    EXPECT_FALSE(HasAction("FIRST_FIRED")) << "the lever's flag is not there yet";
    AddAction("LEVER");
    EXPECT_EQ(FramesToFire(first), 1);
    // LEVER stays set, so the condition still holds through the next 20 frames; only the watcher's
    // rest keeps the fired flag from coming back.
    RemoveAction("FIRST_FIRED");
    Frames(20);
    EXPECT_FALSE(HasAction("FIRST_FIRED")) << "a fired watcher rests";
    AddAction("ARM");
    Frame();
    EXPECT_TRUE(HasAction("FIRST_FIRED")) << "armed again it fires again";
}

TEST_F(Watchers, AWatcherOfItsOwnSceneWaitsWhileAnotherSceneIsCurrent) {
    Task* w = Watcher("HAVE_ACTION", "ARM");
    Ready();
    AddAction("ARM");
    // No RequiredFlag is set, so the condition holds as soon as it is tested; the current scene
    // alone keeps the watcher from firing.
    Engine.curScene = other;
    Frames(10);
    EXPECT_FALSE(HasAction("W_FIRED"));
    Engine.curScene = scene;
    EXPECT_EQ(FramesToFire(w), 1);
}

TEST_F(Watchers, FrameAndPositionTestsHoldInTheirRanges) {
    rt::Clip* arm = Part("mcArmR");  // six frames
    Task* frames = Watcher("MATCH_FRAME", "ARM_FRAMES", "FRAMES");
    frames->Watch().FrameClipPath = "mcCUARTO_TEST.mcSpeaker.mcArmR";
    frames->Watch().FrameFrom = 2;
    frames->Watch().FrameTo = 4;
    Task* inverted = Watcher("MATCH_FRAME", "ARM_INVERTED", "INVERTED");
    inverted->Watch().FrameClipPath = frames->Watch().FrameClipPath;
    inverted->Watch().FrameFrom = 2;
    inverted->Watch().FrameTo = 4;
    inverted->Watch().InvertFrameRange = true;
    Task* near = Watcher("X_VALUE", "ARM_NEAR", "NEAR");
    near->Watch().XValueClipPath = frames->Watch().FrameClipPath;
    near->Watch().XValueTarget = 300;
    Ready();
    struct Case {
        int frame;
        bool inside;
    } frameCases[] = {{1, false}, {2, true}, {4, true}, {5, false}, {6, false}};
    // Both ends belong to the range 2 to 4, and the inverted watcher must answer the opposite for
    // each frame: at frame 5 FRAMES stays quiet and INVERTED fires.
    for (const Case& c : frameCases) {
        for (Task* w : {frames, inverted}) {
            arm->gotoAndStop(c.frame);
            RemoveAction(w->Watch().FiredFlag);
            AddAction(w->Watch().EnableFlag);
            EXPECT_EQ(FramesToFire(w, 1) == 1, c.inside != w->Watch().InvertFrameRange)
                << w->ID << " frame " << c.frame;
            // A watcher that did not fire is still waiting; clearing the mark keeps it from firing
            // during a later case.
            w->Waiting = false;
        }
    }
    // The distance to 300 must stay below 50: 251 is 49 away and fires, 250 and 350 are exactly 50
    // away and do not.
    struct XCase {
        double x;
        bool fires;
    } xCases[] = {{250, false}, {251, true}, {300, true}, {349, true}, {350, false}};
    for (const XCase& c : xCases) {
        arm->setX(c.x);
        RemoveAction(near->Watch().FiredFlag);
        AddAction(near->Watch().EnableFlag);
        EXPECT_EQ(FramesToFire(near, 1) == 1, c.fires) << c.x;
        near->Waiting = false;
    }
}

TEST_F(Watchers, DisarmingCancelsItsOwnPendingLaunchOnly) {
    Task* w = Watcher("HAVE_ACTION", "ARM");
    w->Watch().DisableFlag = "DISARM";
    w->Watch().RequiredFlag = "NEVER";
    Task* countdown = Watcher("TIMER", "GO", "COUNTDOWN");
    countdown->Watch().DisableFlag = "STOP_COUNTDOWN";
    Friend* other = speaker->AddFriend("OTHER");
    other->AddTask("O", "DUMMY", "", std::string(), "START");
    Ready();

    // A countdown never started: only its marks and its enable flag go.
    countdown->State = Task::StateStarted;
    AddAction("STOP_COUNTDOWN");
    EXPECT_FALSE(HasAction("STOP_COUNTDOWN"));
    EXPECT_EQ(countdown->State, Task::StateStarted) << "the task does not finish";

    AddAction("ARM");
    Frame();
    ASSERT_TRUE(w->Waiting);
    // The pending launch is set by hand to the list this watcher names in FriendToLunch, since its
    // required flag NEVER keeps it from launching anything itself.
    Engine.FriendToLunch = speaker->FindFriend("FIRED");
    AddAction("DISARM");
    EXPECT_FALSE(w->Waiting);
    EXPECT_EQ(Engine.FriendToLunch, nullptr) << "its own launch is cancelled";

    AddAction("ARM");
    Frame();
    Engine.FriendToLunch = other;
    AddAction("DISARM");
    EXPECT_EQ(Engine.FriendToLunch, other) << "another list's launch stays";
}

TEST_F(Watchers, APauseFlagHoldsTheCountdownAndArmingAgainResumesIt) {
    Task* w = Watcher("TIMER", "GO");
    w->Watch().TimerSeconds = 10;
    w->Watch().PauseFlag = "HOLD";
    Ready();
    AddAction("GO");
    // 52 polls at 26 a second take two seconds off the ten, which leaves 8.
    Frames(26 * 2);
    EXPECT_EQ(w->TimerCounter, 8);
    AddAction("HOLD");
    Frame();
    EXPECT_FALSE(HasAction("HOLD")) << "the pause flag is taken";
    EXPECT_EQ(w->TimerState, "P");
    // 100 polls would take more than three seconds off a running countdown, so an unchanged 8
    // shows that it stands still.
    Frames(100);
    EXPECT_EQ(w->TimerCounter, 8);
    AddAction("GO");
    Frame();
    EXPECT_EQ(w->TimerState, "E");
    EXPECT_EQ(w->TimerCounter, 8) << "a paused countdown goes on where it stood";
}

TEST_F(Watchers, AWatcherRestsWhileAListOfItsSkipListRuns) {
    Task* w = Watcher("HAVE_ACTION", "ARM");
    // The names are items whose running lists hold the watcher back. BUSY belongs to the hero, the
    // second name, so a match on the first name alone would not be enough.
    w->Watch().SkipDuringItems = "SPEAKER;HERO";
    Friend* busy = hero->AddFriend("BUSY");
    busy->AddTask("WAIT", "WAIT_FOR_ACTION", "", std::string("NEVER"), "START");
    Ready();
    ::Run(busy);
    AddAction("ARM");
    Frames(5);
    EXPECT_FALSE(HasAction("W_FIRED")) << "not tested while the hero's list runs";
    EndFlow(busy);
    EXPECT_EQ(FramesToFire(w), 1);
}

TEST_F(Watchers, AWatcherOfDelaysIsTestedWhenNoListRunsOrOneOfItsDelaysRuns) {
    Task* w = Watcher("HAVE_ACTION", "ARM");
    w->Watch().CheckOnlyInDelays = true;
    w->Watch().CheckDelayNames = "DELAY_ONE;DELAY_TWO";
    auto blocking = [this](const std::string& name) {
        Friend* list = hero->AddFriend(name);
        list->AddTask("WAIT", "WAIT_FOR_ACTION", "", std::string("NEVER"), "START");
        return list;
    };
    Friend* busy = blocking("BUSY");
    Friend* delay = blocking("DELAY_TWO");
    Ready();

    ::Run(busy);
    AddAction("ARM");
    Frames(5);
    EXPECT_FALSE(HasAction("W_FIRED")) << "not tested while another list runs";
    EndFlow(busy);
    EXPECT_EQ(FramesToFire(w), 1) << "tested once no list runs";

    // The earlier firing left its flag set, which would let FramesToFire report success at once.
    RemoveAction("W_FIRED");
    ::Run(delay);
    AddAction("ARM");
    EXPECT_EQ(FramesToFire(w, 5), 1) << "tested while one of its delays runs";
    EndFlow(delay);
}

}  // namespace
