/*
 * Steps the start-up tick by tick, from the root's first frame through the preloader to the title
 * on frame 5 or, with a direct start, to the game on frame 7. Whatever steers the run (the load
 * sizes, the Ads.Create hook, DirectStart) is set before Start, and Ticks then moves the frames
 * on. The outcome is read from the root, from Main::State and from Engine, so the exact number of
 * ticks is part of what a test asserts.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/TestMode.h"

namespace {
using MainStartUpTest = AppFixture;

// The stage gets 12 before Start so that the two rates can be told apart afterwards: 12 is kept in
// AuthoredFrameRate while the stage itself runs at 25.
TEST_F(MainStartUpTest, StageRunsAtTwentyFiveWhateverWasAuthored) {
    stage.setFrameRate(12);
    Start();
    EXPECT_DOUBLE_EQ(stage.frameRate(), 25);
    EXPECT_DOUBLE_EQ(Main::State().AuthoredFrameRate, 12);
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_FALSE(root->isPlaying());
}

TEST_F(MainStartUpTest, PreloaderLinksTheGlobalsOnItsSecondFrameOnce) {
    Start();
    // Placed: the preloader is on its first frame, so the first frame's StartUp waits.
    EXPECT_FALSE(Main::GlobalsLinked());
    EXPECT_FALSE(Engine.TouchMode) << "the engine's start-up has not run";
    EXPECT_EQ(root->get("VersionText").asString(), "VERSION_RELEASE:1.1.45");
    Ticks(1);  // preloader frame 2
    EXPECT_TRUE(Main::GlobalsLinked());
    EXPECT_TRUE(Engine.TouchMode) << "the engine's start-up ran";
    EXPECT_TRUE(Engine.NativeApp) << "the application's listeners are on";
    EXPECT_EQ(root->get("VersionText").asString(), "1.1.45");
    // Both flags are cleared by hand so that a second run of the chain would show by setting them
    // again. The extra StartUp call and the tick after it give it the chance to run.
    Engine.TouchMode = Engine.NativeApp = false;
    Main::StartUp();
    Ticks(1);
    EXPECT_FALSE(Engine.TouchMode || Engine.NativeApp) << "the chain runs once per run";
}

TEST_F(MainStartUpTest, DesktopAdvertisingReleasesTheRootOnceLoaded) {
    Start();
    Ticks(1);  // chain
    EXPECT_TRUE(Main::State().ConsentFinished);
    EXPECT_TRUE(Main::State().StartAdsDone);
    EXPECT_TRUE(Child("mcPreloader")->visible()) << "shown again after the engine's start-up hid it";
    EXPECT_EQ(root->currentFrame(), 1);
    Ticks(1);  // preloader frame 1 counts: 100 %
    // The fallback of -1 tells a percentage that was never set from one that stands at 0.
    EXPECT_EQ(Main::State().LoadPercent.value_or(-1), 100);
    EXPECT_FALSE(Child("mcPreloader")->descendant("mcLoader.txtPorcentaje")->visible());
    Ticks(1);  // preloader frame 2 releases
    // The title is already reached six ticks after Start, as the play button's test shows. This
    // makes seven, so the root is also seen to stay on frame 5.
    Ticks(4);  // frames 2, 3, 4 -> title
    EXPECT_EQ(root->currentFrame(), 5);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(Engine.PreRollAdDone);
    // The steps on the way: the listeners, the engine's start-up, the
    // storage and the settings.
    EXPECT_TRUE(Engine.NativeApp && Engine.TouchMode);
    EXPECT_FALSE(Engine.GameFolder.empty()) << "the storage";
    EXPECT_TRUE(Engine.CanAutoSave) << "the saved-game probe and the settings";
}

TEST_F(MainStartUpTest, PreloaderWaitsForTheConsentStep) {
    // The empty hook leaves ConsentFinished unset. The load still reaches 100, which shows that a
    // full load alone does not release the root; the test then sets the flag itself.
    Main::State().Ads.Create = [] {};  // a provider whose consent form is still open
    Start();
    Ticks(40);
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_EQ(Main::State().LoadPercent.value_or(-1), 100);
    Main::State().ConsentFinished = true;
    // Two ticks take the preloader through both of its frames once, so it meets its releasing
    // frame whichever of the two it was on.
    Ticks(2);
    EXPECT_GT(root->currentFrame(), 1);
}

TEST_F(MainStartUpTest, WithoutAdvertisingTheRootLeavesFrameOneAtOnce) {
    // Only 10 of 100 is loaded, so a root that waited for the load would still be on frame 1 at
    // the end. Switching AdsEnabled off in the hook is what lets it go on early.
    loaded = 10;
    total = 100;
    Main::State().Ads.Create = [] { Main::State().AdsEnabled = false; };
    Start();
    Ticks(1);  // chain; the engine's resume lets the root play on
    EXPECT_TRUE(root->isPlaying());
    Ticks(1);
    EXPECT_EQ(root->currentFrame(), 2);
    EXPECT_LT(Main::State().LoadPercent.value_or(0), 100);
}

TEST_F(MainStartUpTest, UnknownLoadSizeCountsSlowlyAndStopsShortOfFull) {
    // With a total of 0 there is no share to work out, so the percentage creeps up with the passes
    // of the preloader's first frame instead: 100 ticks over two frames are 50 passes and show 1
    // %.
    loaded = 0;
    total = 0;
    Start();
    Ticks(1);    // chain on the second frame
    Ticks(100);  // 50 passes of the first frame
    EXPECT_EQ(Main::State().LoadPercent.value_or(-1), 1);
    auto text = Child("mcPreloader")->descendant("mcLoader.txtPorcentaje");
    ASSERT_TRUE(text && text->textField());
    EXPECT_EQ(text->textField()->text(), "1 %");
    // Set by hand because 50 passes gave only 1 percent. The next 200 ticks are 100 more passes,
    // and the value has to stay at 99 through all of them.
    Main::State().LoadPercent = 99;
    Ticks(200);
    EXPECT_EQ(Main::State().LoadPercent.value_or(-1), 99) << "capped until the load-complete event";
    EXPECT_EQ(root->currentFrame(), 1);
    ASSERT_TRUE(loadComplete);
    loadComplete();
    Ticks(6);
    EXPECT_EQ(root->currentFrame(), 5);
}

TEST_F(MainStartUpTest, DirectStartGoesToTheGameWithoutTheTitle) {
    FrameConfig().DirectStart = true;
    Start();
    // Eight ticks carry the root past the title's frame 5 without stopping there, on to frame 7,
    // where it halts.
    Ticks(8);
    EXPECT_EQ(root->currentFrame(), 7);
    EXPECT_EQ(root->currentLabel(), "BeginGame");
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(EngineInitRan());
    EXPECT_FALSE(Engine.EngineFieldNames.empty()) << "the saved field names are set";
    EXPECT_TRUE(Engine.UseTerrainMaps);
    EXPECT_FALSE(Engine.SkipWalkGrids);
    EXPECT_FALSE(Child("mcXFiles")->visible());
    EXPECT_EQ(Engine.LoadingClip, Child("mcStageLoader").get());
}

TEST_F(MainStartUpTest, GameFrameRunsItsStepsInOrder) {
    FrameConfig().DirectStart = true;
    // Switched on before Start so that finding it off at the end shows that the start-up itself
    // turned it off.
    TestMode::SetTestModeActive(true);
    Start();
    Ticks(8);
    // The frame set-up, the hint table, the engine's set-up and the saved
    // field names, with the test view off.
    EXPECT_EQ(Engine.LoadingClip, Child("mcStageLoader").get());
    EXPECT_GT(Engine.nHints, 0);
    EXPECT_TRUE(EngineInitRan());
    EXPECT_FALSE(Engine.EngineFieldNames.empty());
    EXPECT_FALSE(TestMode::TestModeActive());
}

TEST_F(MainStartUpTest, EndFrameShowsTheEndScreen) {
    Start();
    Ticks(7);
    // The score has to be set before the jump. No tick follows gotoAndStop, so the text is filled
    // in while the end frame is being entered.
    Engine.Puntaje = 12;
    root->gotoAndStop("Ganaste", "Scene 2");
    rt::ClipPtr score = Child("txtScore");
    ASSERT_TRUE(score && score->textField());
    EXPECT_EQ(score->textField()->text(), "12") << "the end screen shows the score";
}
}  // namespace

namespace {
// Without a saved game the play button begins a new game.
TEST_F(MainStartUpTest, TitlePlayButtonTakesTheTapOnlyWhereItShows) {
    RegisterStatesControls();  // the title's handlers, as the game's start-up gives them
    rt::ClipPtr button = rt::Clip::create(rt::ClipKind::MovieClip, "btnMainJugar");
    button->graphics().beginFill(0xFFFFFF);
    // The filled area, 100 by 40 from the clip's origin, is what a tap can hit. The point 20,20
    // lies inside it and 400,300 outside, so the three taps are a miss, a hit on the hidden button
    // and a hit on the visible one.
    button->graphics().drawRect(0, 0, 100, 40);
    button->graphics().endFill();
    Start();
    Ticks(6);
    ASSERT_EQ(root->currentFrame(), 5);
    Child("mcPresentation")->addChild(button);
    stage.dispatchPointer(rt::PointerEventType::Down, 400, 300);  // nothing there
    stage.dispatchPointer(rt::PointerEventType::Up, 400, 300);
    EXPECT_FALSE(Engine.NewGameStarted);
    button->setVisible(false);
    stage.dispatchPointer(rt::PointerEventType::Down, 20, 20);
    stage.dispatchPointer(rt::PointerEventType::Up, 20, 20);
    EXPECT_FALSE(Engine.NewGameStarted) << "a hidden button takes no tap";
    button->setVisible(true);
    stage.dispatchPointer(rt::PointerEventType::Down, 20, 20);
    stage.dispatchPointer(rt::PointerEventType::Up, 20, 20);
    EXPECT_TRUE(Engine.NewGameStarted);
}
}  // namespace
