// Not the real game: one frame of the flow scheduler over a synthetic world
// of ten running flows (the main flow and nine free flows) of ten tasks
// each. Target: 0.5 ms a frame. The real game's flows run inside its frames:
// GameFrameBench and RenderBench time those.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/FlowScheduler.h"
#include "engine/Flows.h"
#include "runtime/Clip.h"
#include "tasks/Friend.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

class BenchHost : public EngineHost {
  public:
    rt::ClipPtr root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
    rt::Clip* Root() override { return root.get(); }
};

void BM_ProcessFlowsTenFlows(benchmark::State& state) {
    ResetEngine();
    BenchHost host;
    SetEngineHost(&host);
    auto sceneClip = host.root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcCuartoBench"));
    Engine.curScene = AddScene("CUARTO_BENCH", sceneClip.get(), "");
    Engine.NewVersion = 1;
    for (int f = 0; f < 10; ++f) {
        Item* item = AddItem(std::monostate{}, "THING" + std::to_string(f), "W");
        Friend* list = item->AddFriend("FLOW");
        list->AddTask("T0", "DUMMY", "", std::string(), "START");
        for (int t = 1; t < 9; ++t) {
            list->AddTask(std::string("T") + std::to_string(t), "DUMMY", "", std::string(),
                          std::string("T") + std::to_string(t - 1));
        }
        // The flow stays running: its last task waits for a flag that never comes.
        list->AddTask("WAIT", "WAIT_FOR_ACTION", "", std::string("NEVER"), "T8");
        list->ResolveTaskLinks();
        Run(list, nullptr, nullptr, f != 0);
    }
    ProcessFlows();
    for (auto _ : state) ProcessFlows();
    state.counters["flows"] = Engine.nRunningFlows;
    state.SetLabel("synthetic flows, not the real game");
    SetEngineHost(nullptr);
    ResetEngine();
}
BENCHMARK(BM_ProcessFlowsTenFlows)->Unit(benchmark::kMicrosecond);

}  // namespace
