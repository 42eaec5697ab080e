#include <gtest/gtest.h>

#include "WalkWorld.h"

namespace {

struct WalkBase : ::testing::Test, WalkWorld {
    // The cells of the grid as text, one row a line: '#' blocked.
    std::string Map(int rows = 10) const {
        std::string s;
        for (int r = 0; r < rows; ++r) {
            for (int v : scene->WalkMap[r]) s += v ? '.' : '#';
            s += '\n';
        }
        return s;
    }
    // Blocks the item's base as the start of play does.
    void Block(Item* item) {
        item->ReScanBase = true;
        UpdateWalkBase(*scene, *item, true, true);
    }
};

TEST_F(WalkBase, ABaseIsScannedOnceAndReplayedFromItsCells) {
    // Cells 1..2 by rows 1..2: centres (10.5..17.5, 7.5..12.5).
    Item* box = AddBlocker("BOX", 8, 6, 11, 8);
    Block(box);
    EXPECT_EQ(Map(4), "..........\n.##.......\n.##.......\n..........\n");
    EXPECT_TRUE(box->BaseBlocked);
    EXPECT_TRUE(box->BaseCached);
    EXPECT_FALSE(box->ReScanBase);
    EXPECT_EQ(box->ZipBaseCache(), "1;1;2|2;1;2") << "each cell once, in row order";

    Wall(1, 1);  // terrain that the base stands on
    UpdateWalkBase(*scene, *box, false, true);
    EXPECT_EQ(Map(3), "..........\n.#........\n..........\n") << "freeing never opens the terrain";
    EXPECT_FALSE(box->BaseBlocked);
    UpdateWalkBase(*scene, *box, false, true);
    EXPECT_EQ(Map(3), "..........\n.#........\n..........\n") << "a second free changes nothing";

    // The drawing moves, but nothing asked for a new scan: the cells replay.
    box->mc->childByName("mcBase")->setX(35);
    UpdateWalkBase(*scene, *box, true, true);
    EXPECT_EQ(Map(3), "..........\n.##.......\n.##.......\n") << "replayed where it was scanned";
}

TEST_F(WalkBase, ATallBaseIsMarkedInSeveralPassesOfOneCall) {
    Item* pillar = AddBlocker("PILLAR", 36, 1, 4, 47);  // column 5, every row
    Block(pillar);
    for (int r = 0; r < 10; ++r) EXPECT_EQ(scene->WalkMap[r][5], 0) << "row " << r;
    EXPECT_FALSE(pillar->BaseScanPending);
    EXPECT_EQ(pillar->BaseRowMin, 0) << "the window is cut at the grid's corner";
    EXPECT_EQ(pillar->BaseColMin, 1);
}

TEST_F(WalkBase, FreeingOneOfTwoOverlappingBasesKeepsTheSharedCellsBlocked) {
    Item* a = AddBlocker("A", 8, 6, 18, 4);   // row 1, columns 1..3
    Item* b = AddBlocker("B", 22, 6, 18, 4);  // row 1, columns 3..5
    Item* c = AddBlocker("C", 36, 6, 18, 4);  // row 1, columns 5..7
    Item* far = AddBlocker("FAR", 8, 40, 4, 4);
    for (Item* item : {a, b, c, far}) Block(item);
    EXPECT_EQ(Map(2), "..........\n.#######..\n");
    UpdateWalkBase(*scene, *a, false, true);
    EXPECT_EQ(Map(2), "..........\n...#####..\n") << "B still covers column 3; C is put back too";
    EXPECT_TRUE(b->BaseBlocked);
    EXPECT_TRUE(c->BaseBlocked);
    for (Item* item : {a, b, c, far}) EXPECT_FALSE(item->CheckingWalkItemBases) << item->ID;
    EXPECT_TRUE(a->WalkItemBases.empty());

    // A hidden neighbour is not lifted: nothing marks the shared cell again.
    Block(a);
    b->mc->setVisible(false);
    UpdateWalkBase(*scene, *a, false, true);
    EXPECT_EQ(Map(2), "..........\n....####..\n");
    EXPECT_TRUE(b->BaseBlocked);
}

TEST_F(WalkBase, CellListsFromDataAreCheckedAgainstTheGrid) {
    Item* rug = AddBlocker("RUG", 8, 6, 4, 4);
    rug->UnzipBaseCache("0;8;5|99;1;3|-4;-2;1|3;2;1");
    rug->BaseCached = true;
    UpdateWalkBase(*scene, *rug, true, true);
    EXPECT_EQ(scene->WalkMap[0][8], 0);
    EXPECT_EQ(scene->WalkMap[0][9], 0) << "the row's run stops at the grid's edge";
    EXPECT_EQ(scene->WalkMap[3][2], 0);
    EXPECT_TRUE(rug->BaseBlocked);
}

TEST_F(WalkBase, AMeasuredGridTakesTheTerrainShapeAndTheBlockersBases) {
    // The terrain object's walk range covers the top half only.
    scene->Movie->removeChild(scene->Movie->childByName("mcWalkRange"));
    scene->Movie->addChild(WalkWorld::Rect("mcWalkRange", 0, 0, 69, 24));
    AddItem(std::string("mcWalkRange"), "TERRAIN", "T");
    Item* box = AddBlocker("BOX", 8, 6, 11, 8);
    scene->Mapped = false;
    scene->WalkMap.clear();
    scene->BaseWalkMap.clear();
    MeasureSceneGrid(*scene);
    EXPECT_EQ(Map(6), "..........\n.##.......\n.##.......\n..........\n..........\n##########\n");
    EXPECT_EQ(scene->BaseWalkMap[1][1], 1);
    EXPECT_TRUE(box->BaseBlocked);
    EXPECT_TRUE(scene->ItemsScanned);
}

}  // namespace
