// Item bases in a scene's walk grid: the cells under an item's mcBase are
// blocked while it stands there and freed when it goes. A cell keeps no count
// of the items over it, so freeing one base lifts the bases that overlap it
// and marks them again afterwards.

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "runtime/Clip.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/WalkGrid.h"

namespace {

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int Nearest(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

// The cell of a grid, or none outside it (saved grids and cached cell lists
// come from files, so every index is checked).
int* CellAt(WalkCells& grid, int row, int col) {
    if (row < 0 || col < 0 || row >= static_cast<int>(grid.size())) return nullptr;
    auto& r = grid[row];
    // Checked against this row's own length, since rows may differ.
    if (col >= static_cast<int>(r.size())) return nullptr;
    return &r[col];
}

bool Holds1(WalkCells& grid, int row, int col) {
    const int* c = CellAt(grid, row, col);
    return c && *c == 1;
}

rt::Clip* BaseOf(const Item& item) {
    return item.mc ? item.mc->childByName("mcBase").get() : nullptr;
}

template <class Fn>
void ForEachItem(Scene& scene, Fn fn) {
    for (int k = 1; k <= scene.nItems && k < static_cast<int>(scene.Items.size()); ++k) {
        if (Item* item = scene.Items[k]) fn(*item);
    }
}

}  // namespace

// x and y count from the top left corner of the walk area; they are shifted into the scene clip's
// coordinates and then to global ones for the hit test.
bool GridPointHits(const Scene& scene, double x, double y, const rt::Clip& clip) {
    if (!scene.Movie || !scene.WalkRangeRect) return false;
    const rt::Point p =
        scene.Movie->localToGlobal(rt::Point{scene.WalkRangeRect->left + x, scene.WalkRangeRect->top + y});
    return clip.hitTestPoint(p.x, p.y, true);
}

// Finds the box of cells to scan for an item and rewinds the scan to its first row. Returns 0 when
// ready, 1 without a clip, 2 without a base; only after 0 may MarkItemCells follow. Terrain (Tipo
// "T") uses its whole clip as the base.
int ComputeItemCells(Scene& scene, Item& item) {
    if (!item.mc) return 1;
    const bool terrain = item.Tipo == "T";
    rt::Clip* base = terrain ? item.mc.get() : BaseOf(item);
    if (!base) return 2;
    item.BaseRect = base;
    const SceneRect wr = scene.WalkRangeRect.value_or(SceneRect{});
    const rt::Rect b = base->getBounds(scene.Movie);
    const int cw = std::max(1, scene.CellWidth);
    const int ch = std::max(1, scene.CellHeight);
    // The box is four cells wider on each side than the rounded bounds; the hit test per cell
    // decides later. With the area's left at 0, cells 10 wide and a base from 100 to 149, columns
    // 10 and 15 become 6 and 19. The upper ends are cut to the grid in MarkItemCells.
    item.BaseColMin = std::max(0, Nearest((b.left() - wr.left + 1) / cw) - 4);
    item.BaseColMax = Nearest((b.right() - wr.left + 1) / cw) + 4;
    item.BaseRowMin = std::max(0, Nearest((b.top() - wr.top + 1) / ch) - 4);
    item.BaseRowMax = Nearest((b.bottom() - wr.top + 1) / ch) + 4;
    item.BaseScanRow = item.BaseRowMin;
    item.BaseScanPending = false;
    return 0;
}

// Handles one batch of rows and returns 0 while rows remain, 2 when finished or without a base, so
// callers loop while it is 0. The batch includes its last row: with RowsPerPass 5 and rows 6 to 19
// the passes cover 6-11, 12-17 and 18-19.
int MarkItemCells(Scene& scene, Item& item, bool block) {
    if (!item.BaseRect) return 2;
    int last = item.BaseScanRow + Engine.RowsPerPass;
    int result = 0;
    if (last >= item.BaseRowMax) {
        last = item.BaseRowMax;
        item.BaseScanPending = false;
        result = 2;
    } else {
        item.BaseScanPending = true;
    }
    const bool terrain = item.Tipo == "T";
    const int rowTo = std::min(last, scene.nRows - 1);
    const int colFrom = std::max(0, item.BaseColMin);
    const int colTo = std::min(item.BaseColMax, scene.nCols - 1);
    for (int r = std::max(0, item.BaseScanRow); r <= rowTo; ++r) {
        for (int c = colFrom; c <= colTo; ++c) {
            // A cell belongs to the base when its centre hits it.
            if (!GridPointHits(scene, (c + 0.5) * scene.CellWidth, (r + 0.5) * scene.CellHeight,
                               *item.BaseRect))
                continue;
            int* walk = CellAt(scene.WalkMap, r, c);
            if (!walk) continue;
            // Terrain opens cells whatever block says. It writes the base grid too, so that an
            // item later freed from such a cell gives it back as walkable.
            if (terrain) {
                if (*walk != 1) {
                    *walk = 1;
                    if (int* base = CellAt(scene.BaseWalkMap, r, c)) *base = 1;
                }
            } else if (block) {
                *walk = 0;
                // Just the cells that hit are recorded, so a replay needs no hit tests.
                if (item.PerformBaseCache) {
                    item.CachedCellCols.push_back(c);
                    item.CachedCellRows.push_back(r);
                }
            } else if (*walk != 1 && Holds1(scene.BaseWalkMap, r, c)) {
                *walk = 1;
            }
        }
    }
    item.BaseScanRow = last + 1;
    return result;
}

namespace {

// A base the walk grid does not change for: an item always walkable, no
// walk area, no grids, or a base already as asked.
bool BaseStaysAsItIs(const Scene& scene, const Item& item, bool block) {
    if (item.AlwaysWalkable || !scene.Movie || !scene.Movie->childByName("mcWalkRange")) return true;
    if (Engine.SkipWalkGrids || Host().FastTesting()) return true;
    // A blocked base is marked again only when a rescan is asked for.
    if (block && item.BaseBlocked && !item.ReScanBase) return true;
    if (!block && !item.BaseBlocked) return true;
    return !BaseOf(item);
}

// The cached cells of the base, blocked or given back to what the base
// grid allows. False when there is no cache to replay.
bool ReplayCachedBase(Scene& scene, Item& item, bool block) {
    // The cache describes the base where it was last scanned; a rescan drops it so that the old
    // cells are not replayed.
    if (block && item.ReScanBase) {
        item.CachedCellCols.clear();
        item.CachedCellRows.clear();
        item.BaseCached = false;
    }
    if (!item.BaseCached) {
        if (block) {
            // A scan that blocks records the base afresh.
            item.CachedCellCols.clear();
            item.CachedCellRows.clear();
        }
        return false;
    }
    // The two lists are read in pairs, so a longer one is cut to the shorter.
    const size_t n = std::min(item.CachedCellRows.size(), item.CachedCellCols.size());
    for (size_t k = 0; k < n; ++k) {
        const int r = item.CachedCellRows[k];
        const int c = item.CachedCellCols[k];
        int* walk = CellAt(scene.WalkMap, r, c);
        if (!walk) continue;
        if (block) {
            *walk = 0;
        } else if (Holds1(scene.BaseWalkMap, r, c)) {
            *walk = 1;
        }
    }
    return true;
}

// Marks the base's cells a few rows a call until done; a blocking scan
// fills the cache.
void ScanBase(Scene& scene, Item& item, bool block) {
    while (MarkItemCells(scene, item, block) == 0) {
    }
    if (block && item.PerformBaseCache) {
        item.ReScanBase = false;
        item.BaseCached = true;
    }
}

}  // namespace

// Freeing goes in three steps: lift the bases that overlap, free this one, mark the lifted ones
// again. If A and B share a cell, freeing A makes it walkable and marking B blocks it once more.
// With strict false or keepLifted true the last step is left to a later RestoreLiftedBases.
void UpdateWalkBase(Scene& scene, Item& item, bool block, bool strict, bool keepLifted) {
    if (BaseStaysAsItIs(scene, item, block)) return;
    if (!block && !item.CheckingWalkItemBases) {
        // Set before lifting, because lifting calls this function for each overlapping item, which
        // may lift others in turn. Items with the flag are passed over, which ends the recursion.
        item.CheckingWalkItemBases = true;
        LiftOverlappedItemsFromGrid(item);
    }
    if (ComputeItemCells(scene, item) == 0) {
        const bool replayed = item.PerformBaseCache && ReplayCachedBase(scene, item, block);
        if (!replayed) ScanBase(scene, item, block);
        item.BaseBlocked = block;
    }
    if (!block && strict && !keepLifted) RestoreLiftedBases(item.Scene ? item.Scene : &scene);
}

void LiftOverlappedItemsFromGrid(Item& item) {
    item.WalkItemBases.clear();
    rt::Clip* base = BaseOf(item);
    if (!base || !item.Scene) return;
    ForEachItem(*item.Scene, [&](Item& other) {
        if (&other == &item || other.ID == item.ID || other.CheckingWalkItemBases || !other.BaseBlocked)
            return;
        rt::Clip* otherBase = BaseOf(other);
        if (!otherBase || !other.mc->visible() || other.AlwaysWalkable || !other.BlockWalkOnBase) return;
        bool overlap = false;
        // A character also overlaps a base when its own origin point stands on it.
        if (item.IsCharacter) {
            const rt::Point p = item.mc->localToGlobal(rt::Point{0, 0});
            overlap = otherBase->hitTestPoint(p.x, p.y, true);
        }
        if (!overlap) overlap = base->hitTestObject(*otherBase);
        if (!overlap) return;
        // keepLifted is true here; otherwise the nested call would mark the bases again before the
        // first item is freed.
        UpdateWalkBase(other.Scene ? *other.Scene : *item.Scene, other, false, false, true);
        // Needed because UpdateWalkBase can return early and leave the flag set.
        other.BaseBlocked = false;
        std::vector<Item*>& bases = item.WalkItemBases.edit();
        // Inserted at the front, so the base lifted last is marked again first.
        bases.insert(bases.begin(), &other);
    });
}

void RestoreLiftedItems(Item& item) {
    const std::vector<Item*> lifted = item.WalkItemBases;
    for (Item* other : lifted) {
        if (!other || !other->Scene) continue;
        // A base still flagged as blocked would be skipped by UpdateWalkBase and its cells left
        // open.
        other->BaseBlocked = false;
        UpdateWalkBase(*other->Scene, *other, true, true);
    }
    item.WalkItemBases.clear();
}

// Null means the current scene. The flags tell which items hold a list of lifted bases, so they
// are cleared in a second pass, after all lists have been worked off.
void RestoreLiftedBases(Scene* scene) {
    if (!scene) scene = Engine.curScene;
    if (!scene) return;
    ForEachItem(*scene, [](Item& item) {
        if (item.CheckingWalkItemBases) RestoreLiftedItems(item);
    });
    ForEachItem(*scene, [](Item& item) { item.CheckingWalkItemBases = false; });
}

void MeasureSceneGrid(Scene& scene) {
    if (!scene.Mapped) BuildWalkGrid(scene);
    if (scene.WalkRangeRect) {
        // Terrain comes first because it opens cells; run after the other items, it would reopen
        // the cells their bases had blocked.
        ForEachItem(scene, [&](Item& item) {
            if (item.Tipo != "T" || !CountsAsWalkBlocker(scene, item)) return;
            if (ComputeItemCells(scene, item) != 0) return;
            while (MarkItemCells(scene, item, true) == 0) {
            }
        });
        ForEachItem(scene, [&](Item& item) {
            if (item.Tipo == "T" || !CountsAsWalkBlocker(scene, item)) return;
            // Forces a fresh scan even for a base already blocked or cached.
            item.ReScanBase = true;
            UpdateWalkBase(scene, item, true, true);
        });
    }
    scene.nItemsScanned = scene.nItems;
    scene.ItemsScanned = true;
}
