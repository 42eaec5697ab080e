/*
 * Steps the frame loop by hand and checks what each frame leaves in the global Engine: the load
 * steps, the delay countdown, the play counters, the halt and the autosave decision. The first two
 * tests call the enter and exit handlers themselves to see single frames. The others, except where
 * noted by their own set-up, go through StartPlaying, which initialises the engine and ticks until
 * the scripted start scene has begun the game, and then change Engine fields or tick further.
 */
#include "engine/FrameLoop.h"

#include <gtest/gtest.h>

#include "engine/EngineInit.h"
#include "engine/Flags.h"
#include "engine/FlowTestWorld.h"
#include "engine/Flows.h"
#include "world/BlockAdmin.h"

namespace {

// Counts autosave requests and answers a save or load with 0, so a test can tell how often
// CheckAutoSave really asked for a save.
struct FakeSaveMachine : ISaveMachine {
    int autosaves = 0;
    int SaveGame(const std::string&) override { return 0; }
    int LoadGame(const std::string&) override { return 0; }
    void RejectIncompatibleSave() override {}
    void RequestAutoSave() override { ++autosaves; }
};

struct FrameLoop : ::testing::Test, FlowTestGame {
    // Both pointers stay null until the scene script runs, so a test must call StartPlaying before
    // it uses them.
    Friend* start = nullptr;
    Friend* later = nullptr;

