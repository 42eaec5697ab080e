/*
 * Drives the options panel, the pause and the end of the game inside a playing world that is
 * stepped frame by frame. SetUp builds that world around the authored panel clip; a test then
 * changes Engine fields, taps panel parts through the stage or calls the application's handlers,
 * and reads back clips, Engine flags and the number of saves. Settle has to come before TapPart,
 * because a tap needs a visible part and the panel starts hidden.
 */
#include "screens/OptionsPanel.h"

#include <gtest/gtest.h>

#include "app/Lifecycle.h"
#include "engine/AmbientMusic.h"
#include "engine/BeginFinish.h"
#include "engine/EngineInit.h"
#include "engine/FlowTestWorld.h"
#include "engine/GameStates.h"
#include "runtime/Assets.h"
#include "runtime/Library.h"
#include "runtime/SymbolDef.h"
#include "save/SettingsFiles.h"
#include "screens/EndScreen.h"
#include "screens/PointerDispatcher.h"

namespace {

// Counts the requests and writes nothing. SavingState jumps straight to its end value, so a save
// has no steps of its own to wait for, while SavingGame stays true until other code clears it.
struct RecordingSaves : ISaveRequests {
    int saves = 0;
    void StartSave(const std::string&) override {
        ++saves;
        Engine.SavingGame = true;
        Engine.SavingState = Engine.SavingStateEnd;
    }
    void DiscardSavedGame() override {}
};

// A game in play whose options panel is the authored one.
struct InGame : ::testing::Test, FlowTestGame {
    rt::Library library;
    RecordingSaves saves;
    rt::ClipPtr panel;

    void SetUp() override {
        rt::AssetSet set = rt::LoadAssetFile(std::string(THIMBRAL_ASSET_DIR) + "/screens.json");
        for (auto& [name, def] : set.symbols) library.define(def);
        // The root stands on its game frame, as in play.
        rt::SymbolDef timeline;
        timeline.name = "GameRoot";
        // The timeline needs at least the seven frames that gotoAndStop(7) asks for.
        timeline.frames = 7;
        library.define(timeline);
        rt::ClipPtr gameRoot = library.instantiate("GameRoot");
        gameRoot->gotoAndStop(7);
        while (host->root->numChildren() > 0) gameRoot->addChild(host->root->childAt(0));
        // The old root is empty by now: addChild takes a child away from its former parent, which
        // is what ends the loop above. Host and stage each keep a root, so both must be given the
        // new one.
        host->root = gameRoot;
        host->stage.setRoot(gameRoot);
        // The authored panel takes over the name mcExit, so the plain clip goes first and a lookup
        // by name finds just one.
        host->root->removeChild(host->root->childByName("mcExit"));
        panel = library.instantiate("mcExitMovie");
        panel->setName("mcExit");
        panel->setVisible(false);
        host->root->addChild(panel);
        for (const char* n : {"mcGameLoader", "mcSetupGame"})
            host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, n));
        Script("CUARTO_TEST", [](Scene&) {
            AddItem(std::monostate{}, "STARTGAME", "S");
            AddItem(std::monostate{}, "DELAY_CUARTO_TEST", "D");
        });
        Script("CUARTO_OTHER", [](Scene&) {});
        SetSaveRequests(&saves);
        Engine.CanAutoSave = true;
        EngineInit();
        Tick(2);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a game that
        // is not yet playing.
        ASSERT_EQ(Engine.GameState, Engine.GameStatePlaying);
        InitOptionsPanel();
        RegisterStatesControls();
        AttachReleaseHandler(host->stage);
    }
    void TearDown() override {
        DetachPointerHandlers();
        ClearControlHandlers();
        // The engine was given the address of a fixture member, which must be withdrawn before the
        // fixture is destroyed.
        SetSaveRequests(nullptr);
        ResetLifecycle();
    }

    // Pausing takes several frames; PauseStepState 3 is the state the tests tap in. A failed
    // ASSERT leaves this helper only, and the calling test goes on.
    void Settle() {
        RequestPause();
        Tick(4);
        ASSERT_EQ(Engine.PauseStepState, 3);
    }
    rt::Clip* Part(const char* name) { return panel->childByName(name).get(); }
    // Presses and releases at the centre of the part, with its bounds taken in root coordinates
    // because the stage is given such a point: a part at x 100 with width 40 is pressed at 120.
    void TapPart(const char* name) {
        rt::Clip* c = Part(name);
        ASSERT_TRUE(c && c->visible()) << name;
        const rt::Rect b = c->getBounds(host->root.get());
        host->stage.dispatchPointer(rt::PointerEventType::Down, b.x + b.width / 2, b.y + b.height / 2);
        host->stage.dispatchPointer(rt::PointerEventType::Up, b.x + b.width / 2, b.y + b.height / 2);
    }
};

