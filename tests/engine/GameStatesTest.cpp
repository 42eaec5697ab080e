/*
 * Follows pausing and resuming tick by tick, in play and on the title, together with the save made
 * during a pause, the tester buttons and the hint button. In play a request is taken up by the
 * next tick, and PauseStepState then climbs one step per tick to 3, where the pause is settled; a
 * further request resumes in one tick. The fixtures build on each other: Pause starts a game with
 * one playing and one stopped clip, and HintPause adds the button and its windows.
 */
#include "engine/GameStates.h"

#include <gtest/gtest.h>

#include "config/MainConfig.h"
#include "engine/AmbientMusic.h"
#include "engine/EngineInit.h"
#include "engine/FlowTestWorld.h"
#include "engine/Flows.h"
#include "engine/HintTable.h"
#include "runtime/Library.h"
#include "runtime/SymbolDef.h"

namespace {

// Notes the player name and marks the save as under way but already at its last state, so the
// autosave test sees play resume one tick after the request.
struct RecordingSaves : ISaveRequests {
    std::vector<std::string> saves;
    int discards = 0;
    void StartSave(const std::string& player) override {
        saves.push_back(player);
        Engine.SavingGame = true;
        Engine.SavingState = Engine.SavingStateEnd;  // done at the next save step
    }
    void DiscardSavedGame() override { ++discards; }
};

// A game in play with a playing ten-frame clip and a stopped one in its
// scene, the game loader on the root and the pause panel hidden.
struct Pause : ::testing::Test, FlowTestGame {
    rt::Library library;
    rt::ClipPtr spinner;
    rt::ClipPtr still;
    RecordingSaves saves;

    void SetUp() override {
        rt::SymbolDef def;
        def.name = "Spinner";
        def.frames = 10;
        library.define(def);
        host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcGameLoader"));
        Script("CUARTO_TEST", [](Scene&) {
            AddItem(std::monostate{}, "STARTGAME", "S");
            AddItem(std::monostate{}, "DELAY_CUARTO_TEST", "D");
        });
        Script("CUARTO_OTHER", [](Scene&) {});
        SetSaveRequests(&saves);
        EngineInit();
        Tick(2);
        // A fatal failure here makes the test framework skip the test body, which could not work
        // without a running game. The scene clip is fetched below only once play has begun.
        ASSERT_EQ(Engine.GameState, Engine.GameStatePlaying) << LastTrace();
        rt::Clip* scene = host->SceneClip("CUARTO_TEST");
        spinner = scene->addChild(library.instantiate("Spinner"));
        still = scene->addChild(library.instantiate("Spinner"));
        spinner->gotoAndPlay(1);
        still->gotoAndStop(4);
        // A normal rate of 25 is easy to tell from the rate of 1 that a settled pause uses.
        host->stage.setFrameRate(25);
    }
    // The save requests object is a member of the fixture, so the engine must drop its pointer
    // before the fixture is destroyed.
    void TearDown() override { SetSaveRequests(nullptr); }

