// The whole game played in this process, every frame as the window runs it:
// the frame (events, the stage tick) and the painting of what it changed.
// The route's three parts are played as three starts of the program on one
// data folder (each later part continues the game the one before saved and
// left). Each frame's processor time is taken; every eighth frame is
// followed by the baseline, the Cairo opaque fill of the 800 x 500 stage,
// timed on its own (the second of two, its image in the cache). Target: the mean frame within 1.5 fills, with
// the painting as the window paints and without it, as the headless player runs.

#include <malloc.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Figures.h"
#include "RealGame.h"
#include "Route.h"
#include "engine/Engine.h"
#include "runtime/Painter.h"
#include "tasks/Task.h"
#include "world/Item.h"

namespace {

struct WholeGame {
    std::vector<double> frames, ticks, paints, fills;
    std::vector<long> partFrames;
    double heapPeakMb = 0;
    int tasks = 0;
    int items = 0;
    std::string error;
};

double HeapInUseMb() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// Runs after each frame's painting, outside its timing: painter holds the
// picture as the window shows it.
using AfterPaint = std::function<void(RealGame&, const rt::DamageRegion&, const rt::Painter&)>;

WholeGame PlayWholeGame(const AfterPaint& afterPaint = nullptr) {
    WholeGame g;
    figures::StageFill fill;
    // The benchmark's own timings are held before the heap is first read:
    // room for the route's frames (about 5,900) and more, so that they do
    // not count as the game's.
    constexpr size_t kFramesHeld = 8192;
    for (std::vector<double>* v : {&g.frames, &g.ticks, &g.paints}) v->reserve(kFramesHeld);
    g.fills.reserve(kFramesHeld / 8);
    // The game's heap is what is in use beyond what the benchmark held
    // before the first start (its own baseline image and timings among it).
    const double heapBefore = HeapInUseMb();
    rt::Painter painter;
    const std::string dir = FreshDataDir("thimbral_frames");
    for (size_t k = 0; k < route::PartCount() && g.error.empty(); ++k) {
        RealGame game(dir);
        if (!game.app) {
            g.error = game.error;
            break;
        }
        painter.render(*game.stage.root());  // the window's first picture
        game.stage.damage().take(800, 500);
        long frames = 0;
        game.frameHook = [&](RealGame& r) {
            const double t0 = figures::ThreadCpuMs();
            r.frame();
            const double t1 = figures::ThreadCpuMs();
            const rt::DamageRegion damage = r.stage.damage().take(800, 500);
            if (!damage.empty()) painter.renderRegion(*r.stage.root(), damage);
            const double t2 = figures::ThreadCpuMs();
            g.ticks.push_back(t1 - t0);
            g.paints.push_back(t2 - t1);
            g.frames.push_back(t2 - t0);
            if (afterPaint) afterPaint(r, damage, painter);
            if (++frames % 8 == 0) {
                // The fill timed once its image is in the cache again, as
                // the fills beside the other figures are.
                fill.opaque();
                const double f0 = figures::ThreadCpuMs();
                fill.opaque();
                g.fills.push_back(figures::ThreadCpuMs() - f0);
                g.heapPeakMb = std::max(g.heapPeakMb, HeapInUseMb() - heapBefore);
            }
        };
        if (!game.play(route::Part(k), playthrough::PartNames()[k])) g.error = game.error;
        g.tasks = std::max(g.tasks, Engine.nTasks);
        g.items = std::max(g.items, Engine.nItems);
        g.partFrames.push_back(frames);
    }
    return g;
}

void BM_WholeGameFrames(benchmark::State& state) {
    WholeGame g;
    for (auto _ : state) g = PlayWholeGame();
    if (!g.error.empty()) return state.SkipWithError(g.error.c_str());
    const double mean = figures::Mean(g.frames), p99 = figures::Percentile(g.frames, 0.99);
    const double fill = figures::Mean(g.fills);
    state.counters["frames"] = double(g.frames.size());
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = figures::Percentile(g.frames, 1.0);
    state.counters["tick_ms"] = figures::Mean(g.ticks);
    state.counters["paint_ms"] = figures::Mean(g.paints);
    state.counters["heap_peak_MB"] = g.heapPeakMb;
    state.counters["tasks"] = g.tasks;
    state.counters["items"] = g.items;
    state.counters["item_bytes"] = double(sizeof(Item));
    state.counters["task_bytes"] = double(sizeof(Task));
    figures::Ratio(
        state, "CPU per game frame, whole game, in process (mean)", mean, "ms", "opaque fill", fill, 1.5,
        "p99 " + figures::Short(p99) + ", " + std::to_string(g.frames.size()) + " frames: tick " +
            figures::Short(figures::Mean(g.ticks)) + " + paint " + figures::Short(figures::Mean(g.paints)));
    // The frame as the headless player runs it: no painting.
    figures::Ratio(state, "CPU per game frame without painting (the headless frame), whole game, in process",
                   figures::Mean(g.ticks), "ms", "opaque fill", fill, 1.5,
                   "p99 " + figures::Short(figures::Percentile(g.ticks, 0.99)));
    figures::Absolute(
        state, "heap in use, whole game, in process (sampled every 8th frame)", g.heapPeakMb, "MB", 16,
        "beyond the benchmark's own; " + std::to_string(g.tasks) + " tasks of " +
            std::to_string(sizeof(Task)) +
            " bytes = " + figures::Short(double(g.tasks) * sizeof(Task) / 1048576.0) + " MB of records, " +
            std::to_string(g.items) + " items of " + std::to_string(sizeof(Item)) +
            " bytes = " + figures::Short(double(g.items) * sizeof(Item) / 1048576.0) + " MB");
}
BENCHMARK(BM_WholeGameFrames)->Unit(benchmark::kSecond)->Iterations(1);

// Not a figure: every frame of the route whose damage was repainted in part
// is checked against the same stage drawn whole by a painter that keeps
// nothing; the rows counted are those that differ in any byte.
void BM_RegionRepaintsMatchWholePictures(benchmark::State& state) {
    rt::Painter whole;
    long checked = 0, differing = 0, rows = 0;
    std::string first;
    const AfterPaint compare = [&](RealGame& r, const rt::DamageRegion& damage, const rt::Painter& shown) {
        if (damage.empty() || damage.full) return;
        const rt::Clip& root = *r.stage.root();
        whole.renderClip(root, root.localMatrix());
        ++checked;
        long bad = 0;
        for (int y = 0; y < shown.height(); ++y) {
            const uint8_t* a = shown.data() + size_t(y) * shown.stride();
            const uint8_t* b = whole.data() + size_t(y) * whole.stride();
            if (std::memcmp(a, b, size_t(shown.width()) * 4) == 0) continue;
            if (bad++ == 0 && first.empty())
                first = "frame " + std::to_string(checked) + " row " + std::to_string(y);
        }
        differing += bad > 0;
        rows += bad;
    };
    WholeGame g;
    for (auto _ : state) g = PlayWholeGame(compare);
    if (!g.error.empty()) return state.SkipWithError(g.error.c_str());
    state.counters["frames_checked"] = double(checked);
    state.counters["frames_differing"] = double(differing);
    state.counters["rows_differing"] = double(rows);
    std::printf("CHECK| region repaints over the route: %ld frames checked, %ld differ (%ld rows)%s%s\n",
                checked, differing, rows, first.empty() ? "" : "; first: ", first.c_str());
}
BENCHMARK(BM_RegionRepaintsMatchWholePictures)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
