// Route planning over a walk grid.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>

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

// The route search's working memory, kept between searches so that a search
// allocates nothing once a grid of its size has been seen. Each search
// rewrites every cell's cost from the grid, so nothing else needs clearing;
// the open list is left empty at the end of each search.
class RouteSearch {
  public:
    std::optional<std::vector<GridCell>> Find(const WalkCells& grid, int startRow, int startCol, int endRow,
                                              int endCol);

  private:
    // A cell's cost is the cheapest way to it found so far; kClosed once it
    // has been taken from the open list, and for blocked cells, so that no
    // step improves it; kUnreached before any step reaches it. A reached
    // cell also keeps its estimate, the step that reached it (an index of
    // the step tables) and its order of first reach.
    static constexpr int kClosed = -1;
    static constexpr int kUnreached = std::numeric_limits<int>::max();

    // Lays the grid out flat with a border of blocked cells, so that
    // neighbours need no bounds checks. Rows are padded to a power-of-two
    // width, so that a cell's row and column are a shift and a mask. A row
    // shorter than the first (damaged data) is blocked where it ends.
    void Lay(const WalkCells& grid, int rows, int cols);
    int Row(int cell) const { return (cell >> shift_) - 1; }
    int Col(int cell) const { return (cell & ((1 << shift_) - 1)) - 1; }

    // The open list: for each estimated total (cost + estimate), the orders
    // in which its cells were first reached, ascending, from `head` on. The
    // lowest total is taken first, and among equal totals the cell reached
    // earliest. A cheaper way to an open cell adds a new entry; the stale
    // one is skipped when taken.
    struct Bucket {
        std::vector<std::uint32_t> orders;
        size_t head = 0;
    };
    void Push(int total, std::uint32_t order);
    void InsertSorted(Bucket& b, std::uint32_t order);
    bool Pop(int& total, std::uint32_t& order);
    void ClearOpen();

    int shift_ = 0;
    std::vector<int> cost_;
    std::vector<int> estimate_;
    std::vector<unsigned char> step_;
    std::vector<std::uint32_t> order_;
    std::vector<int> cellOfOrder_;  // cell, by order of first reach
    std::vector<Bucket> buckets_;
    int lowest_ = 0;      // no entry below this total
    size_t entries_ = 0;  // entries in the buckets, stale ones included
};

void RouteSearch::Lay(const WalkCells& grid, int rows, int cols) {
    shift_ = static_cast<int>(std::bit_width(static_cast<unsigned>(cols + 1)));
    const size_t w = size_t{1} << shift_;
    const size_t n = static_cast<size_t>(rows + 2) * w;
    cost_.assign(n, kClosed);
    estimate_.resize(n);
    step_.resize(n);
    order_.resize(n);
    for (int r = 0; r < rows; ++r) {
        const auto& row = grid[r];
        const int len = std::min(cols, static_cast<int>(row.size()));
        int* out = &cost_[static_cast<size_t>(r + 1) * w + 1];
        for (int c = 0; c < len; ++c) {
            if (row[c] == 1) out[c] = kUnreached;
        }
    }
}

inline void RouteSearch::Push(int total, std::uint32_t order) {
    if (static_cast<size_t>(total) >= buckets_.size()) buckets_.resize(static_cast<size_t>(total) + 1);
    Bucket& b = buckets_[total];
    // A cell reached for the first time has the highest order yet.
    if (b.orders.size() == b.head || b.orders.back() < order) {
        b.orders.push_back(order);
    } else {
        InsertSorted(b, order);
    }
    if (entries_ == 0 || total < lowest_) lowest_ = total;
    ++entries_;
}

void RouteSearch::InsertSorted(Bucket& b, std::uint32_t order) {
    b.orders.insert(std::upper_bound(b.orders.begin() + static_cast<long>(b.head), b.orders.end(), order),
                    order);
}

inline bool RouteSearch::Pop(int& total, std::uint32_t& order) {
    if (entries_ == 0) return false;
    while (buckets_[lowest_].head == buckets_[lowest_].orders.size()) ++lowest_;
    Bucket& b = buckets_[lowest_];
    total = lowest_;
    order = b.orders[b.head++];
    if (b.head == b.orders.size()) {
        b.orders.clear();
        b.head = 0;
    }
    --entries_;
    return true;
}

void RouteSearch::ClearOpen() {
    for (; entries_ > 0; ++lowest_) {
        Bucket& b = buckets_[lowest_];
        entries_ -= b.orders.size() - b.head;
        b.orders.clear();
        b.head = 0;
    }
}

std::optional<std::vector<GridCell>> RouteSearch::Find(const WalkCells& grid, int startRow, int startCol,
                                                       int endRow, int endCol) {
    const int rows = static_cast<int>(grid.size());
    const int cols = static_cast<int>(grid[0].size());
    Lay(grid, rows, cols);
    const int w = 1 << shift_;
    const int start = (startRow + 1) * w + startCol + 1;
    const int target = (endRow + 1) * w + endCol + 1;
    const int offsets[8] = {-w - 1, -w, -w + 1, -1, 1, w - 1, w, w + 1};
    const int steps[8] = {kDiagonal, kStraight, kDiagonal, kStraight,
                          kStraight, kDiagonal, kStraight, kDiagonal};
    auto estimate = [&](int cell) {
        return (std::abs(Row(cell) - endRow) + std::abs(Col(cell) - endCol)) * kStraight;
    };
    cellOfOrder_.clear();
    cost_[start] = 0;
    estimate_[start] = estimate(start);
    order_[start] = 0;
    cellOfOrder_.push_back(start);
    Push(estimate_[start], 0);
    bool found = false;
    int total = 0;
    std::uint32_t order = 0;
    while (Pop(total, order)) {
        const int cell = cellOfOrder_[order];
        const int cost = cost_[cell];
        // Stale: taken already, or reached more cheaply since.
        if (total != cost + estimate_[cell]) continue;
        cost_[cell] = kClosed;
        if (cell == target) {
            found = true;
            break;
        }
        // Unrolled, the branches of the eight steps are predicted apart.
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k) {
            const int next = cell + offsets[k];
            const int g = cost + steps[k];
            if (g >= cost_[next]) continue;
            if (cost_[next] == kUnreached) {
                estimate_[next] = estimate(next);
                order_[next] = static_cast<std::uint32_t>(cellOfOrder_.size());
                cellOfOrder_.push_back(next);
            }
            cost_[next] = g;
            step_[next] = static_cast<unsigned char>(k);
            Push(g + estimate_[next], order_[next]);
        }
    }
    ClearOpen();
    if (!found) return std::nullopt;
    std::vector<GridCell> route;
    for (int cell = target; cell != start; cell -= offsets[step_[cell]])
        route.push_back({Row(cell), Col(cell)});
    route.push_back({startRow, startCol});
    return route;
}

}  // namespace

std::optional<std::vector<GridCell>> FindGridPath(const WalkCells& grid, int startRow, int startCol,
                                                  int endRow, int endCol) {
    if (grid.empty()) return std::nullopt;
    const int rows = static_cast<int>(grid.size());
    const int cols = static_cast<int>(grid[0].size());
    if (!CellHoldsWalkable(grid, endRow, endCol)) return std::nullopt;
    if (startRow < 0 || startCol < 0 || startRow >= rows || startCol >= cols) return std::nullopt;
    thread_local RouteSearch search;
    return search.Find(grid, startRow, startCol, endRow, endCol);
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
    const std::string pace = character.WalkTask ? character.WalkTask->Walk().WalkPace.str() : "NORMAL";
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
