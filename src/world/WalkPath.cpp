// Route planning over a walk grid.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "engine/Engine.h"
#include "engine/Flags.h"
#include "engine/TraceLog.h"
#include "tasks/Task.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/Walking.h"

namespace {

constexpr int kStraight = 10;
constexpr int kDiagonal = 14;

}  // namespace

std::optional<std::vector<GridCell>> FindGridPath(const WalkCells& grid, int startRow, int startCol,
                                                  int endRow, int endCol) {
    if (grid.empty()) return std::nullopt;
    const int rows = static_cast<int>(grid.size());
    const int cols = static_cast<int>(grid[0].size());
    if (!CellHoldsWalkable(grid, endRow, endCol)) return std::nullopt;
    if (startRow < 0 || startCol < 0 || startRow >= rows || startCol >= cols) return std::nullopt;

    // The grid with a border of blocked cells, flat, so that neighbours need
    // no bounds checks. A row shorter than the first (damaged data) is
    // blocked where it ends.
    const int w = cols + 2;
    struct Node {
        int cost = 0;
        int estimate = 0;
        int parent = -1;
        int order = 0;
        unsigned char walkable = 0;
        unsigned char state = 0;  // 0 not reached, 1 open, 2 closed
    };
    std::vector<Node> nodes(static_cast<size_t>(rows + 2) * static_cast<size_t>(w));
    for (int r = 0; r < rows; ++r) {
        const auto& row = grid[r];
        const int len = std::min(cols, static_cast<int>(row.size()));
        Node* out = &nodes[static_cast<size_t>(r + 1) * w + 1];
        for (int c = 0; c < len; ++c) out[c].walkable = row[c] == 1;
    }
    // The open list is a heap ordered by estimated cost, then by the order in
    // which a cell was first reached: the cell reached earliest wins a tie. A
    // cheaper way to an open cell pushes a new entry; stale ones are skipped.
    std::vector<int> cellOfOrder;
    std::vector<std::uint64_t> open;
    auto push = [&](const Node& node) {
        open.push_back((static_cast<std::uint64_t>(node.cost + node.estimate) << 32) |
                       static_cast<std::uint32_t>(node.order));
        std::push_heap(open.begin(), open.end(), std::greater<>());
    };
    const int start = (startRow + 1) * w + startCol + 1;
    const int target = (endRow + 1) * w + endCol + 1;
    const int offsets[8] = {-w - 1, -w, -w + 1, -1, 1, w - 1, w, w + 1};
    const int steps[8] = {kDiagonal, kStraight, kDiagonal, kStraight,
                          kStraight, kDiagonal, kStraight, kDiagonal};
    nodes[start].state = 1;
    cellOfOrder.push_back(start);
    push(nodes[start]);
    while (!open.empty() && nodes[target].state != 2) {
        std::pop_heap(open.begin(), open.end(), std::greater<>());
        const std::uint64_t top = open.back();
        open.pop_back();
        const int cell = cellOfOrder[static_cast<std::uint32_t>(top)];
        Node& cur = nodes[cell];
        if (cur.state == 2 || static_cast<int>(top >> 32) != cur.cost + cur.estimate) continue;
        cur.state = 2;
        for (int k = 0; k < 8; ++k) {
            const int next = cell + offsets[k];
            Node& nb = nodes[next];
            if (!nb.walkable || nb.state == 2) continue;
            const int g = cur.cost + steps[k];
            if (nb.state == 1) {
                if (g >= nb.cost) continue;
            } else {
                nb.state = 1;
                nb.order = static_cast<int>(cellOfOrder.size());
                cellOfOrder.push_back(next);
                nb.estimate = (std::abs(next / w - 1 - endRow) + std::abs(next % w - 1 - endCol)) * kStraight;
            }
            nb.parent = cell;
            nb.cost = g;
            push(nb);
        }
    }
    if (nodes[target].state != 2) return std::nullopt;
    std::vector<GridCell> route;
    for (int cell = target; cell != start; cell = nodes[cell].parent)
        route.push_back({cell / w - 1, cell % w - 1});
    route.push_back({startRow, startCol});
    return route;
}

void PlanWalkPath(MovieCharacter& character) {
    Scene* scene = Engine.curScene;
    if (!scene) return;
    auto route = FindGridPath(scene->WalkMap, Engine.StartRow, Engine.StartCol, Engine.EndRow, Engine.EndCol);
    if (!route) {
        TraceLog("walk of " + character.MovieName + ": no route from cell " +
                 std::to_string(Engine.StartRow) + "," + std::to_string(Engine.StartCol) + " to " +
                 std::to_string(Engine.EndRow) + "," + std::to_string(Engine.EndCol) + " in " + scene->Name);
        character.PathPoints.reset();
        return;
    }
    // Cells as fractional rows and columns, so that midpoints fall between.
    std::vector<std::pair<double, double>> cells;
    for (const GridCell& c : *route) cells.emplace_back(c.row, c.col);
    const std::string pace = character.WalkTask ? character.WalkTask->Walk().WalkPace : "NORMAL";
    if (pace == "SLOW" || scene->FineWalkGrid) {
        std::vector<std::pair<double, double>> dense;
        for (size_t k = 0; k < cells.size(); ++k) {
            if (k > 0) {
                dense.emplace_back((cells[k - 1].first + cells[k].first) / 2,
                                   (cells[k - 1].second + cells[k].second) / 2);
            }
            dense.push_back(cells[k]);
        }
        cells = std::move(dense);
    }
    if (pace == "FAST") {
        std::vector<std::pair<double, double>> sparse{cells.front()};
        for (size_t k = 1; k < cells.size(); k += 2) sparse.push_back(cells[k]);
        if (cells.size() % 2 == 0) sparse.push_back(cells.back());
        cells = std::move(sparse);
    }
    character.HWalkCounter = 0;
    character.VWalkCounter = 0;
    character.swWalking = true;
    AddWalkingCharacter(&character);
    character.curWalking = static_cast<int>(cells.size()) - 1;
    const SceneRect wr = scene->WalkRangeRect.value_or(SceneRect{});
    character.PathPoints.emplace();
    for (const auto& [row, col] : cells) {
        character.PathPoints->emplace_back(wr.left + col * scene->CellWidth + scene->CellWidth / 2.0,
                                           wr.top + row * scene->CellHeight + scene->CellHeight / 2.0);
    }
}
