// One stage tick without drawing: of the real game standing at the door wall
// (reached by the route), and, not the real game, of a synthetic stage of
// 2,000 clips: nested groups of animated clips, most playing, some stopped,
// children that come and go with frames.

#include <benchmark/benchmark.h>

#include <memory>

#include "RealGame.h"
#include "Route.h"
#include "runtime/Library.h"
#include "runtime/Stage.h"

namespace {

rt::ShapeDef Box(double x, double w, int from, int to) {
    rt::ShapeDef s;
    s.x = x, s.w = w, s.h = 10;
    s.fill = rt::Color{120, 80, 40, 1};
    s.fromFrame = from, s.toFrame = to;
    return s;
}

void DefineSymbols(rt::Library& lib) {
    rt::SymbolDef blink;  // a 2-frame loop
    blink.name = "Blink";
    blink.frames = 2;
    blink.shapes = {Box(0, 4, 1, 1), Box(0, 6, 2, 2)};
    lib.define(blink);

    rt::SymbolDef anim;  // 24 frames; a child present on half of them
    anim.name = "Anim";
    anim.frames = 24;
    anim.labels.emplace(1, "start");
    anim.labels.emplace(12, "middle");
    anim.shapes = {Box(0, 10, 1, 12), Box(0, 20, 13, 0)};
    rt::ChildDef dot;
    dot.name = "mcDot";
    dot.symbol = "Blink";
    dot.fromFrame = 1, dot.toFrame = 12;
    rt::KeyDef k1, k2;
    k1.frame = 1, k1.x = 0, k1.tween = true;
    k2.frame = 12, k2.x = 30;
    dot.keys = {k1, k2};
    anim.children = {dot};
    lib.define(anim);

    rt::SymbolDef group;  // six animations
    group.name = "Group";
    for (int i = 0; i < 6; ++i) {
        rt::ChildDef c;
        c.name = "mcAnim" + std::to_string(i);
        c.symbol = "Anim";
        c.x = i * 40;
        group.children.push_back(c);
    }
    lib.define(group);
}

// 19 scenes x 10 groups x (1 + 6 animations, each with its dot half the time):
// about 2,000 clips at any frame.
struct BigStage {
    rt::Library lib;
    rt::Stage stage;

    BigStage() {
        DefineSymbols(lib);
        rt::ClipPtr root = rt::Clip::create(rt::ClipKind::MovieClip, "root1");
        for (int s = 0; s < 19; ++s) {
            rt::ClipPtr scene = rt::Clip::create(rt::ClipKind::MovieClip, "mcScene" + std::to_string(s));
            scene->setVisible(s == 0);  // playing clips advance in hidden scenes too
            root->addChild(scene);
            for (int g = 0; g < 10; ++g) {
                rt::ClipPtr group = lib.instantiate("Group");
                group->setY(g * 20);
                scene->addChild(group);
                for (int i = 0; i < 6; ++i)
                    if ((s + g + i) % 4 == 0) group->childAt(i)->stop();
            }
        }
        stage.setRoot(root);
    }
    static int Count(const rt::Clip& c) {
        int n = 1;
        for (auto& k : c.children()) n += Count(*k);
        return n;
    }
};

void BM_StageTick2000(benchmark::State& state) {
    BigStage big;
    for (int i = 0; i < 30; ++i) big.stage.tick();  // settle into the loops
    long clips = 0, ticks = 0;
    for (auto _ : state) {
        big.stage.tick();
        state.PauseTiming();
        clips += BigStage::Count(*big.stage.root());
        ++ticks;
        state.ResumeTiming();
    }
    state.counters["clips"] = ticks ? double(clips) / ticks : 0;  // on average over the frames ticked
    state.SetLabel("synthetic stage, not the real game");
}
BENCHMARK(BM_StageTick2000)->Unit(benchmark::kMillisecond);

// The real game's stage, every scene's clips on it, ticked as the window
// ticks it (with the engine's frame handlers), standing still at the door
// wall. A fixed count of frames keeps it far from the autosave.
void BM_RealGameStageTick(benchmark::State& state) {
    RealGame game;
    if (!game.play(route::Part(0, "screenshot door_wall"), "part1.txt"))
        return state.SkipWithError(game.error.c_str());
    for (auto _ : state) game.stage.tick();
    state.counters["clips"] = BigStage::Count(*game.stage.root());
    state.SetLabel("the real game at the door wall");
}
BENCHMARK(BM_RealGameStageTick)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace
