// The language the player sees, through the whole game: the settings' or the
// title's choice reaches every word of the title, the panels and the scenes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AuthoredGame.h"
#include "app/Main.h"
#include "engine/Engine.h"
#include "engine/TraceLog.h"
#include "engine/ValueResolution.h"
#include "frontend/EngineScriptCommands.h"
#include "frontend/ScreenScriptCommands.h"
#include "frontend/ScriptPlayer.h"
#include "runtime/Clip.h"
#include "world/Item.h"

namespace {

// Plays the real game from short scripts and reads back the texts on screen. A test that wants
// kept settings fills them in before StartGame.
struct GameLanguage : AuthoredGame {
    std::string settings;  // the settings file the player kept, "" for none

    // With no settings text, no file is written and the game starts without a kept choice.
    void PrepareFiles() override {
        if (settings.empty()) return;
        std::filesystem::create_directories(dir + "/Thimbral");
        std::ofstream(dir + "/Thimbral/settings.txt") << settings;
    }
    void TearDown() override { ResetEngine(); }

    // Each call makes a new player over the same running game, so a script goes on where the last
    // one stopped. It returns 0 on success; Why() holds the output of all calls so far.
    int Play(const std::string& script) {
        frontend::ScriptPlayer player(
            stage, [this] { Step(); }, out, err);
        AddEnginePlayerCommands(player.commands());
        AddScreenPlayerCommands(player.commands());
        // Makes the script notice an engine halt, so a halted game is not mistaken for a slow one.
        AddEngineHaltCheck(player);
        player.setScreenshotDir(dir);
        return player.run(script, "language.txt");
    }
    std::string Why() const { return err.str() + "\n" + out.str(); }

    // Every text shown in the clip's tree, in drawing order.
    static void Collect(const rt::Clip* c, std::vector<std::string>& out) {
        // A hidden clip hides everything below it, so its whole branch is skipped. A null clip,
        // from a path that leads nowhere, adds nothing.
        if (!c || !c->visible()) return;
        if (const rt::TextField* f = c->textField()) out.push_back(f->text());
        for (const rt::ClipPtr& child : c->children()) Collect(child.get(), out);
    }
    std::vector<std::string> Shown(const std::string& path) const {
        std::vector<std::string> out;
        Collect(root->descendant(path).get(), out);
        return out;
    }
    // The placeholder makes a wrong path or a hidden clip readable in the failure message.
    std::string First(const std::string& path) const {
        std::vector<std::string> all = Shown(path);
        return all.empty() ? "(nothing)" : all.front();
    }
    // Only the first line is read; a missing file gives an empty text, so a comparison fails
    // instead of crashing.
    std::string SettingsFile() const {
        std::ifstream in(dir + "/Thimbral/settings.txt");
        std::string line;
        std::getline(in, line);
        return line;
    }
};

// Wants the whole text of one field, so "Tür" is not found by way of "Die Türwand".
bool Has(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& t : texts)
        if (t == text) return true;
    return false;
}

// The language the settings hold is the title's language, the box beside
// the language button names it, and the version field shows the release.
TEST_F(GameLanguage, TheTitleShowsTheLanguageTheSettingsHold) {
    // Language is the game's own key, as the settings file stores it; box is the name the player
    // reads.
    struct Row {
        const char* language;
        const char* newGame;
        const char* languageButton;
        const char* box;
    } rows[] = {
        {"Spanish", "Nuevo juego", "Idioma", "Español"},
        {"English", "New game", "Language", "English"},
        {"Portugues", "Novo jogo", "Idioma", "Português"},
        {"Frances", "Nouvelle partie", "Langue", "Français"},
        {"Aleman", "Neues Spiel", "Sprache", "Deutsch"},
        {"Italiano", "Nuova partita", "Lingua", "Italiano"},
        {"Ruso", "Новая игра", "Язык", "Русский"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.language);
        // The first field is the language; the others stay the same in each row, so only the
        // language can make a difference.
        settings = std::string(r.language) + ";1;true;true;true;1";
        // The game is started anew for each row, after the settings text is in place.
        StartGame("game_language_");
        ASSERT_EQ(Play("wait 8\n"), 0) << Why();
        EXPECT_EQ(Main::Language(), r.language);
        EXPECT_EQ(First("mcPresentation.mcTextoNuevoJuego"), r.newGame);
        EXPECT_EQ(First("mcPresentation.mcIdiomas"), r.languageButton);
        // Comparing the whole list also proves that no second language name is visible in the box.
        EXPECT_EQ(Shown("mcPresentation.mcLanguages"), std::vector<std::string>{r.box});
        EXPECT_EQ(First("txtVersion"), "1.1.45");
    }
}

