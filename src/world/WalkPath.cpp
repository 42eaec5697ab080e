// Route planning over a walk grid.

#include <cstdlib>
#include <queue>
#include <tuple>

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

    // The open list is a heap ordered by estimated cost, then by the order in
    // which a cell was first reached: the cell reached earliest wins a tie. A
    // cheaper way to an open cell pushes a new entry; stale ones are skipped.
    enum : unsigned char { None, Open, Closed };
    const size_t n = static_cast<size_t>(rows) * static_cast<size_t>(cols);
    std::vector<unsigned char> state(n, None);
    std::vector<int> cost(n, 0);
    std::vector<int> estimate(n, 0);
    std::vector<int> order(n, 0);
    std::vector<int> parent(n, -1);
    using Entry = std::tuple<int, int, int>;  // cost + estimate, reach order, cell
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;

    const int start = startRow * cols + startCol;
    const int target = endRow * cols + endCol;
    int reached = 0;
    state[start] = Open;
    order[start] = reached++;
    open.emplace(0, order[start], start);
    while (!open.empty() && state[target] != Closed) {
        const auto [f, ord, cell] = open.top();
        open.pop();
        if (state[cell] == Closed || f != cost[cell] + estimate[cell]) continue;
        state[cell] = Closed;
        const int r = cell / cols;
        const int c = cell % cols;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if (dr == 0 && dc == 0) continue;
                const int nr = r + dr;
                const int nc = c + dc;
                if (nr < 0 || nc < 0 || nr >= rows || nc >= cols) continue;
                if (!CellHoldsWalkable(grid, nr, nc)) continue;
                const int next = nr * cols + nc;
                if (state[next] == Closed) continue;
                const int g = cost[cell] + (dr == 0 || dc == 0 ? kStraight : kDiagonal);
                if (state[next] == Open) {
                    if (g >= cost[next]) continue;
                } else {
                    state[next] = Open;
                    order[next] = reached++;
                    estimate[next] = (std::abs(nr - endRow) + std::abs(nc - endCol)) * kStraight;
                }
                parent[next] = cell;
                cost[next] = g;
                open.emplace(g + estimate[next], order[next], next);
            }
        }
    }
    if (state[target] != Closed) return std::nullopt;
    std::vector<GridCell> route;
    for (int cell = target; cell != start; cell = parent[cell]) route.push_back({cell / cols, cell % cols});
    route.push_back({startRow, startCol});
    return route;
}

void PlanWalkPath(MovieCharacter& character) {
    Scene* scene = Engine.curScene;
    if (!scene) return;
    auto route = FindGridPath(scene->WalkMap, Engine.StartRow, Engine.StartCol, Engine.EndRow, Engine.EndCol);
    if (!route) {
        TraceLog("walk of " + character.MovieName + ": no route from cell " + std::to_string(Engine.StartRow) +
                 "," + std::to_string(Engine.StartCol) + " to " + std::to_string(Engine.EndRow) + "," +
                 std::to_string(Engine.EndCol) + " in " + scene->Name);
        character.PathPoints.reset();
        return;
    }
    // Cells as fractional rows and columns, so that midpoints fall between.
    std::vector<std::pair<double, double>> cells;
    for (const GridCell& c : *route) cells.emplace_back(c.row, c.col);
    const std::string pace = character.WalkTask ? character.WalkTask->WalkPace : "NORMAL";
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