    // The start scene runs a start list that delays a list of its delay object.
    void SetUp() override {
        Script("CUARTO_TEST", [this](Scene&) {
            Item* s = AddItem(std::monostate{}, "STARTGAME", "S");
            Item* d = AddItem(std::monostate{}, "DELAY_CUARTO_TEST", "D");
            start = s->AddFriend("START");
            // The delay names its target by item and list: when it ends it launches INTRO on
            // DELAY_CUARTO_TEST, which is the list kept in later. Its value of 2 becomes 30
            // frames, so one unit is worth 15.
            Task* delay = start->AddTask("WAIT_A_BIT", "DELAY", "", std::string("2"), "START");
            delay->ItemName = "DELAY_CUARTO_TEST";
            delay->FriendToLunch = "INTRO";
            later = d->AddFriend("INTRO");
            later->AddTask("SAY", "ACTION", "ADD", std::string("INTRO_DONE"), "START");
        });
        Script("CUARTO_OTHER", [](Scene&) {});
    }
    void StartPlaying() {
        // Two ticks are enough for the game start to run. The assertion leaves only this helper,
        // so the trace is printed to explain what the calling test reports afterwards.
        EngineInit();
        Tick(2);
        ASSERT_EQ(host->startGames, 1) << LastTrace();
    }
};

TEST_F(FrameLoop, AnExitFrameWithoutItsEnterFrameDoesNothing) {
    EngineInit();
    OnExitFrame();
    EXPECT_EQ(Engine.LoadStepIndex, 1);
    OnEnterFrame();
    OnExitFrame();
    EXPECT_EQ(Engine.LoadStepIndex, 20);
    EXPECT_FALSE(Engine.ProcessingExitFrame);
}

TEST_F(FrameLoop, TheFirstFrameMakesTheDialogControllerOnTheDialogWindow) {
    host->root->set("DefaultItemFlag", true);
    EngineInit();
    EXPECT_FALSE(Engine.DialogAdmin);
    OnEnterFrame();
    OnExitFrame();
    ASSERT_TRUE(Engine.DialogAdmin);
    EXPECT_EQ(Engine.DialogAdmin->DialogWindowClip, host->root->childByName("mcDialogWindow").get());
    EXPECT_EQ(Engine.DialogAdmin->OptionFrame1, 3);
    EXPECT_EQ(Engine.DialogAdmin->OptionFrame2, 4);
    EXPECT_TRUE(Engine.DialogAdmin->AdjustPanelPosition()) << "the root's default item flag";
    // The address is kept to show that a second frame keeps the same controller instead of
    // building another.
    BlockAdmin* made = Engine.DialogAdmin.get();
    OnEnterFrame();
    OnExitFrame();
    EXPECT_EQ(Engine.DialogAdmin.get(), made) << "made once";
}

TEST_F(FrameLoop, ADelayOfTwoLaunchesThirtyFramesAfterItRan) {
    StartPlaying();
    ASSERT_EQ(Engine.curFlowFriend, start) << "the game start ran the start list";
    ASSERT_EQ(start->Tasks[0]->State, 3) << "the delay ran with the start list";
    EXPECT_EQ(Engine.TotalFramesDelay, 30);
    // Counting starts after the frame in which the delay itself ran, and the limit of 100 ends the
    // loop if the list is never launched.
    int frames = 0;
    while (!HasAction("INTRO_DONE") && frames < 100) {
        Tick();
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(Engine.curFlowFriend, later);
}

TEST_F(FrameLoop, PlayFramesAndTheScoreTimerCountWhilePlaying) {
    StartPlaying();
    const int play = Engine.NewVersion;
    const int score = Engine.NewVersion2;
    Tick(5);
    EXPECT_EQ(Engine.NewVersion, play + 5);
    EXPECT_EQ(Engine.NewVersion2, score + 5);
    Engine.ProcessScoreTimer = false;  // the skip-intro overlay shows
    Tick(3);
    EXPECT_EQ(Engine.NewVersion2, score + 5);
}

TEST_F(FrameLoop, AfterAHaltNoFrameWorkHappens) {
    StartPlaying();
    HaltEngine("test halt");
    const int play = Engine.NewVersion;
    // The delay needs 30 frames and only the start ticks came before the halt, so INTRO has not
    // run by itself and its first task is still in state 0 when Run is called.
    Tick(10);
    EXPECT_EQ(Engine.NewVersion, play);
    EXPECT_FALSE(MainFrameHandlersActive());
    EXPECT_TRUE(Engine.MouseDisabled && Engine.Blocks.WalkBlocked && Engine.Blocks.InventoryBlocked);
    ::Run(later);
    EXPECT_EQ(later->Tasks[0]->State, 0) << "no task starts once halted";
}

TEST_F(FrameLoop, ARootWithoutItsOptionsPanelHalts) {
    StartPlaying();
    host->root->removeChild(host->root->childByName("mcExit"));
    Tick();
    EXPECT_TRUE(Engine.GameOver);
    EXPECT_NE(LastTrace().find("mcExit"), std::string::npos) << LastTrace();
}

TEST_F(FrameLoop, TheAutosaveWaitsForWhatRuns) {
    FakeSaveMachine machine;
    SetSaveMachine(&machine);
    StartPlaying();
    Friend* side = Engine.Items[Engine.nItems]->AddFriend("SIDE");
    // Each row gives the seconds since the last save and what is running. The save is due at
    // exactly 720 s; a blocking flow holds it back up to and including 780 s, so 780.5 saves. A
    // free flow, the timer or an advertisement holds it back even at 5000 s.
    struct Row {
        const char* what;
        double seconds;
        bool mainFlow, freeFlow, timer, ad;
        bool saves;
    } rows[] = {
        {"before 720 s", 719, false, false, false, false, false},
        {"at 720 s", 720, false, false, false, false, true},
        {"a blocking flow until 780 s", 780, true, false, false, false, false},
        {"a blocking flow past 780 s", 780.5, true, false, false, false, true},
        {"a free flow", 5000, false, true, false, false, false},
        {"the on-screen timer", 5000, false, false, true, false, false},
        {"an advertisement", 5000, false, false, false, true, false},
    };
    for (const auto& r : rows) {
        // A save leaves AutoSavePending set, so both flags are put back before each row to keep
        // the rows independent.
        Engine.CanAutoSave = true;
        Engine.AutoSavePending = false;
        Engine.LastSaveTime = host->clock.nowMs() - r.seconds * 1000;
        Engine.curFlowFriend = r.mainFlow ? side : nullptr;
        Engine.nFreeFlows = r.freeFlow ? 1 : 0;
        Engine.TimerRunning = r.timer;
        Engine.AdOnScreen = r.ad;
        const int before = machine.autosaves;
        EXPECT_EQ(CheckAutoSave(), r.saves) << r.what;
        EXPECT_EQ(machine.autosaves - before, r.saves ? 1 : 0) << r.what;
        EXPECT_EQ(Engine.AutoSavePending, r.saves) << r.what;
    }
    Engine.curFlowFriend = nullptr;
    Engine.nFreeFlows = 0;
    Engine.AutoSaveOn = false;
    Engine.AutoSavePending = false;
    EXPECT_FALSE(CheckAutoSave()) << "the player's option is off";
    // The machine is a local of this test, so the engine must let go of it before it goes out of
    // scope.
    SetSaveMachine(nullptr);
}

}  // namespace
