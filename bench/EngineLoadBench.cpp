// The start-up in this process: of the real game (the authored assets loaded,
// the clips built, the document class constructed, then frames until the
// title stands), and, not the real game, the whole start-up load of a
// synthetic 60-scene world of the game's size (fifteen items a scene, 2,700
// tasks in all): the engine set-up, the nineteen load steps and the
// walk-grid phase, on the real clock. The load should fit one 100 ms slice:
// "frames" reports how many frames it took. The start of the program itself
// (its libraries linked, its process) is ProgramBench's.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Figures.h"
#include "RealGame.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/EngineInit.h"
#include "engine/Factories.h"
#include "engine/FrameLoop.h"
#include "engine/HaltEngine.h"
#include "engine/SceneScriptTable.h"
#include "runtime/Clip.h"
#include "runtime/Clock.h"
#include "runtime/Stage.h"
#include "tasks/Friend.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

std::string SceneName(int k) {
    return "CUARTO_BENCH_" + std::to_string(k);
}

class BenchHost : public EngineHost {
  public:
    rt::Stage stage;
    rt::RealClock clock;
    rt::ClipPtr root = rt::Clip::create(rt::ClipKind::MovieClip, "root");

    BenchHost() {
        for (const char* n : {"mcMain", "mcExit", "mcPopUp", "mcPopUp2", "mcDialogWindow", "mcGlobalDrag",
                              "mcSkipIntroText", "mcTimer", "mcTimer2", "mcPerdiste", "mcScreen"}) {
            root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, n));
        }
        root->childByName("mcExit")->setVisible(false);
        for (int n = 1; n <= 28; ++n) {
            auto box = root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcBox" + std::to_string(n)));
            for (const char* part : {"mcShowBox", "mcDragBox", "mcFondo", "mcBorde"})
                box->addChild(rt::Clip::create(rt::ClipKind::MovieClip, part));
        }
        for (int k = 1; k <= 60; ++k) {
            auto scene = root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mc" + SceneName(k)));
            auto range = scene->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcWalkRange"));
            range->graphics().beginFill(0);
            range->graphics().drawRect(0, 100, 800, 400);
            range->graphics().endFill();
            for (int i = 1; i <= 15; ++i)
                scene->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcThing" + std::to_string(i)));
        }
        stage.setRoot(root);
    }
    rt::Clip* Root() override { return root.get(); }
    rt::Stage* Stage() override { return &stage; }
    const rt::Clock& Clock() override { return clock; }
    void RegisterSceneMovies() override {
        for (int k = 1; k <= 60; ++k)
            AddScene(SceneName(k), root->childByName("mc" + SceneName(k)).get(), "");
    }
    void SetStartScene() override { Engine.StartSceneName = SceneName(1); }
    void SetSceneLists() override {
        // A walkable band in the middle of every grid, as run lists.
        for (int k = 1; k <= 60; ++k) AddTerrainMap(SceneName(k), {2000, 6000, -1}, {1500, 7000, -1});
    }
};

void BuildScene(const std::string& name) {
    Engine.curScene = FindScene(name);
    AddItem(std::monostate{}, "STARTGAME_" + name, "S");
    AddItem(std::monostate{}, "DELAY_" + name, "D");
    AddItem(std::monostate{}, "Mouse" + name, "M");
    for (int i = 1; i <= 15; ++i) {
        const std::string id = name + "_THING" + std::to_string(i);
        Item* item = AddItem(std::string("mcThing" + std::to_string(i)), id, "W", std::string("thing"));
        if (!item) continue;
        for (const char* source : {"MOUSE"}) {
            Friend* f = item->AddFriend(source);
            if (!f) continue;
            f->AddTask("T0", "DUMMY", "", std::string(), "START");
            for (int t = 1; t < 3; ++t) {
                f->AddTask(std::string("T") + std::to_string(t), t % 2 ? "ACTION" : "DUMMY", "ADD",
                           std::string("FLAG_") + std::to_string(t),
                           std::string("T") + std::to_string(t - 1));
            }
        }
    }
}

void BM_StartupLoad(benchmark::State& state) {
    int frames = 0;
    int loadFrames = 0;
    double loadMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetEngine();
        SceneScripts::Clear();
        auto host = std::make_unique<BenchHost>();
        SetEngineHost(host.get());
        for (int k = 1; k <= 60; ++k) {
            const std::string name = SceneName(k);
            SceneScripts::Register(SceneScriptClassName(name), [name] { BuildScene(name); });
        }
        state.ResumeTiming();

        EngineInit();
        frames = 0;
        loadFrames = 0;
        const double start = host->clock.nowMs();
        while (Engine.GameState != Engine.GameStatePlaying && !Engine.GameOver && frames < 1000) {
            host->stage.tick();
            ++frames;
            if (loadFrames == 0 && Engine.LoadStepIndex > Engine.LastLoadStep) {
                loadFrames = frames;
                loadMs = host->clock.nowMs() - start;
            }
        }

        state.PauseTiming();
        const bool halted = Engine.GameOver;
        RemoveMainFrameHandlers();
        SetHaltHandlers(nullptr);
        SetEngineHost(nullptr);
        host.reset();
        if (halted) {
            state.SkipWithError("the load halted");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["load_frames"] = loadFrames;
    state.counters["load_ms"] = loadMs;
    state.counters["tasks"] = Engine.nTasks;
    state.SetLabel("synthetic world, not the real game");
}
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

// The real game made as the program makes it, then run until the title
// menu stands (the new game's loads behind it); "build_ms" is the making,
// up to the first frame.
void BM_RealGameStartToTitle(benchmark::State& state) {
    double buildMs = 0;
    int frames = 0;
    std::unique_ptr<RealGame> game;
    for (auto _ : state) {
        state.PauseTiming();
        game.reset();  // the last game's end is no part of this start
        state.ResumeTiming();
        const double t0 = figures::ThreadCpuMs();
        game = std::make_unique<RealGame>();
        buildMs += figures::ThreadCpuMs() - t0;
        if (!game->app) return state.SkipWithError(game->error.c_str());
        frames = 0;
        for (rt::ClipPtr title; frames < 500; ++frames) {
            title = game->stage.root()->childByName("mcPresentation");
            if (title && title->visible() && title->currentFrameLabel() == "Intro") break;
            game->frame();
        }
    }
    state.counters["build_ms"] = buildMs / double(state.iterations());
    state.counters["frames"] = frames;
    state.SetLabel("the real game");
}
BENCHMARK(BM_RealGameStartToTitle)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
