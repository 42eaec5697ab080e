// The code locks in the whole game: every lock draws when the root enters its
// game frame, before any scene script runs, and the clues show the draw once
// the game has loaded.

#include <gtest/gtest.h>

#include "app/AuthoredGame.h"
#include "app/CodeLocks.h"
#include "engine/DynamicVariables.h"
#include "frontend/EngineScriptCommands.h"
#include "frontend/ScreenScriptCommands.h"
#include "frontend/ScriptPlayer.h"
#include "save/CodeStore.h"

namespace {

struct LockGame : AuthoredGame {
    std::unique_ptr<frontend::ScriptPlayer> player;

    void SetUp() override {
        seed = 3;
        StartGame("lock_game_");
        player = std::make_unique<frontend::ScriptPlayer>(
            stage, [this] { Step(); }, out, err);
        AddEnginePlayerCommands(player->commands());
        AddScreenPlayerCommands(player->commands());
        AddEngineHaltCheck(*player);
    }
    void TearDown() override { ResetEngine(); }
    int Play(const std::string& text) { return player->run(text, "locks.txt"); }
    int FrameOf(const std::string& path) {
        rt::ClipPtr clip = root->descendant(path);
        EXPECT_TRUE(clip) << path;
        return clip ? clip->currentFrame() : 0;
    }
    static int Index(const CodeLockDef& def) {
        return std::stoi(GetDynamicVar(SolutionIndexVariable(def)).value_or("0"));
    }
    static int Index(const char* clip) { return Index(*FindCodeLockDef(clip)); }
};

TEST_F(LockGame, EveryLockHasDrawnWhenTheGameFrameIsEnteredAndTheCluesFollow) {
    ASSERT_EQ(
        Play("wait 8\ntap mcPresentation.btnMainNuevoJuego\nwait 1\ntap mcPresentation.btnVolverIntro\n"), 0)
        << err.str();
    EXPECT_EQ(Engine.nScenes, 0) << "no scene script has run yet";
    EXPECT_EQ(Engine.nCodeStores, 7);
    for (const CodeLockDef& def : CodeLockDefs()) {
        EXPECT_GT(FindCodeStore(def.store), 0) << def.store;
        const int index = Index(def);
        EXPECT_TRUE(index >= 1 && index <= 4) << def.clip;
        rt::ClipPtr clip = root->childByName(def.clip);
        ASSERT_TRUE(clip && FindCodeLock(*clip)) << def.clip;
    }

    // The load of the sixty scenes: idle waits for it, so the first page's
    // button takes the tap at once.
    ASSERT_EQ(Play("idle 400\nexpect IN_SCENE@CUARTO_INTRO\ntap BOTON_SIGUIENTE_INTRO\nuntil "
                   "HAVE@INTRO_STORY1 60\n"),
              0)
        << err.str();

    // The hint book's clues show on their spreads (the hint book's play).
    EXPECT_EQ(FrameOf("mcCuartoZoomBulletin.mcBulletinSymbols.mcGraph"), Index("mcCuartoZoomVampireSafe"))
        << "placed before the safe drew, it showed the safe's draw as soon as there was one";

    // The bonus locks' clues come with the pictures that hold them: the lit
    // lamp's light and the purple notebook's third page.
    const std::string lamp = "mcCuartoPremiumGirlZoomNightstandLamp.mcPremiumNightstandZoomLamp.mcGraph";
    const std::string book = "mcCuartoPremiumPurpleNotebook.mcZoomPurpleBook.mcGraph";
    root->descendant(lamp)->gotoAndStop("On");
    root->descendant(book)->gotoAndStop(12);
    ASSERT_EQ(Play("wait 1\n"), 0) << err.str();
    EXPECT_EQ(FrameOf(lamp + ".mcPremiumZoomLampLightCode"), Index("mcCuartoPremiumGirlZoomVanityCode"));
    EXPECT_EQ(FrameOf(book + ".mcBlackBoxCodeClue"), Index("mcCuartoPremiumGirlBlackBoxCode"));
}

}  // namespace