TEST_F(InGame, ThePausePanelOffersItsRowsAndTheOptionChecksShowTheOptions) {
    Engine.TextTime = 2;
    Engine.AmbientSoundOn = false;
    // SetUp has already set up the panel with the former values, so it is done again after the
    // change. Frame 2 is a ticked check and frame 1 an empty one: reading time 2 ticks the long
    // check and leaves the normal one empty.
    InitOptionsPanel();
    Settle();
    for (const char* n :
         {"mcContinue", "mcSave", "mcExit", "mcPrivacyButton", "mcEfectoSonido", "mcAutoSave"})
        EXPECT_TRUE(Part(n)->visible()) << n;
    EXPECT_FALSE(Part("mcSaving")->visible());
    EXPECT_EQ(Part("mcSonidoAmbiental")->currentFrame(), 1);
    EXPECT_EQ(Part("mcLongTimeCheck")->currentFrame(), 2);
    EXPECT_EQ(Part("mcNormalTimeCheck")->currentFrame(), 1);
}

TEST_F(InGame, WithoutStorageNeitherSaveNorTheAutosaveRowIsOffered) {
    // Changed after SetUp's InitOptionsPanel and without a second call, so the rows have to follow
    // the value found on the way into the pause.
    Engine.CanAutoSave = false;
    Settle();
    EXPECT_FALSE(Part("mcSave")->visible());
    EXPECT_FALSE(Part("mcAutoSave")->visible());
    EXPECT_FALSE(Part("mcAutoSaveLabel")->visible());
    EXPECT_TRUE(Part("mcContinue")->visible());
}

TEST_F(InGame, SoundEffectsInTheGameSetTheVolume) {
    Settle();
    TapPart("mcEfectoSonido");
    EXPECT_FALSE(Engine.SoundEffectsOn);
    EXPECT_EQ(host->root->soundVolume(), 0);
    TapPart("mcEfectoSonido");
    EXPECT_EQ(host->root->soundVolume(), 1);
}

// The save is spread over three frames. The tap only marks it pending and shows the notice; frame
// 1 counts SaveOnPauseFrames to 1, frame 2 calls StartSave, and frame 3 closes the panel and
// resumes. RequestSave between the first two must neither restart the count nor lead to a second
// save.
TEST_F(InGame, SaveShowsTheNoticeIgnoresASecondTapSavesAndResumes) {
    Settle();
    TapPart("mcSave");
    ASSERT_TRUE(Engine.SaveOnPausePending);
    EXPECT_TRUE(Part("mcSavingExit")->visible()) << "the maker's notice";
    EXPECT_FALSE(Part("mcSave")->visible());
    Tick();
    EXPECT_EQ(Engine.SaveOnPauseFrames, 1);
    RequestSave();
    EXPECT_EQ(Engine.SaveOnPauseFrames, 1) << "the second request is ignored";
    Tick();
    EXPECT_EQ(saves.saves, 1);
    Tick();
    EXPECT_EQ(Engine.GameState, Engine.GameStatePlaying);
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(saves.saves, 1);
}

// The tap only sets ExitAfterSave. Within three frames the save has been requested once and the
// main frame handlers are gone.
TEST_F(InGame, ExitInTheGameSavesFirstThenLeaves) {
    Settle();
    TapPart("mcExit");
    EXPECT_TRUE(Engine.ExitAfterSave);
    Tick(3);
    EXPECT_EQ(saves.saves, 1);
    EXPECT_FALSE(MainFrameHandlersActive()) << "the frame work stops for the exit";
}

TEST_F(InGame, LeavingTheApplicationWhilePlayingPausesWithThePanelOpen) {
    OnAppDeactivate();
    EXPECT_TRUE(Engine.PauseOnDeactivatePending);
    // The pause is only pending after the deactivation, and these frames carry it out before the
    // application comes back.
    Tick(4);
    OnAppActivate();
    Tick();
    EXPECT_EQ(Engine.GameState, Engine.GameStatePaused);
    EXPECT_TRUE(panel->visible());
    EXPECT_TRUE(Part("mcContinue")->visible());
}

TEST_F(InGame, LeavingTheApplicationDuringASaveBringsThePanelBackAfterIt) {
    Settle();
    TapPart("mcSave");
    // Two frames reach StartSave, which leaves SavingGame true, so the deactivation falls in the
    // middle of a save. Such a save would otherwise end in play with the panel hidden;
    // ShowMenuAfterSave keeps the game paused.
    Tick(2);
    ASSERT_TRUE(Engine.SavingGame);
    OnAppDeactivate();
    EXPECT_TRUE(Engine.ShowMenuAfterSave);
    OnAppActivate();
    Tick();
    EXPECT_EQ(Engine.GameState, Engine.GameStatePaused);
    EXPECT_TRUE(panel->visible());
    EXPECT_TRUE(Part("mcContinue")->visible());
}

