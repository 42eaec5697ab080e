/*
 * Checks the walk grid of a scene: decoding the terrain's run lists into cells, testing single
 * points against blockers, item bases and cells, and opening a cross of cells for a while.
 * InitSceneGridFromTerrain has to run before a test edits WalkMap or BaseWalkMap by hand, since it
 * fills both from the run lists. WalkMap is the working grid that gets changed, while BaseWalkMap
 * holds what the terrain itself allows and limits what may be opened.
 */
#include <gtest/gtest.h>

#include "engine/FlowTestWorld.h"
#include "world/WalkGrid.h"

namespace {

// The offset goes into the drawing, not the clip, which itself stays at 0,0. In the tests below x
// and y can therefore be read directly as scene coordinates.
rt::ClipPtr Box(const std::string& name, double x, double y, double w, double h) {
    auto c = rt::Clip::create(rt::ClipKind::MovieClip, name);
    c->graphics().beginFill(0x000000);
    c->graphics().drawRect(x, y, w, h);
    c->graphics().endFill();
    return c;
}

struct SceneWalkGrid : ::testing::Test, FlowTestWorld {
    void SetUp() override {
        MakeScene();
        scene->Movie->setVisible(true);
        scene->WalkRangeRect = SceneRect{0, 0, 69, 49};  // 10 x 10 cells of 7 x 5
        scene->CellWidth = 7;
        scene->CellHeight = 5;
        // A run list holds the cell numbers, counted from 1 and row by row, at which walkability
        // flips, starting from blocked and ending with -1. Here it flips to walkable at cell 1 and
        // never flips back.
        scene->WalkMapRuns = {1, -1};  // everything walkable
        scene->BaseWalkMapRuns = {1, -1};
    }
    bool Walkable(double x, double y, bool checkBlockers) {
        // The flag is passed by address because a null pointer is a case of its own, tested
        // separately below.
        return IsPointWalkable(*scene, x, y, &checkBlockers);
    }
};

TEST_F(SceneWalkGrid, TerrainSetUpDecodesBothGridsAndMarksTheBlockers) {
    Item* chest = MakeItem("CHEST");
    Item* hidden = MakeItem("HIDDEN");
    hidden->mc->setVisible(false);
    Item* ghost = MakeItem("GHOST");
    ghost->AlwaysWalkable = true;
    // Cells 3 to 5 become walkable and cell 6 flips back to blocked, so row 0 has ones at indexes
    // 2 to 4. The base grid keeps its own list and stays open throughout.
    scene->WalkMapRuns = {3, 6, -1};
    InitSceneGridFromTerrain(*scene);
    EXPECT_TRUE(scene->Mapped);
    EXPECT_EQ(scene->nCols, 10);
    EXPECT_EQ(scene->nRows, 10);
    EXPECT_EQ(scene->WalkMap[0], (std::vector<int>{0, 0, 1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(scene->BaseWalkMap[9][9], 1);
    EXPECT_TRUE(chest->BaseBlocked);
    EXPECT_FALSE(hidden->BaseBlocked) << "a hidden item blocks nothing";
    EXPECT_FALSE(ghost->BaseBlocked);
    EXPECT_TRUE(scene->ItemsScanned);

    scene->WalkMapRuns = {-1};
    scene->BaseWalkMapRuns = {-1};
    // The first set-up left Mapped true, so it is cleared to make the scene count as not yet
    // built.
    scene->Mapped = false;
    InitSceneGridFromTerrain(*scene);
    EXPECT_FALSE(IsCellWalkable(scene->WalkMap, 0, 0)) << "run lists of only -1 block every cell";
}

TEST_F(SceneWalkGrid, PointTestsHonourBlockersBasesAndTheGrid) {
    InitSceneGridFromTerrain(*scene);
    scene->Movie->addChild(Box("mcBlockWalk1", 0, 0, 20, 20));
    scene->Movie->addChild(Box("mcBlockWalk2", 30, 0, 5, 5))->setVisible(false);
    scene->Movie->addChild(Box("mcBlockWalk4", 50, 0, 10, 10));  // after a gap: never consulted
    Item* chest = MakeItem("CHEST");
    chest->mc->addChild(Box("mcBase", 0, 30, 10, 10));
    // The chest is made after the grid set-up, which is where items get marked, so the flag is set
    // by hand.
    chest->BaseBlocked = true;
    scene->WalkMap[9][9] = 0;

    EXPECT_FALSE(IsPointWalkable(*scene, 40, 40, nullptr)) << "without checkBlockers: false";
    struct Row {
        double x, y;
        bool checkBlockers, walkable;
        const char* what;
    } rows[] = {
        {5, 5, true, false, "inside blocker 1"},
        {5, 5, false, true, "blockers ignored"},
        {32, 2, true, true, "an invisible blocker does not block"},
        {55, 5, true, true, "a numbered blocker after a gap is not looked at"},
        {5, 35, false, false, "on a blocking item's base"},
        {66, 47, true, false, "a blocked cell"},
        {40, 20, true, true, "an open cell"},
        {80, 20, true, false, "outside the grid"},
    };
    // Points map to cells by dividing by the cell size: (66, 47) gives column 66/7 = 9 and row
    // 47/5 = 9, the cell cleared above. The base at (5, 35) blocks even with blockers ignored, so
    // the flag covers just the mcBlockWalk clips.
    for (const auto& r : rows) EXPECT_EQ(Walkable(r.x, r.y, r.checkBlockers), r.walkable) << r.what;

    scene->CurCharacter = "CHEST";
    EXPECT_TRUE(Walkable(5, 35, false)) << "the active character's own base never blocks";
    scene->Movie->childByName("mcBlockWalk1")->setAlpha(0);
    EXPECT_FALSE(Walkable(5, 5, true)) << "a transparent blocker still blocks";
}

// Blockers are hidden through alpha because the point test skips invisible ones but still honours
// transparent ones. Setting visible to false would open the ground they cover. The clip without a
// number is handled too, while number 4 is left alone because 1 is followed by a gap.
TEST_F(SceneWalkGrid, HidingBlockersStopsAtTheFirstMissingNumber) {
    auto b1 = scene->Movie->addChild(Box("mcBlockWalk1", 0, 0, 5, 5));
    auto b4 = scene->Movie->addChild(Box("mcBlockWalk4", 0, 0, 5, 5));
    auto plain = scene->Movie->addChild(Box("mcBlockWalk", 0, 0, 5, 5));
    HideWalkBlockers(*scene);
    EXPECT_EQ(b1->alpha(), 0);
    EXPECT_TRUE(b1->visible()) << "transparent, still in the display list";
    EXPECT_FALSE(b1->mouseEnabled());
    EXPECT_EQ(plain->alpha(), 0);
    EXPECT_EQ(b4->alpha(), 1);
}

TEST_F(SceneWalkGrid, ASceneWithoutAWalkRangeBlocksEveryPointUnlessGridsAreSkipped) {
    scene->WalkRangeRect.reset();
    BuildWalkGrid(*scene);
    EXPECT_FALSE(scene->Mapped);
    EXPECT_FALSE(Walkable(10, 10, true));
    EXPECT_TRUE(IsPointBlocked(*scene, 10, 10));
    // This setting wins over the missing grid: the point that was blocked two lines earlier now
    // counts as walkable.
    Engine.SkipWalkGrids = true;
    EXPECT_TRUE(Walkable(10, 10, true));
}

}  // namespace

namespace {

// Freeing a point opens its whole row and column, but just the cells that the base grid allows,
// and notes what it opened so that it can be undone. The result is true only when something was
// recorded.
TEST_F(SceneWalkGrid, FreeingACrossOpensWhatTheTerrainAllowsAndUndoesIt) {
    InitSceneGridFromTerrain(*scene);
    // Terrain: everything but column 0; working grid: rows 3 and columns 4 blocked.
    for (int row = 0; row < 10; ++row) scene->BaseWalkMap[row][0] = 0;
    for (int k = 0; k < 10; ++k) {
        scene->WalkMap[3][k] = 0;
        scene->WalkMap[k][4] = 0;
    }
    const WalkCells before = scene->WalkMap;
    // This gives the point (31, 17), and 31/7 = 4 and 17/5 = 3 lead back to column 4 and row 3.
    const double x = 4 * 7 + 3, y = 3 * 5 + 2;  // cell (3, 4)

    EXPECT_FALSE(FreeCrossAtPoint(*scene, 1 * 7 + 1, 1 * 5 + 1)) << "a walkable cell records nothing";
    EXPECT_FALSE(FreeCrossAtPoint(*scene, 80, 20)) << "outside the grid";
    ASSERT_TRUE(FreeCrossAtPoint(*scene, x, y));
    EXPECT_EQ(scene->WalkMap[3][4], 1);
    EXPECT_EQ(scene->WalkMap[9][4], 1);
    EXPECT_EQ(scene->WalkMap[0][4], 1);
    EXPECT_EQ(scene->WalkMap[3][9], 1);
    EXPECT_EQ(scene->WalkMap[3][1], 1);
    EXPECT_EQ(scene->WalkMap[3][0], 0) << "the terrain blocks it";
    // Row 3 adds eight cells because column 4 is already counted as the point and column 0 is
    // closed by the terrain. With the nine other rows of column 4 that makes 1 + 9 + 8 = 18.
    EXPECT_EQ(scene->UndoCellRows->size(), 18u) << "the point, nine more of its column, eight of its row";
    RestoreFreedCells(*scene);
    EXPECT_EQ(scene->WalkMap, before);
    EXPECT_TRUE(scene->UndoCellRows->empty());
}

}  // namespace
