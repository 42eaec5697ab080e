/*
 * Takes the engine from EngineInit through the load to the start of the game, on a host whose
 * clock the tests move by hand. EngineInit makes the first records; each Tick then runs load steps
 * until they are done or the 100 ms slice is used up, and LoadStepIndex and BatchIndex keep the
 * place for the next frame. The game starts in a frame after the load steps. A content error
 * instead sets GameOver, traces a line and removes the frame handlers, so the game does not start.
 * Scene scripts have to be registered before the ticks that run them.
 */
#include "engine/StartupLoad.h"

#include <gtest/gtest.h>

#include "engine/EngineInit.h"
#include "engine/EngineStartup.h"
#include "engine/Flags.h"
#include "engine/FlowTestWorld.h"

namespace {

struct StartupLoad : ::testing::Test, FlowTestGame {
    // Names of the scene scripts in the order they ran.
    std::vector<std::string> log;

    void SetUp() override {
        for (const std::string& name : host->sceneNames) {
            Script(name, [this, name](Scene&) {
                log.push_back(name + (FindItem("THING_" + name) ? " sees the index" : ""));
                AddItem(std::monostate{}, "THING_" + name, "W");
            });
        }
    }
};

TEST_F(StartupLoad, RunsEveryStepInOrderAndStartsTheGame) {
    EngineInit();
    ASSERT_FALSE(Engine.GameOver) << LastTrace();
    EXPECT_EQ(Engine.Items[1]->ID, "DUMMY_VIRTUAL_ITEM") << "the set-up's records come first";
    Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"CUARTO_TEST", "CUARTO_OTHER"}))
        << "scene scripts in registry order, before the item index exists";
    EXPECT_EQ(Engine.LoadStepIndex, 20) << "a fast load fits one frame";
    EXPECT_EQ(Engine.curScene->Name, "CUARTO_TEST");
    EXPECT_NE(FindItem("THING_CUARTO_OTHER"), nullptr);
    // Scenes counts from 1 in registry order, so slot 1 is CUARTO_TEST and slot 2 is CUARTO_OTHER.
    EXPECT_EQ(Engine.Scenes[1]->CellWidth, 7);
    EXPECT_EQ(Engine.Scenes[1]->CellHeight, 5);
    EXPECT_TRUE(Engine.MouseBlocked) << "the pointer waits for the game start";
    // The load steps are done, yet the start of the game is left to the next frame, and the
    // pointer stays blocked until then.
    EXPECT_EQ(host->startGames, 0);
    Tick();
    EXPECT_EQ(host->startGames, 1) << "the walk grids are built and the game starts";
    // CUARTO_OTHER is not the start scene: its items have been scanned all the same, while its
    // clip is parked off the screen.
    EXPECT_TRUE(Engine.Scenes[2]->ItemsScanned);
    EXPECT_EQ(Engine.Scenes[2]->Movie->y(), Engine.OffscreenY) << "scenes not shown are parked";
    EXPECT_EQ(Engine.GameState, Engine.GameStatePlaying);
    EXPECT_FALSE(Engine.MouseBlocked) << "a start scene without a start list is playable at once";
}

TEST_F(StartupLoad, ASlowSceneScriptRunsWholeAndTheStepGoesOnNextFrame) {
    // Other names than the fixture registered, so each of them gets its own script below.
    host->sceneNames = {"CUARTO_A", "CUARTO_B", "CUARTO_C"};
    host->startScene = "CUARTO_A";
    for (const std::string& name : host->sceneNames) {
        Script(name, [this, name](Scene&) {
            log.push_back(name);
            AddItem(std::monostate{}, "THING_" + name, "W");
            host->clock.advance(60);  // each script takes 60 ms
        });
    }
    EngineInit();
    Tick();
    // After the first script 60 ms have passed and the step goes on; after the second it is 120
    // ms, so the third script waits for the next frame. A script is not interrupted, since the
    // time is looked at between scripts.
    EXPECT_EQ(log.size(), 2u) << "the slice expired after the second script (120 ms > 100 ms)";
    EXPECT_EQ(Engine.LoadStepIndex, 2);
    // The step has not advanced, and the batch index names the third scene as the one to go on
    // with.
    EXPECT_EQ(Engine.BatchIndex, 3);
    Tick();
    EXPECT_EQ(log.size(), 3u);
    EXPECT_GT(Engine.LoadStepIndex, 2);
    // The bound of ten frames turns a load that makes no progress into a failed check instead of
    // an endless loop.
    for (int frame = 0; frame < 10 && Engine.LoadStepIndex <= Engine.LastLoadStep; ++frame) Tick();
    ASSERT_GT(Engine.LoadStepIndex, Engine.LastLoadStep) << LastTrace();
    // The item index, a sliced step after the sliced scene scripts, starts
    // again at the first item.
    for (const std::string& id : {"DUMMY_VIRTUAL_ITEM", "ANY", "THING_CUARTO_A", "THING_CUARTO_C"})
        EXPECT_NE(FindItem(id), nullptr) << id;
}

