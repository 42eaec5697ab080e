/*
 * Plays the title screen of the whole game by tapping, and follows where each button leads through
 * the labels of the root and title clips, the engine's fields and the files written to the test's
 * own folder. The fixtures differ in what lies in that folder: PrepareFiles runs before the
 * services and the game are built, so start-up already sees the saves. Tap fails on a clip that is
 * hidden or covered, so each use of it also proves that a player could reach that button.
 */
#include "screens/TitleScreen.h"

#include "StatesGame.h"
#include "runtime/Texts.h"

namespace {

// With no files prepared, start-up finds an empty Player1 folder.
struct NoSavedGame : StatesGame {};

// The first text drawn in a clip's tree.
std::string FirstText(const rt::Clip* c) {
    // The bracketed texts are markers. "(nothing)" makes the search go on to the next child, while
    // an empty text field counts as found and ends it with an empty string. "(no clip)" makes a
    // wrong child name readable in the failure message.
    if (!c) return "(no clip)";
    if (const rt::TextField* f = c->textField()) return f->text();
    for (const rt::ClipPtr& child : c->children())
        if (std::string t = FirstText(child.get()); t != "(nothing)") return t;
    return "(nothing)";
}

TEST_F(NoSavedGame, NewGameGoesThroughHowToPlayIntoTheGameFrame) {
    EXPECT_FALSE(Title()->childByName("btnMainJugar")->visible())
        << "the maker's menu hides play without a save";
    Tap("mcPresentation.btnMainNuevoJuego");
    EXPECT_EQ(Title()->currentLabel(), "Instructions") << "no confirmation without a saved game";
    // The same corner button leads into the game here and back to the menu when the page was
    // opened from there.
    Tap("mcPresentation.btnVolverIntro");
    EXPECT_EQ(root->currentLabel(), "BeginGame");
    // Once the root has moved on, the title clip may be gone, so both outcomes are accepted.
    EXPECT_TRUE(Title().get() == nullptr || Title()->currentLabel() == "Instructions");
    EXPECT_TRUE(Engine.NewGameStarted);
    EXPECT_FALSE(Engine.ResumedFromSave);
    // One version in two forms: 1145 as a number, "1.1.45" as text.
    EXPECT_EQ(Engine.FirstPlayedVersion, 1145);
    EXPECT_EQ(Engine.SavedGameVersion, "1.1.45");
    for (const char* tester : {"btnRestartGame", "btnShowLog"})
        EXPECT_FALSE(root->childByName(tester)->visible()) << tester << " is hidden outside test builds";
    EXPECT_TRUE(root->childByName("mcSetupGame")->visible());
}

TEST_F(NoSavedGame, HowToPlayFromTheMenuLeadsBackToTheMenu) {
    Tap("mcPresentation.btnMainComoJugar");
    EXPECT_EQ(Title()->currentLabel(), "Instructions");
    Tap("mcPresentation.btnVolverIntro");
    EXPECT_EQ(root->currentLabel(), "BeginGame2");
    EXPECT_EQ(Title()->currentLabel(), "Intro");
    // The flag must be down again by now, since the corner button has another meaning on the way
    // to a new game.
    EXPECT_FALSE(Engine.HowToPlayFromMenu);
}

// The how-to-play card's own button does what it says: back to the menu
// when opened from it, into the game on the way to a new one; the page's
// corner button says the same ("Back", then "Play").
TEST_F(NoSavedGame, TheHowToPlayCardsButtonsLeadWhereTheySay) {
    Tap("mcPresentation.btnMainComoJugar");
    EXPECT_FALSE(Title()->descendant("mcComoJugarVelmora.mcBotonJugar")->visible());
    EXPECT_EQ(FirstText(Title()->childByName("btnVolverIntro").get()), rt::Texts().shown("Screens.BACK"));
    Tap("mcPresentation.mcComoJugarVelmora.mcBotonMenuPrincipal");
    EXPECT_EQ(Title()->currentLabel(), "Intro");
    // The second route runs in the same game as the first, so it also shows that the visit from
    // the menu left nothing behind that would turn the play button away.
    Tap("mcPresentation.btnMainNuevoJuego");
    ASSERT_EQ(Title()->currentLabel(), "Instructions");
    EXPECT_EQ(FirstText(Title()->childByName("btnVolverIntro").get()), rt::Texts().shown("Screens.PLAY"));
    Tap("mcPresentation.mcComoJugarVelmora.mcBotonJugar");
    EXPECT_EQ(root->currentLabel(), "BeginGame");
    EXPECT_TRUE(Engine.NewGameStarted);
}

// The whole drawn Language button takes the tap, its top and bottom strips too.
TEST_F(NoSavedGame, TheLanguageButtonAnswersOverAllOfIt) {
    const rt::ClipPtr drawn = Title()->childByName("mcIdiomasBoton");
    const rt::Rect b = drawn->getBounds(root.get());
    // Tap by path goes for the centre alone, so the strips are tapped by coordinates, 2 units
    // inside the top and bottom edges.
    for (double y : {b.y + 2, b.y + b.height / 2, b.y + b.height - 2}) {
        TapAt(b.x + b.width / 2, y);
        EXPECT_EQ(Title()->currentLabel(), "Language") << "at y " << y;
        // Choosing the language already in use returns to the menu, ready for the next height.
        Tap("mcPresentation.btnSpanish");
        ASSERT_EQ(Title()->currentLabel(), "Intro");
    }
}

TEST_F(NoSavedGame, TheTitleWritesTheSettingsAndALanguageChoiceSwitchesAndStoresIt) {
    // The first field is the language. Later tests show two more: the second drops to 0 when the
    // sound is switched off, and the fourth turns false with the sound effects.
    EXPECT_EQ(ReadFile("settings.txt"), "Spanish;1;true;true;true;1");
    EXPECT_EQ(FirstText(Panel()->childByName("mcSoundEffectsLabel").get()), "Efectos de sonido");
    Tap("mcPresentation.mcIdiomas");
    ASSERT_EQ(Title()->currentLabel(), "Language");
    EXPECT_TRUE(Title()->childByName("btnRuso")->visible());
    EXPECT_FALSE(Title()->childByName("btnChino")->visible())
        << "a language that is not enabled is not offered";
    EXPECT_FALSE(Title()->childByName("mcLangTextChino")->visible());
    Tap("mcPresentation.btnFrances");
    EXPECT_EQ(root->get("Language").asString(), "Frances");
    EXPECT_EQ(Title()->currentLabel(), "Intro");
    EXPECT_EQ(ReadFile("settings.txt"), "Frances;1;true;true;true;1");
    // The panel hangs from the root and not from the title, so it has to be given its new texts
    // separately.
    EXPECT_EQ(FirstText(Panel()->childByName("mcSoundEffectsLabel").get()), "Effets sonores")
        << "the panel over the title follows the choice";
    EXPECT_EQ(FirstText(Panel()->childByName("mcBugButton").get()), "Bogue")
        << "also outside the language clips";
    EXPECT_EQ(FirstText(Title()->childByName("mcTextoNuevoJuego").get()), "Nouvelle partie");
    Tap("mcPresentation.mcIdiomas");
    EXPECT_EQ(Title()->get("ChosenLanguageIndex").asNumber(), 4)
        << "the chooser starts at the current language";
    // The file is emptied because its text would otherwise be the same whether or not the second
    // choice wrote it.
    WriteFile("settings.txt", "");
    Tap("mcPresentation.btnFrances");
    EXPECT_EQ(ReadFile("settings.txt"), "Frances;1;true;true;true;1") << "the same language is stored again";
}

TEST_F(NoSavedGame, TheGearOpensThePanelOverTheTitleWithExitContinueAndTheOptionsOnly) {
    // A known rate is set first, so the drop to 1 while the panel is open can be seen.
    stage.setFrameRate(25);
    Tap("mcSetupGame");
    Ticks(1);
    ASSERT_TRUE(Panel()->visible());
    EXPECT_EQ(stage.frameRate(), 1);
    EXPECT_TRUE(Panel()->childByName("mcContinue")->visible());
    EXPECT_TRUE(Panel()->childByName("mcExit")->visible());
    EXPECT_FALSE(Panel()->childByName("mcSave")->visible());
    // Over the title the exit button quits without a save, and says so.
    EXPECT_EQ(FirstText(Panel()->childByName("mcExit").get()), rt::Texts().shown("Screens.EXIT"));
    // Taken before the tap, so the check compares with the volume at that moment and needs no
    // fixed number.
    const double volume = root->soundVolume();
    Tap("mcExit.mcEfectoSonido");
    EXPECT_FALSE(Engine.SoundEffectsOn);
    EXPECT_EQ(root->soundVolume(), volume) << "over the title the volume stays";
    EXPECT_EQ(ReadFile("settings.txt"), "Spanish;1;true;false;true;1");
    Tap("mcExit.mcLongTimeCheck");
    // The three time boxes act as one choice: the picked one stands on frame 2 and the other two
    // on frame 1.
    EXPECT_EQ(Panel()->childByName("mcShortTimeCheck")->currentFrame(), 1);
    EXPECT_EQ(Panel()->childByName("mcNormalTimeCheck")->currentFrame(), 1);
    EXPECT_EQ(Panel()->childByName("mcLongTimeCheck")->currentFrame(), 2);
    Tap("mcExit.mcContinue");
    EXPECT_FALSE(Panel()->visible());
    EXPECT_EQ(root->currentLabel(), "BeginGame2");
}

TEST_F(NoSavedGame, ExitOverTheTitleQuitsAtOnce) {
    Tap("mcSetupGame");
    Ticks(1);
    Tap("mcExit.mcExit");
    // The headless app notes the request instead of ending the process, so the test can still look
    // at it. No save may be left waiting, as there is no game to save over the title.
    EXPECT_TRUE(services->app->exitRequested());
    EXPECT_FALSE(Engine.SaveOnPausePending);
}

// The slot text is no real save; the tests need the file to be present and its text to be
// recognisable. The version file names 1.1.45, the version that a new game records.
struct SavedGame : StatesGame {
    void PrepareFiles() override {
        WriteFile("Player1/slot1.txt", "a saved game");
        WriteFile("game_version.txt", "NEW_VERSION|1.1.45|1.1.20");
    }
};

TEST_F(SavedGame, ContinueResumesTheSavedGame) {
    ASSERT_EQ(Engine.SlotCount, 1);
    Tap("mcPresentation.btnMainContinuar");
    EXPECT_EQ(root->currentLabel(), "BeginGame");
    EXPECT_TRUE(Engine.ResumedFromSave);
    EXPECT_FALSE(Engine.NewGameStarted);
}

TEST_F(SavedGame, NewGameAsksFirstNoKeepsTheSaveYesDiscardsItBeforeHowToPlay) {
    Tap("mcPresentation.btnMainNuevoJuego");
    ASSERT_EQ(Title()->currentLabel(), "Confirmacion");
    Tap("mcPresentation.mcConfirmacionNO");
    EXPECT_EQ(Title()->currentLabel(), "Intro");
    EXPECT_EQ(Engine.SlotCount, 1);
    // Comparing the content, and not just the slot count, proves that the file on disk was left
    // alone.
    EXPECT_EQ(ReadFile("Player1/slot1.txt"), "a saved game");
    Tap("mcPresentation.btnMainNuevoJuego");
    Tap("mcPresentation.mcConfirmacionSI");
    EXPECT_EQ(Title()->currentLabel(), "Instructions");
    EXPECT_EQ(Engine.SlotCount, 0);
    // ReadFile gives an empty string for a missing file as well as for an empty one, so either
    // counts as discarded. The save is gone as soon as Yes is tapped, while the how-to-play page
    // is still showing.
    EXPECT_EQ(ReadFile("Player1/slot1.txt"), "");
    Tap("mcPresentation.btnVolverIntro");
    EXPECT_EQ(root->currentLabel(), "BeginGame");
    EXPECT_FALSE(Engine.ResumedFromSave);
}

// The version file holds a bare 1.0.17 without the NEW_VERSION form used above, and with it
// Continue leads to the notice instead of the game.
struct OldSavedGame : StatesGame {
    void PrepareFiles() override {
        WriteFile("Player1/slot1.txt", "an old saved game");
        WriteFile("game_version.txt", "1.0.17");
    }
};

TEST_F(OldSavedGame, ContinueShowsTheNoticeWhoseButtonStartsANewGameAtOnce) {
    Tap("mcPresentation.btnMainContinuar");
    ASSERT_EQ(Title()->currentLabel(), "Incompatible");
    // The root label proves that the notice is a page of the title and that no game has started
    // behind it.
    EXPECT_EQ(root->currentLabel(), "BeginGame2");
    Tap("mcPresentation.btnIncompatibleMainContinuar");
    EXPECT_EQ(root->currentLabel(), "BeginGame");
    EXPECT_FALSE(Engine.ResumedFromSave);
    EXPECT_TRUE(Engine.NewGameStarted);
    // The slot is emptied, but its text must turn up unchanged under the refused name.
    EXPECT_EQ(ReadFile("Player1/slot1.txt"), "");
    EXPECT_EQ(ReadFile("Player1/slot1_refused.txt"), "an old saved game") << "the old save is kept aside";
}

// "Rate us" opens the game's store page: the store's "air." prefix once,
// whether or not the application id carries it already.
TEST_F(NoSavedGame, RateUsOpensTheGamesStorePage) {
    // Its caption lies over it and takes no taps: the player taps the caption.
    TapAt(615, 462);
    // Stops the test here if no link was recorded, since back() on an empty list is undefined.
    ASSERT_FALSE(services->recordedLinks->opened.empty());
    const std::string page = services->recordedLinks->opened.back().url;
    EXPECT_NE(page.find("/store/apps/details?id=air.thimbral&hl=es"), std::string::npos) << page;
    // This id lacks the prefix and has a part that begins with a digit. The page gets "air." put
    // in front and "12" turned into "A12", giving air.com.example.A12.
    Engine.ApplicationId = "com.example.12";
    OpenStoreRatingPage();
    const std::string other = services->recordedLinks->opened.back().url;
    EXPECT_NE(other.find("?id=air.com.example.A12&"), std::string::npos) << other;
}

TEST(TitleLinks, StoreIds) {
    // A part that begins with a digit gets an A in front, and an empty part becomes a lone A. The
    // "air." prefix is not added at this step.
    EXPECT_EQ(StoreIdFromAppId("com.example.12"), "com.example.A12");
    EXPECT_EQ(StoreIdFromAppId("com..x"), "com.A.x");
}

}  // namespace