    rt::Clip* Panel() { return host->root->childByName("mcExit").get(); }
    double Rate() { return host->stage.frameRate(); }
};

TEST_F(Pause, APauseSettlesInThreeFramesAtOneFramePerSecondAndResumesWhereTheClipsStood) {
    Tick(2);
    // If the spinner stands on frame 3 here, the tick that takes up the request enters frame 4.
    // The clip is then frozen on 4, and the first full tick after the resume shows 5.
    const int shownAtPause = spinner->currentFrame() + 1;  // the frame entered with the request's frame
    RequestPause();
    Tick();
    EXPECT_EQ(Engine.GameState, Engine.GameStatePaused);
    EXPECT_TRUE(Panel()->visible());
    EXPECT_FALSE(Panel()->mouseEnabled()) << "the panel takes no taps until it has settled";
    EXPECT_EQ(Rate(), 25);
    // The steps still run at the normal rate, and only the last one drops it to 1. Dropping it
    // sooner would stretch the remaining steps to a second each.
    Tick();
    EXPECT_EQ(Engine.PauseStepState, 1);
    Tick();
    EXPECT_EQ(Engine.PauseStepState, 2);
    EXPECT_FALSE(spinner->isPlaying()) << "the playing clip was found and stopped";
    EXPECT_EQ(spinner->currentFrame(), shownAtPause)
        << "sent back to the frame it showed when the pause began";
    EXPECT_EQ(Engine.nPausedClips, 1) << "the stopped clip is not listed";
    Tick();
    EXPECT_EQ(Engine.PauseStepState, 3);
    EXPECT_EQ(Rate(), 1);
    EXPECT_TRUE(Panel()->mouseEnabled());
    Tick(5);
    EXPECT_EQ(spinner->currentFrame(), shownAtPause) << "frozen while settled";

    RequestPause();
    Tick();
    EXPECT_EQ(Engine.GameState, Engine.GameStatePlaying);
    EXPECT_FALSE(Panel()->visible());
    EXPECT_EQ(Rate(), 25);
    EXPECT_TRUE(spinner->isPlaying());
    EXPECT_FALSE(still->isPlaying());
    EXPECT_EQ(still->currentFrame(), 4);
    Tick();
    EXPECT_EQ(spinner->currentFrame(), shownAtPause + 1) << "plays on from the frame where it was frozen";
}

TEST_F(Pause, RepeatedCyclesFreezeAndThawTheSameWay) {
    // The spinner starts on frame 1 and moves on four frames from one freeze to the next, so it
    // freezes on 2, 6 and 10. The last cycle thus also covers the wrap to frame 1, which the
    // remainder in the check below allows for.
    for (int cycle = 0; cycle < 3; ++cycle) {
        RequestPause();
        Tick(4);
        ASSERT_EQ(Engine.PauseStepState, 3) << "cycle " << cycle;
        const int frozen = spinner->currentFrame();
        EXPECT_EQ(Engine.nPausedClips, 1) << "cycle " << cycle << ": the list starts afresh";
        RequestPause();
        Tick();
        EXPECT_EQ(spinner->currentFrame(), frozen) << "cycle " << cycle << ": thawed at the end of the frame";
        Tick();
        EXPECT_EQ(spinner->currentFrame(), frozen % 10 + 1) << "cycle " << cycle;
        Tick(2);
    }
}

TEST_F(Pause, ARequestDuringTheTransitionIsIgnored) {
    RequestPause();
    Tick();
    ASSERT_TRUE(Engine.PausingToMenu);
    // A request made now is dropped, not queued. Were it kept, it would resume the game as soon as
    // the pause had settled.
    RequestPause();
    EXPECT_FALSE(Engine.PauseRequested);
    Tick(3);
    EXPECT_EQ(Engine.GameState, Engine.GameStatePaused);
    EXPECT_EQ(Engine.PauseStepState, 3);
}

TEST_F(Pause, TheVolumeIsMutedWhilePausedAndComesBack) {
    RequestPause();
    Tick();
    EXPECT_EQ(MasterVolume(), 0);
    // The volume in force before the pause is kept here, since the muted value of 0 could not tell
    // the resume what to go back to.
    EXPECT_EQ(Engine.VolumeBeforePause, 1);
    Tick(3);
    RequestPause();
    Tick();
    EXPECT_EQ(MasterVolume(), 1);
}

TEST_F(Pause, AnAutosaveShowsOnlyTheSavingNoticeSavesOnTheSecondPausedFrameAndResumes) {
    // With an autosave pending, step 3 arms the save instead of settling the pause, so the rate
    // does not fall to 1.
    Engine.AutoSavePending = true;
    RequestPause();
    Tick(3);  // paused, state 1, state 2
    EXPECT_TRUE(saves.saves.empty());
    Tick();  // state 3: save-on-pause armed
    ASSERT_TRUE(Engine.SaveOnPausePending);
    EXPECT_NE(Rate(), 1) << "no settled panel while saving";
    Tick();  // counts the frame on which the notice is drawn
    EXPECT_TRUE(saves.saves.empty());
    Tick();
    ASSERT_EQ(saves.saves, std::vector<std::string>{"Player1"});
    // RecordingSaves does not touch this flag, so the test clears it itself before the tick that
    // ends the save.
    Engine.AutoSavePending = false;
    Tick();  // the save step ends the save and play resumes
    EXPECT_EQ(Engine.GameState, Engine.GameStatePlaying);
    EXPECT_FALSE(Panel()->visible());
    EXPECT_FALSE(Engine.SaveOnPausePending);
}

TEST_F(Pause, ASaveEndingInTheBackgroundBringsThePanelBack) {
    RequestPause();
    Tick(4);
    // Arms the save by hand on a pause that has already settled, with no frames counted yet. As
    // with the autosave, the first tick counts a frame and the second starts the save.
    Engine.SaveOnPauseFrames = 0;
    Engine.SaveOnPausePending = true;
    Tick(2);
    ASSERT_EQ(saves.saves.size(), 1u);
    // With the application inactive, the end of the save must not start play again; the game stays
    // paused, with the panel shown and the rate at 1.
    Engine.AppActive = false;
    Tick();
    EXPECT_EQ(Engine.GameState, Engine.GameStatePaused);
    EXPECT_TRUE(Panel()->visible());
    EXPECT_EQ(Rate(), 1);
}

TEST_F(Pause, TheTesterContinueButtonDoesNothingWhileThePanelShows) {
    RequestPause();
    Tick(4);
    OnTesterPauseButton();
    EXPECT_EQ(Engine.GameState, Engine.GameStatePaused);
    RequestPause();
    Tick();
    // The tester button works at once, without a tick: one press pauses and the next resumes. It
    // is ignored only while the panel is up, as the first half of the test shows.
    OnTesterPauseButton();  // pause without the panel
    EXPECT_EQ(Engine.GameState, Engine.GameStatePaused);
    EXPECT_FALSE(Panel()->visible());
    OnTesterPauseButton();
    EXPECT_EQ(Engine.GameState, Engine.GameStatePlaying);
}

TEST_F(Pause, ATestBuildResumesAtTheChosenRateWithItsPauseButton) {
    host->testVersion = true;
    // The border clip decides the rate after the resume: the one ending in 5 gives 5, although the
    // stage ran at 25 before the pause.
    for (const char* n : {"mcFastTestingBorder5", "btnPauseGame", "btnContinueGame"})
        host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, n));
    RootChild("btnPauseGame")->setVisible(false);  // left so by a pause without the panel
    RequestPause();
    Tick(4);
    EXPECT_EQ(Rate(), 1);
    RequestPause();
    Tick();
    ASSERT_EQ(Engine.GameState, Engine.GameStatePlaying);
    EXPECT_EQ(Rate(), 5) << "the visible border's rate";
    EXPECT_TRUE(RootChild("btnPauseGame")->visible());
    EXPECT_FALSE(RootChild("btnContinueGame")->visible());
}