TEST_F(InGame, ABackPressRepeatedWithinAHundredMillisecondsDimsAndTogglesOnRelease) {
    InitAppListeners();
    const double t0 = 1000;
    OnBackKeyDown("Back", t0);
    EXPECT_TRUE(Engine.PauseRequested);
    Tick(4);
    ASSERT_EQ(Engine.GameState, Engine.GameStatePaused);
    // 1050 is 50 ms after the press at 1000, inside the limit of 100. This press only dims the
    // root to half and sets FastBackPress; the pause request waits for the release, and as the
    // game is already paused, that request resumes it.
    OnBackKeyDown("Back", t0 + 50);
    EXPECT_EQ(host->root->alpha(), 0.5);
    EXPECT_TRUE(Engine.FastBackPress);
    EXPECT_FALSE(Engine.PauseRequested);
    OnBackKeyUp("Back");
    EXPECT_EQ(host->root->alpha(), 1);
    EXPECT_TRUE(Engine.PauseRequested);
    Tick();
    EXPECT_EQ(Engine.GameState, Engine.GameStatePlaying);
}

TEST_F(InGame, TheWindowsEscapeKeyIsThePauseKey) {
    InitAppListeners();
    host->clock.advance(1000);
    // The key arrives as a stage event here, so it depends on the listeners InitAppListeners has
    // added.
    host->stage.dispatchKey(rt::KeyEventType::Down, "Escape");
    EXPECT_TRUE(Engine.PauseRequested);
}

TEST_F(InGame, TheBackKeyDoesNothingOverAnAdvertOrAfterTheGameEnded) {
    Engine.AdOnScreen = true;
    OnBackKeyDown("Back", 5000);
    EXPECT_FALSE(Engine.PauseRequested);
    Engine.AdOnScreen = false;
    Engine.GameOver = true;
    // 9000 lies 4000 ms after the first press, so the rule for quick repeats plays no part and
    // GameOver alone stops the request.
    OnBackKeyDown("Back", 9000);
    EXPECT_FALSE(Engine.PauseRequested);
}

TEST_F(InGame, TheEndScreenShowsTheScoreOfThePlayTime) {
    struct Case {
        int scoreFrames;
        int playFrames;
        double score;
        // The second result is the sum of the score's digits: 126667 gives 1+2+6+6+6+7 = 28 and
        // 140000 gives 5. The last two rows swap the frame counts and expect the same score.
        double digits;
    } cases[] = {{45000, 1, 126667, 28}, {15000, 1, 140000, 5}, {1, 15000, 140000, 5}};
    rt::ClipPtr text = rt::Clip::createText(rt::TextDef{}, "txtScore");
    host->root->addChild(text);
    for (const char* n : {"mcRate", "mcFacebook", "mcInstagram", "mcVelmora", "mcMoreGames"})
        host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, n));
    for (const Case& c : cases) {
        // Cleared so that each round finishes a game still in progress.
        Engine.GameOver = false;
        Engine.NewVersion2 = c.scoreFrames;
        Engine.NewVersion = c.playFrames;
        FinishGame();
        ShowEndScreen();
        EXPECT_EQ(Engine.Puntaje, c.score) << c.scoreFrames;
        EXPECT_EQ(Engine.pais, c.digits) << c.scoreFrames;
        EXPECT_EQ(text->textField()->text(), ScoreText()) << c.scoreFrames;
        EXPECT_TRUE(host->root->childByName("mcRate")->visible())
            << "an installed application offers the rating";
    }
}

}  // namespace

namespace {

TEST_F(InGame, AfterTheGameEndedTheBackgroundOnlyMutesTheSound) {
    rt::SymbolDef def;
    def.name = "AudioButton";
    // The button needs a second frame, the one it must show once the sound is muted.
    def.frames = 2;
    library.define(def);
    rt::ClipPtr audio = library.instantiate("AudioButton");
    audio->setName("btnAudio");
    host->root->addChild(audio);
    Engine.GameOver = true;
    OnAppDeactivate();
    EXPECT_EQ(MasterVolume(), 0);
    EXPECT_EQ(audio->currentFrame(), 2);
    EXPECT_TRUE(Engine.AppActive) << "no pause is asked for";
    EXPECT_FALSE(Engine.PauseRequested);
    // The comparison starts at the first semicolon, so the field before it is ignored. The 1 after
    // it is the stored volume, unchanged although the master volume is 0.
    EXPECT_EQ(SettingsLine().substr(SettingsLine().find(';')), ";1;true;true;true;1")
        << "the stored volume stays what it was";
}

}  // namespace