namespace {

TEST_F(NoSavedGame, ANewGameReachesPlayAndTheGearPausesAndResumesIt) {
    Tap("mcPresentation.btnMainNuevoJuego");
    Tap("mcPresentation.btnVolverIntro");
    ASSERT_EQ(root->currentLabel(), "BeginGame");
    // Start-up takes a number of ticks that the test does not fix, so it waits for play for up to
    // 400. If that is not reached, the last trace line is printed to show how far the game got.
    for (int k = 0; k < 400 && Engine.GameState != Engine.GameStatePlaying; ++k) Ticks(1);
    ASSERT_EQ(Engine.GameState, Engine.GameStatePlaying)
        << (TraceLogLines().empty() ? "" : TraceLogLines().back());
    EXPECT_EQ(Engine.nHints, 64) << "the game frame registered the hint table";
    Ticks(2);
    Tap("mcSetupGame");
    EXPECT_EQ(Engine.GameState, Engine.GameStatePaused) << "the gear opens the pause on the same tap";
    // The state changes on the tap itself, but the pause is carried out in steps over the
    // following ticks, so the panel and the rate are checked after these.
    Ticks(3);
    EXPECT_EQ(Engine.PauseStepState, 3);
    EXPECT_EQ(stage.frameRate(), 1);
    EXPECT_TRUE(Panel()->visible());
    // Unlike over the title, there is a game to keep here: the save button shows, and the exit
    // button's caption says that it saves first.
    EXPECT_TRUE(Panel()->childByName("mcSave")->visible());
    EXPECT_EQ(FirstText(Panel()->childByName("mcExit").get()), rt::Texts().shown("Screens.SAVE_AND_EXIT"));
    Tap("mcExit.mcContinue");
    EXPECT_EQ(Engine.GameState, Engine.GameStatePlaying);
    EXPECT_FALSE(Panel()->visible());
    // Resuming must undo the drop to 1, or the game would go on at one frame a second.
    EXPECT_EQ(stage.frameRate(), 25);

    // The sound button of the game frames switches the sound off and on, and the
    // settings keep it.
    rt::ClipPtr audio = root->childByName("btnAudio");
    // The button is a toggle, so two taps must end where they began: volume 1 and the picture of
    // frame 1.
    Tap("btnAudio");
    EXPECT_EQ(MasterVolume(), 0);
    EXPECT_EQ(audio->currentFrame(), 2);
    EXPECT_EQ(ReadFile("settings.txt"), "Spanish;0;true;true;true;1");
    Tap("btnAudio");
    EXPECT_EQ(MasterVolume(), 1);
    EXPECT_EQ(audio->currentFrame(), 1);
}

}  // namespace

namespace {

TEST_F(NoSavedGame, WithoutConsentThePrivacyWindowIsLiveAndAcceptingRecordsIt) {
    // The fixture places no consent file. The window's own first frame sets this pointer, so null
    // would mean that its frame code did not run.
    rt::Clip* window = Engine.PrivacyWindowClip;
    ASSERT_TRUE(window) << "the window's first frame ran";
    EXPECT_FALSE(window->visible());
    EXPECT_TRUE(window->childByName("mcContinuar")->useHandCursor());
    // Called directly because the window is hidden here and Tap refuses a hidden clip.
    OnPrivacyAccepted();
    EXPECT_EQ(ReadFile("privacy_consented.txt"), "OK");
}

}  // namespace