TEST_F(Pause, TheHintButtonActsOnItsFirstFrameAndTwentyFramesIntoABlockingList) {
    rt::SymbolDef def;
    def.name = "HintButton";
    def.frames = 2;
    def.shapes.push_back(rt::ShapeDef{});
    library.define(def);
    rt::ClipPtr hint = library.instantiate("HintButton");
    hint->setName("mcHintButton");
    host->root->addChild(hint);
    Friend list("BLOCKING");
    list.StartFrame = Engine.NewVersion;
    Engine.curFlowFriend = &list;
    // Both conditions must hold: the button on its first frame and at least 20 play frames since
    // the blocking list started. So 19 frames are too few, and 30 do not help while the button
    // stands on frame 2.
    struct Case {
        int frame;
        int playedFrames;
        bool opens;
    } cases[] = {{1, 19, false}, {2, 30, false}, {1, 20, true}};
    for (const Case& c : cases) {
        hint->gotoAndStop(c.frame);
        // The frame counter is set directly instead of ticking, which lets each case name the
        // exact age of the list. StartFrame is optional and was filled above, so it can be read
        // here.
        Engine.NewVersion = *list.StartFrame + c.playedFrames;
        Engine.HintPauseMode = false;
        OnHintButton();
        EXPECT_EQ(Engine.HintPauseMode, c.opens)
            << "frame " << c.frame << ", " << c.playedFrames << " frames";
    }
    // The list lives on this test's stack, so the engine must not point at it after the test.
    Engine.curFlowFriend = nullptr;
}

// Before play the title-time machine pauses in two frames and resumes in one.
struct TitlePause : ::testing::Test, FlowTestWorld {
    void SetUp() override {
        AddSecondFrameHandlers();
        host->stage.setFrameRate(25);
    }
    rt::Clip* Panel() { return host->root->childByName("mcExit").get(); }
};

