#include "engine/PlayerCommands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/EngineInit.h"
#include "engine/FlowTestWorld.h"
#include "engine/Flows.h"
#include "frontend/EngineScriptCommands.h"

namespace {

// The start scene has a bowl whose tap takes a moment (a per-frame wait) and
// then raises a flag; with broken content, also a task of no known category,
// on which the load halts. The taps of a script go through the screens'
// pointer (tests/screens): here the bowl's tap list starts as a tap starts it.
struct PlayerGame : FlowTestGame {
    std::ostringstream out, err;
    std::unique_ptr<frontend::ScriptPlayer> player;

    explicit PlayerGame(bool broken = false) {
        Script("CUARTO_TEST", [broken](Scene& s) {
            AddItem(std::monostate{}, "MouseCuartoTest", "M");
            s.Movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcBowl"));
            Item* bowl = AddItem(std::string("mcBowl"), "BOWL", "W", std::string("bowl"));
            Friend* tap = bowl->AddFriend("MOUSE");
            Task* wait = tap->AddTask("WAIT", "WAIT_FOR_ACTION", "", std::string("NEVER"), "START");
            wait->MaxWaitForActionFrames = 5;
            tap->AddTask("TAKE", "ACTION", "ADD", std::string("BOWL_TAKEN"), "WAIT");
            if (!broken) return;
            Item* bad = AddItem(std::monostate{}, "BROKEN", "W");
            bad->AddFriend("MOUSE")->AddTask("OOPS", "NO_SUCH_CATEGORY", "", std::string(), "START");
        });
        Script("CUARTO_OTHER", [](Scene&) {});
        EngineInit();
        Tick(2);
        player = std::make_unique<frontend::ScriptPlayer>(
            host->stage, [this] { Tick(); }, out, err);
        AddEnginePlayerCommands(player->commands());
        AddEngineHaltCheck(*player);
    }
    int Play(const std::string& script) { return player->run(script, "test.txt"); }
    void TapBowl() {
        Item* bowl = FindItem("BOWL");
        ASSERT_TRUE(bowl && bowl->MouseFriend);
        Run(bowl->MouseFriend, nullptr, bowl);
    }
};

TEST(PlayerCommands, ATapsListRunsFrameByFrameUntilTheGameIsIdle) {
    PlayerGame g;
    ASSERT_FALSE(Engine.GameOver) << g.LastTrace();
    g.TapBowl();
    EXPECT_EQ(g.Play("expect DONTHAVE@BOWL_TAKEN\n"
                     "until HAVE@BOWL_TAKEN 20\n"
                     "idle 10\n"
                     "expect IN_SCENE@CUARTO_TEST\n"),
              0)
        << g.err.str();
    EXPECT_TRUE(EngineIdle());
}

// A continued game is read while its loading clip shows: idle waits for it.
TEST(PlayerCommands, TheGameIsBusyWhileItsLoadingClipShows) {
    PlayerGame g;
    ASSERT_TRUE(EngineIdle()) << g.LastTrace();
    rt::ClipPtr loader = rt::Clip::create(rt::ClipKind::MovieClip, "mcStageLoader");
    Engine.LoadingClip = loader.get();
    EXPECT_FALSE(EngineIdle()) << "the loading clip shows";
    loader->setVisible(false);
    EXPECT_TRUE(EngineIdle());
    Engine.LoadingClip = nullptr;
}

TEST(PlayerCommands, FailuresEndTheRunNamingTheLine) {
    struct Row {
        const char* script;
        const char* message;
        bool tapBowl = false;
        bool broken = false;
    } rows[] = {
        {"expect HAVE@NEVER\n", "expected HAVE@NEVER"},
        {"until HAVE@NEVER 3\n", "HAVE@NEVER did not hold within 3 frames", true},
        {"idle 2\n", "still busy after 2 frames", true},
        // The load halts on the unknown category before the first line.
        {"idle 1\n", "unknown task category \"NO_SUCH_CATEGORY\" in task OOPS", false, true},
    };
    for (const auto& r : rows) {
        PlayerGame fresh(r.broken);
        if (r.tapBowl) fresh.TapBowl();
        EXPECT_NE(fresh.Play(r.script), 0) << r.script;
        const std::string all = fresh.err.str() + fresh.out.str();
        EXPECT_NE(all.find(r.message), std::string::npos) << r.script << "\n" << all;
        EXPECT_NE(all.find("test.txt:"), std::string::npos) << "names the line: " << all;
    }
}

}  // namespace
