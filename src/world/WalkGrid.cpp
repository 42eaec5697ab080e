/*
 * Builds, fills and queries a scene's walk grid, in which a nonzero cell is walkable.
 * BuildWalkGrid sizes two grids from the scene's walk area: BaseWalkMap holds what the ground
 * allows, WalkMap the present state with items standing on it. Both are filled from run lists, and
 * point queries turn a position into a cell and read WalkMap. FreeCrossAtPoint opens blocked cells
 * for a while and records them, and RestoreFreedCells blocks them again from that record.
 */
#include "world/WalkGrid.h"

#include <algorithm>

namespace {
int RoundHalfUp(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}
}  // namespace

WalkGridSize WalkGridDimensions(double left, double top, double right, double bottom, int cellWidth,
                                int cellHeight) {
    WalkGridSize s;
    if (cellWidth <= 0 || cellHeight <= 0) return s;
    // Both edges belong to the area, hence the + 1: 0 to 639 with cells 10 wide gives 640 / 10 =
    // 64 columns, and 0 to 644 gives 64.5, rounded up to 65.
    s.nCols = std::max(0, RoundHalfUp((right - left + 1) / cellWidth));
    s.nRows = std::max(0, RoundHalfUp((bottom - top + 1) / cellHeight));
    return s;
}

// The first nRows rows are set to zero, not walkable. The row list grows when needed but is not
// shortened.
void AllocateWalkCells(WalkCells& cells, int nRows, int nCols) {
    if (static_cast<int>(cells.size()) < nRows) cells.resize(nRows);
    for (int r = 0; r < nRows; ++r) cells[r].assign(std::max(0, nCols), 0);
}

// The numbers are cell positions counted from 1, row by row, and switch in turn to walkable and
// back. In a grid of 2 rows and 4 columns, 3, 6, -1 opens cells 3, 4 and 5: the last two of row 0
// and the first of row 1. Cells are only ever set to 1 here, so the grid must be zeroed
// beforehand.
void DecodeWalkRuns(const std::vector<double>& runs, WalkCells& cells) {
    if (cells.empty()) return;
    // The first row's width is used to number the cells of all rows.
    const long long cols = static_cast<long long>(cells[0].size());
    const long long rows = static_cast<long long>(cells.size());
    const long long total = cols * rows;
    if (total == 0) return;
    auto setRange = [&](long long from, long long to) {  // 1-based counts, to exclusive
        from = std::max<long long>(from, 1);
        to = std::min(to, total + 1);
        for (long long n = from; n < to; ++n) {
            const long long idx = n - 1;
            auto& row = cells[idx / cols];
            const long long c = idx % cols;
            if (c < static_cast<long long>(row.size())) row[c] = 1;
        }
    };
    bool walkable = false;
    long long start = 0;
    long long last = 0;
    for (double v : runs) {
        if (v == -1 || !std::isfinite(v)) break;
        const long long n = static_cast<long long>(v);
        // Positions may not go back; the first smaller one ends the reading, as -1 does.
        if (n < last) break;
        last = n;
        if (!walkable) {
            start = n;
        } else {
            setRange(start, n);
        }
        walkable = !walkable;
    }
    // A run without an end reaches the last cell: 7, -1 in a grid of 8 cells opens 7 and 8.
    if (walkable) setRange(start, total + 1);
}

// The reverse of DecodeWalkRuns: the position of each change is written, starting from not
// walkable. A run still open at the last cell gets no end, just the closing -1.
std::vector<double> EncodeWalkRuns(const WalkCells& cells) {
    std::vector<double> runs;
    bool walkable = false;
    long long n = 0;
    const size_t cols = cells.empty() ? 0 : cells[0].size();
    for (const auto& row : cells) {
        for (size_t c = 0; c < cols; ++c) {
            ++n;
            // Cells missing from a short row count as not walkable, which keeps the numbering
            // even.
            const bool w = c < row.size() && row[c] != 0;
            if (w != walkable) {
                runs.push_back(static_cast<double>(n));
                walkable = w;
            }
        }
    }
    runs.push_back(-1);
    return runs;
}

// Outside the grid nothing is walkable.
bool CellHoldsWalkable(const WalkCells& cells, int row, int col) {
    if (row < 0 || col < 0 || row >= static_cast<int>(cells.size())) return false;
    const auto& r = cells[row];
    if (col >= static_cast<int>(r.size())) return false;
    return r[col] != 0;
}

