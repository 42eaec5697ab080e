// Not the real game's grids: a route across a synthetic walk grid of 115 by
// 100 cells with blockers, from one corner to the other. Target: 0.2 ms a route, the maze included.
// The baseline is the same search with plain lists (every choice and every
// removal scans the whole open list, tests/world/PlainListRoute.h), as the
// route search was first written; both must give the same route.

#include <benchmark/benchmark.h>

#include <vector>

#include "Figures.h"
#include "world/PlainListRoute.h"
#include "world/Walking.h"

namespace {

constexpr int kCols = 115;
constexpr int kRows = 100;

// Furniture bases scattered over the floor (30 of 4 by 5 cells) and two long
// counters the route must go round (grid 0); or, the worst case, four walls
// across the whole floor with gaps at alternating ends, so that the route
// winds through every part of it (grid 1).
WalkCells MakeGrid(int kind) {
    WalkCells g(kRows, std::vector<int>(kCols, 1));
    for (int k = 0; k < 30; ++k) {
        const int r0 = (k * 37) % (kRows - 6);
        const int c0 = (k * 53) % (kCols - 6);
        for (int r = r0; r < r0 + 4; ++r)
            for (int c = c0; c < c0 + 5; ++c) g[r][c] = 0;
    }
    if (kind == 0) {
        for (int c = 10; c < kCols - 25; ++c) g[30][c] = g[31][c] = 0;
        for (int c = 25; c < kCols - 10; ++c) g[65][c] = g[66][c] = 0;
    } else {
        for (int wall = 1; wall <= 4; ++wall) {
            const int col = wall * kCols / 5;
            for (int r = 0; r < kRows; ++r) {
                const bool gap = wall % 2 ? r >= kRows - 8 : r < 8;
                for (int c = col - 1; c <= col + 1; ++c) g[r][c] = gap ? 1 : 0;
            }
        }
    }
    // Room to stand at both corners.
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            g[r][c] = 1;
            g[kRows - 1 - r][kCols - 1 - c] = 1;
        }
    }
    return g;
}

void BM_FindGridPath(benchmark::State& state) {
    const WalkCells grid = MakeGrid(static_cast<int>(state.range(0)));
    size_t length = 0;
    if (!FindGridPath(grid, 1, 1, kRows - 2, kCols - 2)) state.SkipWithError("no route across the grid");
    for (auto _ : state) {
        auto route = FindGridPath(grid, 1, 1, kRows - 2, kCols - 2);
        length = route ? route->size() : 0;
        benchmark::DoNotOptimize(route);
    }
    state.counters["cells"] = static_cast<double>(length);
}
BENCHMARK(BM_FindGridPath)->ArgName("maze")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FindGridPathPlainListBaseline(benchmark::State& state) {
    const WalkCells grid = MakeGrid(static_cast<int>(state.range(0)));
    const auto fast = FindGridPath(grid, 1, 1, kRows - 2, kCols - 2);
    auto plain = PlainListRoute(grid, 1, 1, kRows - 2, kCols - 2);
    bool same = fast && plain && fast->size() == plain->size();
    for (size_t k = 0; same && k < plain->size(); ++k)
        same = (*fast)[k].row == (*plain)[k].row && (*fast)[k].col == (*plain)[k].col;
    if (!same) state.SkipWithError("the two searches found different routes");
    for (auto _ : state) {
        plain = PlainListRoute(grid, 1, 1, kRows - 2, kCols - 2);
        benchmark::DoNotOptimize(plain);
    }
    state.counters["cells"] = static_cast<double>(plain ? plain->size() : 0);
}
BENCHMARK(BM_FindGridPathPlainListBaseline)->ArgName("maze")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The maze's route and the plain-list search in turn, for the table.
void BM_PathSearchMazeAgainstPlainList(benchmark::State& state) {
    const WalkCells grid = MakeGrid(1);
    const auto t = figures::Interleave(
        state, [&] { benchmark::DoNotOptimize(FindGridPath(grid, 1, 1, kRows - 2, kCols - 2)); },
        [&] { benchmark::DoNotOptimize(PlainListRoute(grid, 1, 1, kRows - 2, kCols - 2)); });
    figures::AgainstBaseline(state, "path search, maze case (synthetic grid)", t.work, "ms",
                             "plain-list search", t.baseline, 0.2);
}
BENCHMARK(BM_PathSearchMazeAgainstPlainList)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
