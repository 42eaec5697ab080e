#pragma once
// Geometry and encoding of a scene's walk grid. A grid is a list of rows of
// cells; a cell holding 1 is walkable, 0 is blocked. The stored form of a grid
// is a run list: in row-major order, counting cells from 1, the counts at which
// the state changes, starting blocked, ended by -1.

#include <cmath>
#include <cstdint>
#include <vector>

using WalkCells = std::vector<std::vector<int>>;  // the shape of Scene::WalkMap

struct WalkGridSize {
    int nCols = 0;
    int nRows = 0;
};

// Size of the grid over a walk range (bounds inclusive), each count rounded to
// the nearest whole number with halves going up.
WalkGridSize WalkGridDimensions(double left, double top, double right, double bottom, int cellWidth,
                                int cellHeight);

// Allocates nRows rows of nCols blocked cells.
void AllocateWalkCells(WalkCells& cells, int nRows, int nCols);

// Marks walkable the cells that the run list makes walkable, over as many rows
// as the grid has and as many columns as its first row has. Never blocks a
// cell. Counts past the grid are ignored; a list that goes backwards stops
// being read there, so damaged data cannot write outside the grid.
void DecodeWalkRuns(const std::vector<double>& runs, WalkCells& cells);

// The run list of a grid (the inverse of DecodeWalkRuns on an empty grid).
std::vector<double> EncodeWalkRuns(const WalkCells& cells);

// Cell test without the engine's switches: false outside the grid.
bool CellHoldsWalkable(const WalkCells& cells, int row, int col);

// Cell of a point in the grid's clip coordinates, and the centre of a cell.
struct GridCell {
    int row = 0;
    int col = 0;
};
GridCell PointToGridCell(double x, double y, double left, double top, int cellWidth, int cellHeight);
void GridCellCentre(int row, int col, double left, double top, int cellWidth, int cellHeight, double& x,
                    double& y);

class Scene;
class Item;
namespace rt {
class Clip;
}

// ---- A scene's grids ---------------------------------------------------
// Allocates both grids over the scene's walk range (nothing without one).
void BuildWalkGrid(Scene& scene);
// Decodes BaseWalkMapRuns into BaseWalkMap; only ever makes cells walkable.
void FillBaseWalkMap(Scene& scene);
// The terrain-mode set-up of one scene: grids allocated unless Mapped, both
// run lists decoded, blocking items marked, ItemsScanned.
void InitSceneGridFromTerrain(Scene& scene);
// An item counts as a walk blocker of its scene.
bool CountsAsWalkBlocker(const Scene& scene, const Item& item);

// The cell test with the engine's switches: walkable everywhere when walk
// grids are skipped or fast testing is on.
bool IsCellWalkable(const WalkCells& grid, int row, int col);
// A point in stage coordinates on the scene. Without checkBlockers the
// answer is false.
bool IsPointWalkable(Scene& scene, double x, double y, const bool* checkBlockers);
// A point in the scene clip's coordinates whose cell is not walkable.
bool IsPointBlocked(const Scene& scene, double x, double y);

// ---- Item bases (the cells under an item's mcBase) ---------------------
// Sets the item's scan window; 0 done, 1 no clip, 2 no mcBase (a terrain
// object tests its own clip).
int ComputeItemCells(Scene& scene, Item& item);
// Marks one pass of rows of the window: 0 while rows remain, 2 after the last
// row (or without a base clip). A terrain object marks walkable cells.
int MarkItemCells(Scene& scene, Item& item, bool block);
// Blocks (or frees) the item's base in the scene's working grid, replaying
// its cached cell list when the base has not moved. Freeing lifts the bases
// that overlap it first; with strict and without keepLifted they are put
// back at the end, so that cells they cover stay blocked.
void UpdateWalkBase(Scene& scene, Item& item, bool block, bool strict = true, bool keepLifted = false);
// Frees and remembers the blocking items whose bases overlap the item's.
void LiftOverlappedItemsFromGrid(Item& item);
// Marks the remembered items again and forgets them.
void RestoreLiftedItems(Item& item);
// Puts back everything lifted in the scene (the current scene by default).
void RestoreLiftedBases(Scene* scene = nullptr);
// A point of the walk grid (relative to the walk range's corner) on the
// clip's drawn shape.
bool GridPointHits(const Scene& scene, double x, double y, const rt::Clip& clip);
// Measures a scene's grids from its clips: the terrain object's shape makes
// cells walkable, then every walk blocker blocks its base.
void MeasureSceneGrid(Scene& scene);

// Makes the walk blockers (mcBlockWalk, mcBlockWalk1..50) transparent and
// deaf to the pointer, unless the test view is on.
void HideWalkBlockers(Scene& scene);

// Frees the cells around a blocked walk target (its column and row, where
// the terrain allows) and records them; false when the point's cell is
// walkable or outside the grid. x and y are in the scene clip's coordinates.
bool FreeCrossAtPoint(Scene& scene, double x, double y);
// Blocks again what FreeCrossAtPoint freed.
void RestoreFreedCells(Scene& scene);
