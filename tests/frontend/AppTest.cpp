// The game as the front-ends make it, in this process: a game that ends and
// starts again plays as the first one did, nothing of the first left to the
// second (its stage, listeners, services, state).

#include "frontend/App.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frontend/ScriptPlayer.h"
#include "runtime/Services.h"
#include "runtime/Stage.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Played {
    int exitCode = -1;
    std::string out, shot;
};

// One game from the front-end's seam to its end, in the order the headless
// front-end keeps: the services, the stage, the game, the player. Each game
// has a data folder of its own; what it printed names no folder.
Played PlayGame(const std::string& script, const std::string& name) {
    const std::string dir = ::testing::TempDir() + "/app_" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    rt::ServicesOptions options;
    options.dataDir = dir + "/data";
    options.language = "es";
    options.randomSeed = 57;
    options.soundsPath = THIMBRAL_ASSET_DIR "/sounds.json";
    auto services = rt::MakeHeadlessServices(options);
    rt::Stage stage;
    stage.attachManualClock(services->manualClock);
    std::string error;
    auto app = frontend::CreateGame(stage, *services, THIMBRAL_ASSET_DIR, &error);
    if (!app) {
        ADD_FAILURE() << error;
        return {};
    }
    std::ostringstream out, err;
    frontend::ScriptPlayer player(
        stage, [&] { frontend::RunFrame(stage, *services); }, out, err);
    frontend::AddGameCommands(player.commands());
    frontend::AddGameChecks(player, *services);
    player.setScreenshotDir(dir);
    Played p;
    p.exitCode = player.run(script, "game.txt");
    p.out = out.str() + err.str();
    for (size_t at; (at = p.out.find(dir)) != std::string::npos;) p.out.replace(at, dir.size(), "DIR");
    p.shot = ReadFile(dir + "/paused.png");
    return p;
}

TEST(AppTest, AGameStartedAgainInOneProcessPlaysAsTheFirst) {
    // Into the game, a tap in a scene, an item taken, a save through the
    // panel, and the pause key: the pointer, the keys, the frame loop, the
    // files and the screens of both games.
    const std::string script = ReadFile(THIMBRAL_FIXTURE_DIR "/scenes10/new_game.txt") +
                               "tap AUX_CABINET\n"
                               "idle 20\n"
                               "expect IN_SCENE@CUARTO_CABINET\n"
                               "tap CANDLE\n"
                               "idle 10\n"
                               "expect ITEM_IN_INVENTORY@CANDLE_INVENTORY\n"
                               "save\n"
                               "key Escape\n"
                               "wait 30\n"
                               "seen mcExit\n"
                               "screenshot paused\n";
    const Played first = PlayGame(script, "first");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    ASSERT_FALSE(first.shot.empty());
    const Played second = PlayGame(script, "second");
    EXPECT_EQ(second.exitCode, 0) << second.out;
    EXPECT_EQ(second.out, first.out);
    EXPECT_TRUE(second.shot == first.shot) << "the second game's picture differs from the first's";
}

}  // namespace
