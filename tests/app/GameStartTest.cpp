/*
 * Plays the whole authored game through scripted waits and taps and checks three stops on the way:
 * the title drawn, the game frame entered, and every scene loaded with the start scene showing.
 * StartGame prepares the game in SetUp, then Play hands a script to a player that moves the game
 * on through Step, so the tests inspect the same root and Engine that the script drove. A script
 * that does not return 0 ends its test with the text collected in err. Screenshots go to dir,
 * where the tests look for them.
 */
#include "app/GameApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AuthoredGame.h"
#include "app/Main.h"
#include "app/SceneTable.h"
#include "engine/Engine.h"
#include "engine/Factories.h"
#include "engine/TraceLog.h"
#include "frontend/ScriptPlayer.h"
#include "runtime/Painter.h"
#include "world/Scene.h"

namespace {
// The whole game from the authored assets, on headless services, driven by
// a script of player actions as the headless front-end drives it.
struct GameStartTest : AuthoredGame {
    void SetUp() override { StartGame("game_start_"); }

    // Each call makes a new player, but the stage and both text streams belong to the fixture, so
    // a second call would go on from where the first one left the game.
    int Play(const std::string& script) {
        frontend::ScriptPlayer player(
            stage, [this] { Step(); }, out, err);
        player.setScreenshotDir(dir);
        return player.run(script, "start.txt");
    }
};

TEST_F(GameStartTest, TitleScreenIsReachedAndDrawn) {
    ASSERT_EQ(Play("wait 8\nscreenshot title\n"), 0) << err.str();
    EXPECT_EQ(root->currentLabel(), "BeginGame2");
    EXPECT_EQ(Main::Language(), "Spanish");
    EXPECT_EQ(root->get("VersionText").asString(), "1.1.45");
    rt::ClipPtr title = root->childByName("mcPresentation");
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->visible());
    EXPECT_EQ(title->currentFrame(), 1);
    EXPECT_EQ(FindScene("CUARTO_INTRO"), nullptr) << "no scene exists before the game frame";
    ASSERT_TRUE(std::filesystem::exists(dir + "/title.png"));
    // The root is rendered again here, apart from the screenshot. Every tenth pixel is sampled, 50
    // rows of 80 columns or 4000 samples, and a sample counts as lit when its three channels sum
    // to more than 60.
    rt::Painter painter;
    painter.render(*root, 0x000000);
    int lit = 0;
    for (int y = 0; y < 500; y += 10)
        for (int x = 0; x < 800; x += 10) {
            rt::Color c = painter.pixel(x, y);
            if (c.r + c.g + c.b > 60) ++lit;
        }
    EXPECT_GT(lit, 100) << "the title draws something over most of a black stage";
}
}  // namespace

namespace {
TEST_F(GameStartTest, NewGamePassesTheTitleIntoTheGameFrame) {
    ASSERT_EQ(Play("wait 8\ntap mcPresentation.btnMainNuevoJuego\nwait 1\ntap "
                   "mcPresentation.btnVolverIntro\nwait 2\n"),
              0)
        << err.str();
    EXPECT_EQ(root->currentLabel(), "BeginGame");
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(Engine.UseTerrainMaps);
    EXPECT_FALSE(root->childByName("mcXFiles")->visible());
    for (const char* name : {"mcPopUp", "mcPopUp2", "mcPopUp3"}) {
        rt::ClipPtr popUp = root->childByName(name);
        ASSERT_TRUE(popUp) << name;
        EXPECT_TRUE(popUp->hasOp("SetPopUpStyle")) << name;
        EXPECT_EQ(popUp->currentFrame(), 1) << name << ": Spanish";
    }
}
}  // namespace

namespace {
TEST_F(GameStartTest, NewGameLoadsEverySceneAndEntersTheStartScene) {
    std::ifstream in(std::string(THIMBRAL_FIXTURE_DIR) + "/app/start_game.txt");
    std::stringstream script;
    script << in.rdbuf();
    ASSERT_EQ(Play(script.str()), 0) << err.str();
    EXPECT_TRUE(std::filesystem::exists(dir + "/title.png"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/start_scene.png"));
    EXPECT_FALSE(Engine.GameOver) << (TraceLogLines().empty() ? "" : TraceLogLines().back());
    EXPECT_GT(Engine.LoadStepIndex, Engine.LastLoadStep) << "the load is complete";
    EXPECT_EQ(Engine.nScenes, 60);
    ASSERT_TRUE(Engine.curScene);
    EXPECT_EQ(Engine.curScene->Name, "CUARTO_INTRO");
    EXPECT_EQ(Engine.GameState, Engine.GameStatePlaying);
    EXPECT_TRUE(Engine.curScene->Movie->visible());
    int cells = 0, open = 0;
    // Scenes is read from 1 while the table counts from 0: scene 1 is compared with row 0 and
    // scene 60 with row 59.
    for (int i = 1; i <= Engine.nScenes; ++i) {
        const Scene& scene = *Engine.Scenes[i];
        EXPECT_EQ(scene.Name, std::string(SceneTable()[i - 1].Name));
        EXPECT_EQ(scene.WalkMapRuns, std::vector<double>{-1}) << scene.Name;
        for (const auto& row : scene.WalkMap)
            for (int cell : row) ++cells, open += cell;
    }
    // Guards the next check: if every WalkMap were empty, the sum of open cells would be 0 as well
    // and would prove nothing about blocking.
    EXPECT_GT(cells, 0);
    EXPECT_EQ(open, 0) << "a run list of only -1 leaves every cell blocked";
}
}  // namespace
