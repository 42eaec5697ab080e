// The whole start-up load of a 60-scene world of the game's size (fifteen
// items a scene, 2,700 tasks in all): the engine set-up, the nineteen
// load steps and the walk-grid phase, on the real clock. The load should fit
// one 100 ms slice: "frames" reports how many frames it took.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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
                f->AddTask("T" + std::to_string(t), t % 2 ? "ACTION" : "DUMMY", "ADD",
                           std::string("FLAG_" + std::to_string(t)), "T" + std::to_string(t - 1));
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
        if (Engine.GameOver) state.SkipWithError("the load halted");
        RemoveMainFrameHandlers();
        SetHaltHandlers(nullptr);
        SetEngineHost(nullptr);
        host.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["load_frames"] = loadFrames;
    state.counters["load_ms"] = loadMs;
    state.counters["tasks"] = Engine.nTasks;
}
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