TEST_F(StartupLoad, TheLastStepPreparesTheSharedScreenClips) {
    // Makes the host an installed application, which gives the menu its larger scale and raises
    // LOCAL_MODE.
    host->local = true;
    auto menu = host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcMenuInv"));
    // The number at the end of the clip's name becomes its OptionIndex, here 3.
    auto option = menu->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcOpcion3"));
    EngineStartup();
    EngineInit();
    Tick();
    ASSERT_EQ(Engine.LoadStepIndex, 20) << LastTrace();
    for (const char* n : {"mcPopUp", "mcPopUp2"}) {
        auto p = host->root->childByName(n);
        EXPECT_FALSE(p->visible()) << n;
        EXPECT_FALSE(p->mouseEnabled() || p->mouseChildren()) << n << " ignores the pointer";
    }
    EXPECT_EQ(option->get("OptionIndex").asNumber(), 3);
    EXPECT_FALSE(menu->visible());
    EXPECT_DOUBLE_EQ(menu->scaleX(), 1.2) << "touch layout of the installed application";
    EXPECT_TRUE(HasAction("LOCAL_MODE"));
}

TEST(StartupFrameRate, OnlyATestBuildOnWindowsLoadsAt350FramesASecond) {
    struct Row {
        const char* what;
        bool testBuild, windows, raised;
    } rows[] = {
        {"a test build on Windows", true, true, true},
        {"a test build elsewhere", true, false, false},
        {"a release on Windows", false, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A new game for each row, so that neither the load position nor the frame rate is carried
        // over.
        FlowTestGame game;
        game.host->testVersion = r.testBuild;
        game.host->windows = r.windows;
        for (const std::string& name : game.host->sceneNames) game.Script(name, [](Scene&) {});
        EngineInit();
        // Read after the set-up and before the first load frame, so a difference afterwards comes
        // from the load.
        const double before = game.host->stage.frameRate();
        game.Tick();
        EXPECT_EQ(Engine.LoadStepIndex, 20);
        EXPECT_EQ(game.host->stage.frameRate(), r.raised ? 350 : before);
    }
}

TEST(TimeSlice, ExpiresOnlyPastTheLimit) {
    // Supplies the clock that the time slice reads.
    FlowTestWorld w;
    StartTimeSlice();
    w.host->clock.advance(100);
    EXPECT_FALSE(TimeSliceExpired()) << "exactly 100 ms is not expired";
    w.host->clock.advance(0.5);
    EXPECT_TRUE(TimeSliceExpired());
}

TEST(LoadHalts, EachContentErrorHaltsWithALineNamingIt) {
    struct Row {
        const char* what;
        // Runs before EngineInit, while the host's settings, clips and scripts can still be
        // changed.
        std::function<void(FlowTestGame&)> arrange;
        // A part of the expected trace line, enough to tell this error from the others.
        const char* traced;
    } rows[] = {
        {"a scene without a script", [](FlowTestGame& t) { t.Script("CUARTO_TEST", [](Scene&) {}); },
         "no scene script QV_CuartoOtherTasks for scene CUARTO_OTHER"},
        {"a second start task",
         [](FlowTestGame& t) {
             t.Script("CUARTO_TEST", [](Scene&) {
                 Item* i = AddItem(std::monostate{}, "THING", "W");
                 Friend* f = i->AddFriend("TAP");
                 // Both tasks wait on START, and a list with two such first tasks is refused.
                 f->AddTask("A", "DUMMY", "", std::string(), "START");
                 f->AddTask("B", "DUMMY", "", std::string(), "START");
             });
             t.Script("CUARTO_OTHER", [](Scene&) {});
         },
         "content error in the scene script of CUARTO_TEST"},
        {"a task of a category no row knows",
         [](FlowTestGame& t) {
             t.Script("CUARTO_TEST", [](Scene&) {
                 Item* i = AddItem(std::monostate{}, "THING", "W");
                 i->AddFriend("TAP")->AddTask("BEAM_UP", "TELEPORT", "", std::string(), "START");
             });
             t.Script("CUARTO_OTHER", [](Scene&) {});
         },
         "content error in the scene script of CUARTO_TEST: unknown task category \"TELEPORT\" in task "
         "BEAM_UP "
         "of event list TAP of item THING of scene CUARTO_TEST"},
        {"a task that waits on a branch",
         [](FlowTestGame& t) {
             t.Script("CUARTO_TEST", [](Scene&) {
                 Item* i = AddItem(std::monostate{}, "THING", "W");
                 Friend* f = i->AddFriend("TAP");
                 f->AddTask("DECIDE", "CONDITIONAL", "", std::string(), "START");
                 // Waits on DECIDE, which is a CONDITIONAL. A task may not wait on a branch, and
                 // the halt has to name the branch.
                 f->AddTask("AFTER", "DUMMY", "", std::string(), "DECIDE");
             });
             t.Script("CUARTO_OTHER", [](Scene&) {});
         },
         "DECIDE"},
        {"a start scene that names no scene",
         [](FlowTestGame& t) {
             t.host->startScene = "CUARTO_NOWHERE";
             t.Script("CUARTO_TEST", [](Scene&) {});
             t.Script("CUARTO_OTHER", [](Scene&) {});
         },
         "no start scene CUARTO_NOWHERE"},
        {"two plain shapes of one size in a test build",
         [](FlowTestGame& t) {
             // The check for equal plain shapes belongs to test builds, so the row has to switch
             // one on.
             t.host->testVersion = true;
             // Both rounds draw the same rectangle without a clip name, leaving two shapes that
             // cannot be told apart by size.
             for (int k = 0; k < 2; ++k) {
                 auto shape = rt::Clip::create(rt::ClipKind::Shape);
                 shape->graphics().beginFill(0x336699);
                 shape->graphics().drawRect(0, 0, 40.2, 20);
                 shape->graphics().endFill();
                 t.host->SceneClip("CUARTO_OTHER")->addChild(shape);
             }
             t.Script("CUARTO_TEST", [](Scene&) {});
             t.Script("CUARTO_OTHER", [](Scene&) {});
         },
         "scene CUARTO_OTHER has two plain shapes of the same size"},
    };
    for (const auto& r : rows) {
        FlowTestGame t;
        r.arrange(t);
        EngineInit();
        // A sound load starts the game in its second frame, so after three frames a start count of
        // 0 shows that the halt prevented it.
        t.Tick(3);
        EXPECT_TRUE(Engine.GameOver) << r.what;
        bool found = false;
        // The whole log is searched, because the line about the error need not be the last one.
        for (const auto& line : TraceLogLines()) found = found || line.find(r.traced) != std::string::npos;
        EXPECT_TRUE(found) << r.what << ": " << t.LastTrace();
        EXPECT_EQ(t.host->startGames, 0) << r.what;
        EXPECT_FALSE(MainFrameHandlersActive()) << r.what << ": the halt removes the frame handlers";
    }
}

TEST(LoadHalts, TheSetUpNeedsItsClipsAndRunsOnce) {
    {
        // The inner block ends this game before the next one is built, since both use the one
        // global engine.
        FlowTestGame game;
        EngineInit();
        EXPECT_TRUE(Engine.Started);
        EngineInit();
        EXPECT_TRUE(Engine.GameOver);
        EXPECT_NE(game.LastTrace().find("second time"), std::string::npos) << game.LastTrace();
    }

    // Two clips are taken away to show that the halt lists the missing clips together and does not
    // stop at the first.
    FlowTestGame bare;
    bare.host->root->removeChild(bare.host->root->childByName("mcPopUp2"));
    bare.host->root->removeChild(bare.host->root->childByName("mcTimer"));
    EngineInit();
    EXPECT_TRUE(Engine.GameOver);
    EXPECT_NE(bare.LastTrace().find("lacks mcPopUp2, mcTimer"), std::string::npos) << bare.LastTrace();
}

}  // namespace
