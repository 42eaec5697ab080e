/*
 * Checks the functions that size a walk grid, turn lists of runs into cells and back, and map
 * points to cells. Cells are rows of numbers, 1 walkable and 0 blocked.
 */
#include "world/WalkGrid.h"

#include <gtest/gtest.h>

namespace {

// The expected counts fit (span + 1) / cell size, rounded: 73 gives 74 / 7 = 10.57, so 11, while
// 72 gives 73 / 7 = 10.43, so 10.
TEST(WalkGridDimensions, RoundsHalvesUp) {
    struct Row {
        double right;
        int cols;
    } rows[] = {{69, 10}, {73, 11}, {72, 10}, {0, 0}};
    for (const auto& r : rows) {
        EXPECT_EQ(WalkGridDimensions(0, 0, r.right, 49, 7, 5).nCols, r.cols) << "right - left = " << r.right;
    }
    EXPECT_EQ(WalkGridDimensions(10, 20, 79, 69, 7, 5).nRows, 10);
    EXPECT_EQ(WalkGridDimensions(0, 0, 10, 10, 0, 5).nCols, 0) << "no cell size, no grid";
}

WalkCells Grid(int rows, int cols) {
    WalkCells c;
    AllocateWalkCells(c, rows, cols);
    return c;
}

// Numbers count cells from 1 along the rows and switch between blocked and walkable, so a run
// excludes its second number: 3, 6 marks cells 3, 4 and 5, crossing into the second row.
TEST(DecodeWalkRuns, MarksTheRunsRowMajorFromBlocked) {
    struct Row {
        const char* what;
        std::vector<double> runs;
        WalkCells expected;
    } rows[] = {
        {"3, 6 on 2x4", {3, 6, -1}, {{0, 0, 1, 1}, {1, 0, 0, 0}}},
        {"only the end mark", {-1}, {{0, 0, 0, 0}, {0, 0, 0, 0}}},
        {"an open run reaches the end", {7, -1}, {{0, 0, 0, 0}, {0, 0, 1, 1}}},
        {"two runs", {1, 2, 8, 9, -1}, {{1, 0, 0, 0}, {0, 0, 0, 1}}},
        {"counts past the grid are ignored", {8, 100, -1}, {{0, 0, 0, 0}, {0, 0, 0, 1}}},
        {"a list going backwards stops there", {5, 7, 2, 4, -1}, {{0, 0, 0, 0}, {1, 1, 0, 0}}},
        {"no end mark", {2, 3}, {{0, 1, 0, 0}, {0, 0, 0, 0}}},
    };
    for (const auto& r : rows) {
        WalkCells g = Grid(2, 4);
        DecodeWalkRuns(r.runs, g);
        EXPECT_EQ(g, r.expected) << r.what;
    }
}

// Cell 1 lies outside the run 3, 4 and keeps its earlier value.
TEST(DecodeWalkRuns, NeverBlocksACell) {
    WalkCells g = Grid(2, 4);
    g[0][0] = 1;
    DecodeWalkRuns({3, 4, -1}, g);
    EXPECT_EQ(g, (WalkCells{{1, 0, 1, 0}, {0, 0, 0, 0}}));
}

TEST(EncodeWalkRuns, RoundTripsThroughDecode) {
    WalkCells g = {{0, 1, 1, 0, 1}, {1, 1, 0, 0, 0}, {0, 0, 0, 1, 1}};
    const auto runs = EncodeWalkRuns(g);
    // Cells 5 to 7 form one run across the row's end. The run from 14 reaches the last cell and
    // needs no closing number.
    EXPECT_EQ(runs, (std::vector<double>{2, 4, 5, 8, 14, -1}));
    WalkCells back = Grid(3, 5);
    DecodeWalkRuns(runs, back);
    EXPECT_EQ(back, g);
    EXPECT_EQ(EncodeWalkRuns(Grid(2, 2)), (std::vector<double>{-1}));
}

TEST(CellHoldsWalkable, IsFalseOutsideTheGrid) {
    WalkCells g = {{1, 1}, {1, 1}};
    EXPECT_TRUE(CellHoldsWalkable(g, 1, 1));
    EXPECT_FALSE(CellHoldsWalkable(g, -1, 0));
    EXPECT_FALSE(CellHoldsWalkable(g, 0, 2));
    EXPECT_FALSE(CellHoldsWalkable(g, 2, 0));
}

TEST(PointToGridCell, UsesTheRangeOriginAndCellSize) {
    const GridCell c = PointToGridCell(24.9, 16, 10, 5, 7, 5);
    EXPECT_EQ(c.col, 2);
    EXPECT_EQ(c.row, 2);
    const GridCell before = PointToGridCell(9, 4, 10, 5, 7, 5);
    // (9 - 10) / 7 is -0.14, which must be rounded down; cutting off the fraction would give
    // column 0.
    EXPECT_EQ(before.col, -1) << "left of the range is outside, not column 0";
    double x = 0, y = 0;
    GridCellCentre(2, 2, 10, 5, 7, 5, x, y);
    EXPECT_DOUBLE_EQ(x, 27.5);
    EXPECT_DOUBLE_EQ(y, 17.5);
}

}  // namespace