TEST_F(TitlePause, TheTitleKeyOpensThePanelThenDropsTheRateAndClosesItInOneFrame) {
    RequestPause();
    host->stage.tick();
    EXPECT_TRUE(Panel()->visible());
    EXPECT_EQ(host->stage.frameRate(), 25);
    host->stage.tick();
    EXPECT_EQ(host->stage.frameRate(), 1);
    EXPECT_FALSE(Engine.PauseRequested);
    // Closing needs the normal rate straight away; at one frame per second the tick that hides the
    // panel could be up to a second off.
    RequestPause();
    EXPECT_EQ(host->stage.frameRate(), 25) << "the request over the open panel raises the rate at once";
    host->stage.tick();
    EXPECT_FALSE(Panel()->visible());
    EXPECT_FALSE(Engine.PauseRequested);
}

TEST_F(TitlePause, ADeactivationOnTheTitleIsRepeatedUntilTaken) {
    Engine.PauseOnDeactivatePending = true;
    // While a transition runs, a pause request would be ignored, so CheckResume keeps the
    // deactivation pending. Once the transition is over, the next call turns it into an ordinary
    // request and clears the mark.
    Engine.PausingToMenu = true;  // a transition is under way
    CheckResume();
    EXPECT_TRUE(Engine.PauseOnDeactivatePending);
    Engine.PausingToMenu = false;
    CheckResume();
    EXPECT_FALSE(Engine.PauseOnDeactivatePending);
    EXPECT_TRUE(Engine.PauseRequested);
}

}  // namespace

namespace {

// The hint button on the root with the two hint windows; the pointer rests
// on the button.
struct HintPause : Pause {
    rt::ClipPtr hint, offer, view;
    void SetUp() override {
        // The base set-up comes first because the steps below need its library and a game already
        // in play.
        Pause::SetUp();
        rt::SymbolDef def;
        def.name = "Round";
        def.frames = 2;
        rt::ShapeDef shape;
        // The button is 40 wide and placed at x 700, so it covers 700 to 740. The pointer at 720,
        // 20 lies on it, and the one at 600 in the last test lies beside it.
        shape.w = 40;
        shape.h = 40;
        shape.fill = rt::Color{};
        def.shapes.push_back(shape);
        library.define(def);
        hint = library.instantiate("Round");
        hint->setName("mcHintButton");
        hint->setX(700);
        host->root->addChild(hint);
        offer = host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcIntroHint"));
        view = host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcViewHint"));
        offer->setVisible(false);
        view->setVisible(false);
        RegisterHints();
        host->stage.dispatchPointer(rt::PointerEventType::Move, 720, 20);
    }
    void TearDown() override {
        // A test changes the free hints switch, which is shared configuration, so it is restored
        // here for the tests that follow. The base tear-down must be called by hand because this
        // one overrides it.
        ResetMainConfig();
        Pause::TearDown();
    }
};

TEST_F(HintPause, WithFreeHintsTheHintShowsAtOnceOtherwiseTheOfferShows) {
    for (bool free : {false, true}) {
        Switches().FreeHints = free;
        // Wiping the shown marks lets both passes start with a hint that has not been seen, so the
        // switch alone decides which window opens.
        Engine.HintsShown.assign(1, 0);
        OnHintButton();

        ASSERT_EQ(Engine.GameState, Engine.GameStatePaused) << "free " << free;
        EXPECT_EQ(Engine.CurrentHint, 1);
        EXPECT_EQ(view->visible(), free) << "free " << free;
        EXPECT_EQ(offer->visible(), !free) << "free " << free;
        EXPECT_FALSE(hint->visible()) << "hidden during the pause";
        // The button pauses the game at once, without waiting for a tick, so three ticks are
        // enough to settle the pause. A resume request made earlier would be ignored.
        Tick(3);
        RequestPause();
        Tick();
        ASSERT_EQ(Engine.GameState, Engine.GameStatePlaying);
        EXPECT_TRUE(hint->visible()) << "back as it was before the pause";
        EXPECT_FALSE(view->visible());
        EXPECT_FALSE(offer->visible());
        Tick(2);
    }
}

TEST_F(HintPause, ATapBesideTheButtonOpensNothing) {
    host->stage.dispatchPointer(rt::PointerEventType::Move, 600, 20);
    OnHintButton();
    EXPECT_EQ(Engine.GameState, Engine.GameStatePlaying);
    Engine.AdOnScreen = true;
    host->stage.dispatchPointer(rt::PointerEventType::Move, 720, 20);
    OnHintButton();
    EXPECT_EQ(Engine.GameState, Engine.GameStatePlaying) << "nothing while an advertisement shows";
}

}  // namespace