GridCell PointToGridCell(double x, double y, double left, double top, int cellWidth, int cellHeight) {
    GridCell c;
    if (cellWidth <= 0 || cellHeight <= 0) return c;
    // Floor, not a plain cast, keeps points left of the area out of column 0: with left 0 and
    // width 10, x = -1 gives -0.1 and so column -1.
    c.col = static_cast<int>(std::floor((x - left) / cellWidth));
    c.row = static_cast<int>(std::floor((y - top) / cellHeight));
    return c;
}

void GridCellCentre(int row, int col, double left, double top, int cellWidth, int cellHeight, double& x,
                    double& y) {
    // Dividing by 2.0 keeps the half of odd sizes: column 3 of cells 5 wide has its centre at
    // 17.5.
    x = left + col * cellWidth + cellWidth / 2.0;
    y = top + row * cellHeight + cellHeight / 2.0;
}

#include <string>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "runtime/Clip.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

// The walk blockers of a scene clip in order; the numbered ones stop at the
// first missing number.
template <class Fn>
void ForEachWalkBlocker(rt::Clip& clip, Fn fn) {
    if (auto b = clip.childByName("mcBlockWalk")) fn(*b);
    for (int n = 1; n <= 50; ++n) {
        auto b = clip.childByName("mcBlockWalk" + std::to_string(n));
        if (!b) break;
        fn(*b);
    }
}

}  // namespace

// Leaves both grids all blocked, so the caller has to fill them. Without a walk area the scene
// stays unmapped.
void BuildWalkGrid(Scene& scene) {
    if (!scene.WalkRangeRect) return;
    const SceneRect& r = *scene.WalkRangeRect;
    const WalkGridSize s =
        WalkGridDimensions(r.left, r.top, r.right, r.bottom, scene.CellWidth, scene.CellHeight);
    scene.nCols = s.nCols;
    scene.nRows = s.nRows;
    AllocateWalkCells(scene.WalkMap, s.nRows, s.nCols);
    AllocateWalkCells(scene.BaseWalkMap, s.nRows, s.nCols);
    scene.Mapped = true;
}

void FillBaseWalkMap(Scene& scene) {
    DecodeWalkRuns(scene.BaseWalkMapRuns, scene.BaseWalkMap);
}

// Terrain counts even when hidden, other items only while visible. The current character's item is
// left out, or it would block the ground it stands on.
bool CountsAsWalkBlocker(const Scene& scene, const Item& item) {
    if (!item.mc || !item.BlocksWalk || item.AlwaysWalkable) return false;
    if (scene.CurCharacterItem == &item) return false;
    return item.Tipo == "T" || item.mc->visible();
}

void InitSceneGridFromTerrain(Scene& scene) {
    if (!scene.Mapped) BuildWalkGrid(scene);
    DecodeWalkRuns(scene.WalkMapRuns, scene.WalkMap);
    FillBaseWalkMap(scene);
    for (int k = 1; k <= scene.nItems && k < static_cast<int>(scene.Items.size()); ++k) {
        Item* item = scene.Items[k];
        if (!item || !CountsAsWalkBlocker(scene, *item)) continue;
        // Only the flag is set and no cell is marked, so WalkMapRuns must already have the cells
        // under these items blocked.
        item->BaseBlocked = true;
        // Cells listed beforehand can be replayed without a scan.
        if (item->PerformBaseCache && !item->CachedCellRows.empty()) item->BaseCached = true;
    }
    scene.ItemsScanned = true;
}

bool IsCellWalkable(const WalkCells& grid, int row, int col) {
    if (Engine.SkipWalkGrids || Host().FastTesting()) return true;
    return CellHoldsWalkable(grid, row, col);
}

// Takes global coordinates and asks in turn the blocker clips, the items' bases and the grid; the
// first refusal decides. A null checkBlockers gives false, while a pointer to false merely skips
// the blocker clips.
bool IsPointWalkable(Scene& scene, double x, double y, const bool* checkBlockers) {
    if (!checkBlockers) return false;
    if (Host().FastTesting()) return true;
    rt::Clip* clip = scene.Movie;
    if (!clip) return false;
    if (*checkBlockers) {
        bool blocked = false;
        ForEachWalkBlocker(*clip, [&](rt::Clip& b) {
            if (!blocked && b.visible() && b.hitTestPoint(x, y, true)) blocked = true;
        });
        if (blocked) return false;
    }
    for (int k = 1; k <= scene.nItems && k < static_cast<int>(scene.Items.size()); ++k) {
        Item* item = scene.Items[k];
        if (!item || !item->mc) continue;
        // The current character must not be stopped by its own base.
        if (scene.CurCharacter && item->ID == *scene.CurCharacter) continue;
        if (!item->BaseBlocked || !item->mc->visible() || item->AlwaysWalkable || !item->BlockWalkOnBase)
            continue;
        auto base = item->mc->childByName("mcBase");
        if (base && base->hitTestPoint(x, y, true)) return false;
    }
    // Without a walk area the empty grid refuses the point, unless grids are being skipped, when
    // every cell passes.
    if (!scene.WalkRangeRect) return IsCellWalkable(WalkCells{}, 0, 0);
    const rt::Point local = clip->globalToLocal(rt::Point{x, y});
    const SceneRect& r = *scene.WalkRangeRect;
    const GridCell c = PointToGridCell(local.x, local.y, r.left, r.top, scene.CellWidth, scene.CellHeight);
    return IsCellWalkable(scene.WalkMap, c.row, c.col);
}

