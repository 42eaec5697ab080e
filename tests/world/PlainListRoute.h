#pragma once
// The route search written the plain way, as it was first written: every
// choice and every removal scans the whole open list. Open cells are kept in
// the order first reached; the lowest sum wins, the earliest reached among
// equals. The tests hold FindGridPath to its routes, and the benchmark
// measures FindGridPath against it.

#include <cstdlib>
#include <optional>
#include <vector>

#include "world/WalkGrid.h"

inline std::optional<std::vector<GridCell>> PlainListRoute(const WalkCells& grid, int sr, int sc, int er,
                                                           int ec) {
    if (grid.empty() || !CellHoldsWalkable(grid, er, ec)) return std::nullopt;
    const int rows = static_cast<int>(grid.size());
    const int cols = static_cast<int>(grid[0].size());
    if (sr < 0 || sc < 0 || sr >= rows || sc >= cols) return std::nullopt;
    struct Node {
        int g = 0, h = 0, parent = -1;
        bool open = false, closed = false;
    };
    std::vector<Node> nodes(static_cast<size_t>(rows) * cols);
    std::vector<int> open;
    const int start = sr * cols + sc, target = er * cols + ec;
    nodes[start].open = true;
    open.push_back(start);
    while (!open.empty() && !nodes[target].closed) {
        size_t best = 0;
        int bestSum = 999999;
        for (size_t i = open.size(); i-- > 0;) {
            const Node& n = nodes[open[i]];
            const bool hasSum = open[i] != start;
            if (hasSum && n.g + n.h <= bestSum) {
                bestSum = n.g + n.h;
                best = i;
            }
        }
        const int cell = open[best];
        open.erase(open.begin() + static_cast<long>(best));
        nodes[cell].open = false;
        nodes[cell].closed = true;
        const int r = cell / cols, c = cell % cols;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const int nr = r + dr, nc = c + dc;
                if ((dr == 0 && dc == 0) || nr < 0 || nc < 0 || nr >= rows || nc >= cols) continue;
                const auto& row = grid[nr];
                if (nc >= static_cast<int>(row.size()) || row[nc] != 1) continue;
                Node& n = nodes[nr * cols + nc];
                if (n.closed) continue;
                const int g = nodes[cell].g + (dr == 0 || dc == 0 ? 10 : 14);
                if (n.open) {
                    if (g >= n.g) continue;
                } else {
                    n.open = true;
                    n.h = (std::abs(nr - er) + std::abs(nc - ec)) * 10;
                    open.push_back(nr * cols + nc);
                }
                n.g = g;
                n.parent = cell;
            }
        }
    }
    if (!nodes[target].closed) return std::nullopt;
    std::vector<GridCell> route;
    for (int cell = target; cell != start; cell = nodes[cell].parent)
        route.push_back({cell / cols, cell % cols});
    route.push_back({sr, sc});
    return route;
}