// A language chosen on the title's language screen reaches the title, the
// how-to-play page, the story, the scene's words and texts, the options
// panel and the items' descriptions, and is kept in the settings.
TEST_F(GameLanguage, TheTitlesChoiceReachesEveryWordThatFollows) {
    // The settings text is left empty here, so the file read below is the one the game wrote after
    // the choice.
    StartGame("game_language_");
    ASSERT_EQ(Play("wait 8\n"
                   "tap mcPresentation.mcIdiomas\n"
                   "wait 2\n"
                   "tap mcPresentation.btnAleman\n"
                   "wait 2\n"),
              0)
        << Why();
    EXPECT_EQ(Main::Language(), "Aleman");
    // The choice is saved on the title already, before a game is started.
    EXPECT_EQ(SettingsFile(), "Aleman;1;true;true;true;1");
    EXPECT_EQ(First("mcPresentation.mcTextoNuevoJuego"), "Neues Spiel");
    EXPECT_EQ(First("mcPresentation.mcIdiomas"), "Sprache");
    EXPECT_EQ(Shown("mcPresentation.mcLanguages"), std::vector<std::string>{"Deutsch"});
    EXPECT_TRUE(Has(Shown("mcPresentation"), "Eine geheimnisvolle Geschichte")) << "the title's tagline";

    ASSERT_EQ(Play("tap mcPresentation.btnMainNuevoJuego\nwait 2\n"), 0) << Why();
    const std::vector<std::string> howTo = Shown("mcPresentation.mcComoJugarVelmora");
    // Must stop the test if it fails, because the next lines read the first two entries.
    ASSERT_GE(howTo.size(), 2u);
    EXPECT_EQ(howTo[0], "Spielanleitung");
    EXPECT_NE(howTo[1].find("Wähle einen Gegenstand im Inventar und berühre dann die Stelle"),
              std::string::npos)
        << "a tap on the item and a tap on the target: " << howTo[1];

    ASSERT_EQ(Play("tap mcPresentation.btnVolverIntro\n"
                   "wait 120\n"
                   "idle 400\n"
                   "tap BOTON_SIGUIENTE_INTRO\n"
                   "until HAVE@INTRO_STORY1 200\n"),
              0)
        << Why();
    // The page must hold the German sentence and neither the Spanish nor the English one, so a
    // text left visible under its translation fails too.
    const std::vector<std::string> page = Shown("mcCuartoIntro");
    EXPECT_TRUE(Has(page, "Vor zwanzig Jahren geschah in diesem Haus ein Mord."))
        << testing::PrintToString(page);
    EXPECT_FALSE(Has(page, "Hace veinte años ocurrió un asesinato en esta casa."));
    EXPECT_FALSE(Has(page, "Twenty years ago a murder took place in this house."));
    EXPECT_TRUE(Has(page, "Weiter ▶"));

    // Walks through the rest of the story into the first scene, checking the flag of each page
    // before tapping on.
    ASSERT_EQ(Play("idle 100\ntap BOTON_SIGUIENTE_INTRO\nuntil HAVE@INTRO_STORY2 200\n"
                   "idle 100\ntap BOTON_SIGUIENTE_INTRO\nuntil HAVE@INTRO_STORY3 200\n"
                   "idle 100\ntap BOTON_SIGUIENTE_INTRO\nuntil HAVE@INTRO_STORY4 200\n"
                   "idle 100\ntap BOTON_SIGUIENTE_INTRO\nuntil IN_SCENE@CUARTO_DOOR 200\n"
                   "idle 800\n"
                   "tap DOOR\n"
                   "wait 5\n"),
              0)
        << Why();
    EXPECT_TRUE(Has(Shown("mcCuartoDoor"), "Die Türwand"));
    EXPECT_TRUE(Has(Shown("mcCuartoDoor"), "Tür"));
    // The answer to the tap on the door appears in the pop-up and not in the scene's own clip.
    EXPECT_EQ(First("mcPopUp.txtPopUp"),
              "Die Tür hat keine Klinke. Ich sehe keine Möglichkeit, sie zu öffnen.");

    // The options panel is opened from within the scene, so its labels are checked after the
    // language has passed through title, story and scene.
    ASSERT_EQ(Play("idle 400\ntap mcSetupGame\nwait 3\n"), 0) << Why();
    EXPECT_EQ(First("mcExit.mcSoundEffectsLabel"), "Soundeffekte");
    EXPECT_EQ(First("mcExit.mcReadingTimeLabel"), "Lesegeschwindigkeit");
    EXPECT_EQ(First("mcExit.mcContinue"), "Fortfahren");
    EXPECT_EQ(First("mcExit.txtVersion"), "1.1.45");

    // The panel has to be closed before the scene takes taps again.
    ASSERT_EQ(Play("key Escape\nwait 3\ntap AUX_CLOTHES\nwait 3\ntap UMBRELLA_ZOOM\nidle 100\n"), 0) << Why();
    EXPECT_TRUE(Has(Shown("mcCuartoClothesZoom"), "Die Garderobe"));
    // The description is read from the item itself, since it need not be on screen at this moment.
    Item* umbrella = FindItemByName("UMBRELLA_ITEM");
    ASSERT_TRUE(umbrella);
    EXPECT_EQ(umbrella->CurText(), "Ein Regenschirm");
}

}  // namespace