// Unlike IsPointWalkable, this takes coordinates of the scene clip, not global ones, and looks at
// the grid alone.
bool IsPointBlocked(const Scene& scene, double x, double y) {
    if (!scene.WalkRangeRect) return !IsCellWalkable(WalkCells{}, 0, 0);
    const SceneRect& r = *scene.WalkRangeRect;
    const GridCell c = PointToGridCell(x, y, r.left, r.top, scene.CellWidth, scene.CellHeight);
    return !IsCellWalkable(scene.WalkMap, c.row, c.col);
}

void HideWalkBlockers(Scene& scene) {
    if (Host().TestModeActive() || !scene.Movie) return;
    ForEachWalkBlocker(*scene.Movie, [](rt::Clip& b) {
        // Made transparent rather than invisible, because IsPointWalkable ignores blockers that
        // are not visible. Without mouse input they do not catch clicks meant for what lies
        // beneath.
        b.setAlpha(0);
        b.setMouseEnabled(false);
        b.setMouseChildren(false);
    });
}

// Opens the row and the column through a blocked cell, from edge to edge, wherever the base grid
// allows it. For row 1, column 2 of a 3 by 4 grid these are at most six cells. Returns false and
// records nothing when the point is outside the grid or already walkable.
bool FreeCrossAtPoint(Scene& scene, double x, double y) {
    if (Host().FastTesting() || !scene.WalkRangeRect) return false;
    const SceneRect& r = *scene.WalkRangeRect;
    const GridCell c = PointToGridCell(x, y, r.left, r.top, scene.CellWidth, scene.CellHeight);
    if (c.row < 0 || c.row >= scene.nRows || c.col < 0 || c.col >= scene.nCols) return false;
    if (CellHoldsWalkable(scene.WalkMap, c.row, c.col)) return false;
    // New lists replace the old record, so an earlier cross has to be restored before another is
    // opened.
    scene.UndoCellRows.emplace();
    scene.UndoCellCols.emplace();
    auto open = [&](int row, int col) {
        // Cells already walkable are not recorded; otherwise the restore would block cells that
        // were open before.
        if (CellHoldsWalkable(scene.WalkMap, row, col) || !CellHoldsWalkable(scene.BaseWalkMap, row, col))
            return;
        scene.WalkMap[row][col] = 1;
        scene.UndoCellRows->insert(scene.UndoCellRows->begin(), row);
        scene.UndoCellCols->insert(scene.UndoCellCols->begin(), col);
    };
    open(c.row, c.col);
    for (int row = c.row + 1; row < scene.nRows; ++row) open(row, c.col);
    for (int row = c.row - 1; row >= 0; --row) open(row, c.col);
    for (int col = c.col + 1; col < scene.nCols; ++col) open(c.row, col);
    for (int col = c.col - 1; col >= 0; --col) open(c.row, col);
    return true;
}

void RestoreFreedCells(Scene& scene) {
    if (!scene.UndoCellRows || !scene.UndoCellCols || scene.UndoCellRows->empty()) return;
    const size_t n = std::min(scene.UndoCellRows->size(), scene.UndoCellCols->size());
    for (size_t k = 0; k < n; ++k) {
        const int row = (*scene.UndoCellRows)[k];
        const int col = (*scene.UndoCellCols)[k];
        if (row >= 0 && row < static_cast<int>(scene.WalkMap.size()) && col >= 0 &&
            col < static_cast<int>(scene.WalkMap[row].size()))
            scene.WalkMap[row][col] = 0;
    }
    // Emptied, so that a second call does nothing.
    scene.UndoCellRows->clear();
    scene.UndoCellCols->clear();
}
