/*
 * Tests walking from the route search to what is drawn. FindGridPath gives cells from the target
 * back to the start, planning turns them into PathPoints in the same order, and each
 * ProcessWalkingCharacters call moves the character one point, with curWalking counting down to 0.
 * Later fixtures check the perspective scale and the depth order around the walker. Flags, flows,
 * the walking list and the search's start and end cells live in the global Engine, so tests that
 * run several cases in a loop clear what the last case left.
 */
#include "world/Walking.h"

#include <gtest/gtest.h>

#include <cmath>

#include "WalkWorld.h"
#include "engine/Flags.h"
#include "engine/Flows.h"
#include "support/XorshiftRng.h"
#include "world/PlainListRoute.h"
#include "world/SortRule.h"

namespace {

// ---- Route search ------------------------------------------------------

WalkCells Grid(std::initializer_list<const char*> rows) {
    // A '.' becomes 1, walkable; other characters become 0. Each text is one row, so row 0 is the
    // first.
    WalkCells g;
    for (const char* r : rows) {
        std::vector<int> row;
        for (const char* c = r; *c; ++c) row.push_back(*c == '.' ? 1 : 0);
        g.push_back(row);
    }
    return g;
}

// Writes a route as (row,column) pairs in its stored order. A missing route gives "none", so it
// can't be mistaken for an empty one.
std::string Cells(const std::optional<std::vector<GridCell>>& route) {
    if (!route) return "none";
    std::string s;
    for (const GridCell& c : *route) s += "(" + std::to_string(c.row) + "," + std::to_string(c.col) + ")";
    return s;
}

// Steps may be diagonal, even between two blocked corners. The two ends differ: a blocked start
// may be left, but a blocked target has no route. Ends outside the grid and an empty grid also
// give no route instead of reading past the cells.
TEST(FindGridPath, RoutesRunFromTheTargetBackToTheStart) {
    struct Case {
        const char* what;
        WalkCells grid;
        // Start row and column, then target row and column, in the order FindGridPath takes them.
        int sr, sc, er, ec;
        std::string route;
    } cases[] = {
        {"a straight row", Grid({"...", "...", "..."}), 1, 0, 1, 2, "(1,2)(1,1)(1,0)"},
        {"start and target in one cell", Grid({"..."}), 0, 1, 0, 1, "(0,1)"},
        {"round a wall", Grid({"...", ".#.", "..."}), 1, 0, 1, 2, "(1,2)(0,1)(1,0)"},
        {"a diagonal between two blocked corners", Grid({".#", "#."}), 0, 0, 1, 1, "(1,1)(0,0)"},
        {"a start on a blocked cell can be left", Grid({"#.."}), 0, 0, 0, 2, "(0,2)(0,1)(0,0)"},
        {"a blocked target", Grid({"..#"}), 0, 0, 0, 2, "none"},
        {"a target outside the grid", Grid({"..."}), 0, 0, 0, 3, "none"},
        {"a start outside the grid", Grid({"..."}), 0, -1, 0, 2, "none"},
        {"a start below the grid", Grid({"..."}), 1, 0, 0, 2, "none"},
        {"a walled-off target", Grid({"..#.", "..#."}), 0, 0, 0, 3, "none"},
        {"no grid", WalkCells{}, 0, 0, 0, 0, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cells(FindGridPath(c.grid, c.sr, c.sc, c.er, c.ec)), c.route) << c.what;
}

// The tie must be broken the same way each time, or a character would take different ways round
// the same obstacle.
TEST(FindGridPath, EqualCostsGoToTheCellReachedFirst) {
    // Up and down round the wall cost the same; the row above is visited
    // first, so the route goes over the top.
    const auto route = FindGridPath(Grid({".....", "..#..", "....."}), 1, 0, 1, 4);
    ASSERT_TRUE(route);
    // A route below the wall would need row 2, so a bound of row 1 on each cell is enough to tell
    // the two ways apart.
    for (const GridCell& c : *route) EXPECT_LE(c.row, 1) << Cells(route);
}

// The search is compared with PlainListRoute cell by cell and not just by length, so a change that
// breaks ties differently fails here even when its routes are equally short.
TEST(FindGridPath, TakesTheRoutesOfThePlainListSearch) {
    // Drawn grids: '.' walkable, '#' blocked, '2' a cell that is neither.
    auto drawn = [](std::initializer_list<const char*> rows) {
        WalkCells g;
        for (const char* r : rows) {
            std::vector<int> row;
            // The 2 is kept as it is, so that both searches must agree on a cell that is neither
            // walkable nor blocked.
            for (const char* c = r; *c; ++c) row.push_back(*c == '.' ? 1 : *c == '2' ? 2 : 0);
            g.push_back(row);
        }
        return g;
    };
    struct Case {
        const char* what;
        WalkCells grid;
        int sr, sc, er, ec;
    } cases[] = {
        {"an open floor, corner to corner", drawn({"......", "......", "......", "......"}), 0, 0, 3, 5},
        {"a wall with gaps at both ends", drawn({".......", ".#####.", "......."}), 1, 0, 1, 6},
        {"a pocket entered from behind", drawn({".....", ".###.", ".#.#.", ".#...", "....."}), 0, 0, 2, 2},
        {"a winding corridor", drawn({"..#....", "#.#.##.", "#...#..", "####..#", "......."}), 0, 0, 4, 0},
        {"a row shorter than the first", drawn({"....", "..", "...."}), 0, 3, 2, 3},
        {"a start on a blocked cell", drawn({"#..", "###", "..."}), 0, 0, 0, 2},
        {"a target holding 2", drawn({"...", ".2."}), 0, 0, 1, 1},
        {"a start on a target holding 2", drawn({"...", ".2."}), 1, 1, 1, 1},
        // A cell reached again more cheaply ties with cells reached after it
        // first was; the earlier one is taken.
        {"a cheaper way ties round a wall",
         drawn({".......", ".......", ".##.###", ".#.....", ".##....", ".......", ".......", "......."}), 1,
         1, 7, 2},
        {"a cheaper way ties in a maze",
         drawn({"####.##", "#...#..", ".##...#", "....#.#", "#..#..#", "##..##.", ".###...", "....#.."}), 7,
         6, 2, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cells(FindGridPath(c.grid, c.sr, c.sc, c.er, c.ec)),
                  Cells(PlainListRoute(c.grid, c.sr, c.sc, c.er, c.ec)))
            << c.what;
    }

    // Seeded random floors of changing sizes and densities, one after the
    // other, as scenes of different grids search in turn.
    XorshiftRng rng;
    int found = 0;
    for (int k = 0; k < 300; ++k) {
        // Sizes run from 1 to 30 rows and 1 to 50 columns. Changing them on each turn would expose
        // data that one search leaves behind for the next.
        const int rows = 1 + static_cast<int>(rng.below(30));
        const int cols = 1 + static_cast<int>(rng.below(50));
        // A percentage from 0 to 49: a cell is blocked when its draw from 0 to 99 is lower. With
        // 30, about 70 cells in 100 are walkable.
        const size_t blocked = rng.below(50);
        WalkCells g(rows, std::vector<int>(cols));
        for (auto& row : g)
            for (int& cell : row) cell = rng.below(100) >= blocked ? 1 : 0;
        // Start and target are drawn without looking at the cells, so either may be blocked and
        // both may be the same cell.
        const int sr = static_cast<int>(rng.below(rows)), sc = static_cast<int>(rng.below(cols));
        const int er = static_cast<int>(rng.below(rows)), ec = static_cast<int>(rng.below(cols));
        const std::string plain = Cells(PlainListRoute(g, sr, sc, er, ec));
        // Stops at the first floor that differs; the message gives the floor's number, size and
        // ends.
        ASSERT_EQ(Cells(FindGridPath(g, sr, sc, er, ec)), plain)
            << "floor " << k << " of " << rows << "x" << cols << ", " << sr << "," << sc << " to " << er
            << "," << ec;
        // Without this count the loop could pass with both searches answering "none" throughout.
        found += plain != "none";
    }
    EXPECT_GT(found, 150);  // most floors have a route, so the routes are compared
}

// ---- Planning, pace and walking ------------------------------------------

struct Walking : ::testing::Test, WalkWorld {
    // The route's points as grid cells (fractions for midpoints).
    std::string PathCells() const {
        // Undoes the cell centre formula, so a point between two cells shows as a fraction: x = 14
        // gives (14 - 3.5) / 7 = 1.5. PathPoints must be set before this is called.
        std::string s;
        for (const auto& [x, y] : *character->PathPoints) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "(%g,%g)", (y - 2.5) / 5, (x - 3.5) / 7);
            s += buf;
        }
        return s;
    }
};

// NORMAL keeps one point a cell and SLOW adds the midpoints. FAST keeps the target and then every
// second point: of columns 4, 3, 2, 1, 0 it keeps 4, 3, 1. Over four cells it keeps 3, 2, 0 and
// the start is there twice. On a fine grid the midpoints are added before the thinning, so 2, 1.5,
// 1, 0.5, 0 becomes 2, 1.5, 0.5.
TEST_F(Walking, ThePaceThinsOrThickensTheRoute) {
    struct Case {
        const char* pace;
        bool fine;
        int length;  // cells from (0,0) along row 0
        std::string points;
    } cases[] = {
        {"NORMAL", false, 3, "(0,2)(0,1)(0,0)"},    {"SLOW", false, 3, "(0,2)(0,1.5)(0,1)(0,0.5)(0,0)"},
        {"FAST", false, 4, "(0,3)(0,2)(0,0)(0,0)"}, {"FAST", false, 5, "(0,4)(0,3)(0,1)"},
        {"FAST", true, 3, "(0,2)(0,1.5)(0,0.5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pace) + " over " + std::to_string(c.length));
        // The case before left the character walking; without this the count of one walker below
        // would not show that planning registers it.
        RemoveWalkingCharacter(character, "TEST");
        Task* t = WalkTask();
        t->Walk().WalkPace = c.pace;
        scene->FineWalkGrid = c.fine;
        character->WalkTask = t;
        // PlanWalkPath takes its start and end from these engine fields, not from arguments or the
        // character's position.
        Engine.StartRow = 0;
        Engine.StartCol = 0;
        Engine.EndRow = 0;
        Engine.EndCol = c.length - 1;
        PlanWalkPath(*character);
        ASSERT_TRUE(character->PathPoints);
        EXPECT_EQ(PathCells(), c.points);
        EXPECT_TRUE(character->swWalking);
        // The start is the last point, so walking begins at the last index and counts down.
        EXPECT_EQ(character->curWalking, static_cast<int>(character->PathPoints->size()) - 1);
        EXPECT_EQ(Engine.nWalkingMovieCharacters, 1);
    }
}

TEST_F(Walking, AWalkStepsOnePointAFrameAroundABlockerAndStandsOnTheExactTarget) {
    // Column 4 is blocked in rows 0 to 6, which leaves rows 7 to 9 to pass through.
    for (int row = 0; row <= 6; ++row) Wall(row, 4);  // a wall with a gap below it
    hero->mc->setX(CentreX(1));
    hero->mc->setY(CentreY(1));
    Task* t = WalkTask();
    character->WalkTask = t;
    // The target lies one pixel off its cell's centre in both directions, so landing on the centre
    // would be noticed.
    ASSERT_TRUE(WalkCharacterTo(CentreX(7) + 1, CentreY(1) - 1, character));
    const int points = static_cast<int>(character->PathPoints->size());
    for (const auto& [x, y] : *character->PathPoints) {
        EXPECT_TRUE(CellHoldsWalkable(scene->WalkMap, static_cast<int>(y / 5), static_cast<int>(x / 7)))
            << "the route crosses a blocked cell at " << x << "," << y;
    }
    // The first point is where the hero already stands, so a route of n points takes n - 1 moves.
    // The character still counts as walking after the last move.
    for (int k = 1; k < points; ++k) {
        ProcessWalkingCharacters();
        EXPECT_TRUE(character->swWalking) << "frame " << k;
    }
    EXPECT_EQ(hero->mc->x(), CentreX(7) + 1) << "the last step lands on the exact point, not the cell centre";
    EXPECT_EQ(hero->mc->y(), CentreY(1) - 1);
    EXPECT_NE(t->State, Task::StateDone);
    // One more frame finds no points left and performs the stop: it lets go of the task and
    // changes to a standing label.
    ProcessWalkingCharacters();
    EXPECT_FALSE(character->swWalking);
    EXPECT_EQ(character->WalkTask, nullptr);
    EXPECT_NE(t->State, Task::StateIdle) << "the stop finished the walk task";
    EXPECT_EQ(t->State, Task::StateTerrainPending) << "a walk waits for the grid's refresh";
    // A result of 0 from this search means that the label begins with "Stand_"; which way the hero
    // faces is left open.
    EXPECT_EQ(hero->mc->currentFrameLabel().rfind("Stand_", 0), 0u) << hero->mc->currentFrameLabel();
}

// The route has a single point, so curWalking starts at 0 and there is no move to make. The walk
// must still start and stop, so that its task finishes.
TEST_F(Walking, AWalkToTheCellItStandsOnEndsOnTheNextFrame) {
    hero->mc->setX(CentreX(2));
    hero->mc->setY(CentreY(2));
    character->WalkTask = WalkTask();
    ASSERT_TRUE(WalkCharacterTo(CentreX(2), CentreY(2), character));
    EXPECT_EQ(character->curWalking, 0);
    EXPECT_EQ(WalkFrames(), 1);
    EXPECT_EQ(hero->mc->x(), CentreX(2));
}

// Both failures are handled alike. Without abort the NOT_WALKABLE flag is set and the task
// finishes, so the list can go on; with abort the flag stays unset and the whole flow ends. In
// either case the character keeps no task.
TEST_F(Walking, AWalkThatCannotStartFinishesItsTaskOrAbortsItsFlow) {
    struct Case {
        const char* what;
        double x, y;
        bool walled;
        bool abort;
    } cases[] = {
        {"outside the walk area, flag", 200, 10, false, false},
        {"outside the walk area, abort", 200, 10, false, true},
        {"no route, flag", CentreX(8), CentreY(8), true, false},
        {"no route, abort", CentreX(8), CentreY(8), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the wall of an earlier case, and the flag is removed below for the same reason.
        Fill(1);
        if (c.walled)
            for (int k = 0; k < 10; ++k) Wall(k, 5);
        RemoveAction("NOT_WALKABLE");
        Task* t = WalkTask();
        t->Walk().AbortIfUnreachable = c.abort;
        ::Run(t->ParentFriend);
        // The list must be the main flow before the walk is tried, otherwise the null pointer
        // after an abort would prove nothing.
        ASSERT_EQ(Engine.curFlowFriend, t->ParentFriend);
        character->WalkTask = t;
        EXPECT_FALSE(WalkCharacterTo(c.x, c.y, character));
        EXPECT_EQ(character->WalkTask, nullptr);
        EXPECT_FALSE(character->swWalking);
        EXPECT_EQ(HasAction("NOT_WALKABLE"), !c.abort);
        if (c.abort) {
            EXPECT_EQ(Engine.curFlowFriend, nullptr) << "the flow is aborted: the pointer is free";
        } else {
            EXPECT_EQ(t->State, Task::StateTerrainPending) << "the task is finished";
        }
        // Ends the flow that the cases without abort leave running, so that the next list can
        // become the main flow.
        EndAllFlows();
    }
}

// The cell alone cannot decide this: 69.5 / 7 is 9.93, still column 9 and walkable. The point must
// be compared with the area itself, whose edges are included.
TEST_F(Walking, TheWalkAreasEdgesBelongToIt) {
    // The walk area is 0..69 by 0..49; its cells reach 70 by 50.
    struct Case {
        const char* what;
        double x, y;
        bool walks;
    } cases[] = {
        {"the right edge", 69, 20, true},
        {"the bottom edge", 20, 49, true},
        {"the bottom right corner", 69, 49, true},
        {"the left and top edges", 0, 0, true},
        {"just past the right edge", 69.5, 20, false},
        {"just past the bottom edge", 20, 49.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->mc->setX(CentreX(4));
        hero->mc->setY(CentreY(4));
        RemoveAction("NOT_WALKABLE");
        Task* t = WalkTask();
        t->Walk().AbortIfUnreachable = false;
        character->WalkTask = t;
        EXPECT_EQ(WalkCharacterTo(c.x, c.y, character), c.walks);
        EXPECT_EQ(HasAction("NOT_WALKABLE"), !c.walks);
        if (c.walks) {
            // WalkFrames gives -1 when the walk does not end within its limit.
            EXPECT_GT(WalkFrames(), 0);
            EXPECT_EQ(hero->mc->x(), c.x);
            EXPECT_EQ(hero->mc->y(), c.y);
        }
    }
}

// A vertical run keeps its frames through one diagonal step, and a diagonal step followed by a
// vertical one already counts as vertical, which saves the walker a brief sideways turn. Moves to
// the right are mirrored by a negative x scale, with one lateral drawing or with two; moves to the
// left are not.
TEST_F(Walking, StepsPickTheirAnimationAndMirroring) {
    struct Case {
        const char* what;
        bool single;
        std::vector<std::pair<double, double>> path;  // target first
        // One label fewer than there are points, because the last point is where the walk begins.
        std::vector<std::string> labels;              // the label after each step
        bool mirroredAtEnd;
    } cases[] = {
        {"down", true, {{10, 40}, {10, 30}, {10, 20}}, {"Walk_Front", "Walk_Front"}, false},
        {"right, lateral frames facing left",
         true,
         {{40, 10}, {30, 10}, {20, 10}},
         {"Walk_Lateral", "Walk_Lateral"},
         true},
        {"right with two sides",
         false,
         {{40, 10}, {30, 10}, {20, 10}},
         {"Walk_Lateral_D", "Walk_Lateral_D"},
         true},
        {"left with two sides",
         false,
         {{-20, 10}, {-10, 10}, {0, 10}},
         {"Walk_Lateral_I", "Walk_Lateral_I"},
         false},
        {"three up then a diagonal keeps the back frames",
         true,
         {{20, -30}, {10, -20}, {10, -10}, {10, 0}, {10, 5}},
         {"Walk_Back", "Walk_Back", "Walk_Back", "Walk_Back"},
         false},
        {"a side step before a vertical one is vertical already",
         true,
         {{20, 30}, {20, 20}, {15, 10}},
         {"Walk_Front", "Walk_Front"},
         false},
        {"a step that does not move starts the back frames",
         true,
         {{10, 10}, {10, 10}},
         {"Walk_Back"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        character->SingleLateral = c.single;
        // The mode and both counters carry over from step to step, so a case would otherwise begin
        // with the direction of the one before.
        character->curWalkMode.clear();
        character->VWalkCounter = character->HWalkCounter = 0;
        hero->mc->setScaleX(1);
        hero->mc->setX(c.path.back().first);
        hero->mc->setY(c.path.back().second);
        character->PathPoints = c.path;
        character->curWalking = static_cast<int>(c.path.size()) - 1;
        // The end of a walk goes to the exact target and not to a cell centre; giving both the
        // same point keeps the last step's direction as the case describes it.
        character->MouseX = c.path.front().first;
        character->MouseY = c.path.front().second;
        for (const std::string& label : c.labels) {
            // Called directly, without the per-frame processing, so that no stop replaces the walk
            // label after the last step.
            StepAlongPath(*character);
            EXPECT_EQ(hero->mc->currentLabel(), label) << "step to " << character->curWalking;
        }
        EXPECT_EQ(hero->mc->scaleX() < 0, c.mirroredAtEnd);
    }
}

TEST_F(Walking, ThePauseStopsTheWalkAnimationAndTheRestartPlaysIt) {
    character->WalkTask = WalkTask();
    hero->mc->setX(CentreX(0));
    hero->mc->setY(CentreY(0));
    ASSERT_TRUE(WalkCharacterTo(CentreX(0), CentreY(6), character));
    ProcessWalkingCharacters();
    ASSERT_TRUE(hero->mc->isPlaying());
    PauseWalkingCharacters(true);
    EXPECT_FALSE(hero->mc->isPlaying());
    // The route is stored while the walk is paused; the copy must have as many points as the
    // route, and storing must not keep the walk from resuming.
    StoreWalkPaths();
    EXPECT_EQ(character->fPath1.size(), character->PathPoints->size());
    PauseWalkingCharacters(false);
    EXPECT_TRUE(hero->mc->isPlaying());
}

// Two lists with the same walk differ in one later task. The plain one sets InstantWalk and puts
// the hero on the target within the call; the one that also adds to the inventory walks there
// frame by frame.
TEST_F(Walking, AnExitArrowsWalkPlacesTheCharacterAtOnce) {
    Item* arrow = AddBlocker("FLECHA_EXIT", 60, 0, 5, 5);
    Friend* f = arrow->AddFriend("TAP_AND_GO");
    Task* t = f->AddTask("CAMINAR", "WALK", "TARGET", std::string(), "START");
    Friend* g = arrow->AddFriend("TAKE_AND_GO");
    Task* t2 = g->AddTask("CAMINAR", "WALK", "TARGET", std::string(), "START");
    g->AddTask("GANA", "INVENTORY", "ADD", std::string("FLECHA_EXIT"), "CAMINAR");
    Link();
    for (Task* task : {t, t2}) {
        // The walk's "TARGET" is the list's target item, here the arrow itself.
        task->ParentFriend->TargetItem = arrow;
        character->WalkTask = task;
        hero->mc->setX(CentreX(0));
        ASSERT_TRUE(WalkCharacterTo(CentreX(5), CentreY(5), character));
        const bool instant = task == t;
        // InstantWalk is optional, and an unset value counts as not instant.
        EXPECT_EQ(task->Walk().InstantWalk.value_or(false), instant);
        EXPECT_EQ(hero->mc->x() == CentreX(5), instant);
        EXPECT_EQ(character->swWalking, !instant) << "an inventory task in the list makes it walk";
        // Lets the real walk finish, so the character does not stay in the list of walkers.
        if (!instant) WalkFrames();
    }
}

// ---- Perspective ---------------------------------------------------------

struct Perspective : Walking {
    // The front line is at 100 and the bottom line at 50, the smaller y being higher on the
    // screen. The authored scale is 2 and not 1, so a factor written straight to the clip, without
    // multiplying, would fail.
    void SetUp() override {
        scene->Movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcProximityLineFront"))->setY(100);
        scene->Movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcProximityLineBottom"))->setY(50);
        scene->HasProximityLines = true;
        scene->ProximityLineFront = scene->Movie->childByName("mcProximityLineFront").get();
        scene->ProximityLineBottom = scene->Movie->childByName("mcProximityLineBottom").get();
        hero->mc->set("IniXScale", 2.0);
        hero->mc->set("IniYScale", 2.0);
    }
};

// Authored at 120, below the front line, a character has its own size there and 0.85 of it at the
// bottom line; at 75, halfway, the factor is 0.85 + 0.15 / 2 = 0.925. Authored at 30 it runs from
// 1 at the bottom line to 1.15 at the front one. Outside the lines nothing changes unless forced,
// and then the nearer line's factor applies.
TEST_F(Perspective, TheScaleFollowsTheHeightBetweenTheLines) {
    struct Case {
        double startY, y;
        bool force;
        double factor;  // of the authored scale; 0: unchanged
    } cases[] = {
        {120, 50, false, 0.85}, {120, 100, false, 1},   {120, 75, false, 0.925}, {120, 40, false, 0},
        {120, 40, true, 0.85},  {30, 100, false, 1.15}, {30, 50, false, 1},      {100, 100, false, 1.15},
        {30, 130, false, 0},    {30, 130, true, 1.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("authored at " + std::to_string(c.startY) + ", standing at " + std::to_string(c.y));
        hero->StartY = c.startY;
        hero->mc->setScaleX(-3);  // mirrored, and not what any factor gives
        hero->mc->setScaleY(3);
        hero->mc->setY(c.y);
        ProcessProximity(hero->mc, c.force);
        // Factor 0 stands for the untouched 3; otherwise 0.85, for example, gives 2 * 0.85 = 1.7.
        // The x scale has the same size with its sign kept.
        const double expected = c.factor == 0 ? 3 : 2 * c.factor;
        EXPECT_NEAR(hero->mc->scaleY(), expected, 1e-9);
        EXPECT_NEAR(hero->mc->scaleX(), -expected, 1e-9) << "a mirrored character stays mirrored";
    }
}

TEST_F(Perspective, NothingScalesWithoutLinesSwitchesOrWithBothLinesAtOneHeight) {
    hero->StartY = 120;
    hero->mc->setY(60);
    // Pass 0 turns off the engine's switch and pass 1 the character's. In pass 2 both are on, but
    // the lines share one height, so there is no span to measure against. Forcing overrides none
    // of these.
    for (int k = 0; k < 3; ++k) {
        hero->mc->setScaleY(3);
        Engine.CheckProximity = k != 0;
        character->ProcessProximity = k != 1;
        if (k == 2) scene->ProximityLineBottom->setY(100);
        ProcessProximity(hero->mc, true);
        EXPECT_EQ(hero->mc->scaleY(), 3) << k;
    }
}

// ---- Depth order around the walker -----------------------------------

struct DepthOrder : Walking {
    Item* chair = nullptr;
    Item* lamp = nullptr;
    void SetUp() override {
        chair = AddBlocker("CHAIR", 20, 0, 10, 20);
        lamp = AddBlocker("LAMP", 50, 0, 10, 10);
        // Runs after both blockers are added, since the items and their bounds are collected from
        // what the scene holds at that moment.
        scene->CollectGraphItems();
        scene->CacheItemBounds();
        // The hero starts on top of all other children, so a test that finds an item above it
        // knows that UpdateDepthOrder moved something.
        hero->mc->parent()->setChildIndex(hero->mc->shared_from_this(), scene->Movie->numChildren() - 1);
    }
    // A higher index is drawn later and so appears above.
    int Index(Item* item) const { return scene->Movie->getChildIndex(item->mc); }
};

TEST_F(DepthOrder, AnItemTheWalkerTouchesIsDrawnAboveItUnlessItsFrontIsTouched) {
    hero->mc->setX(25);
    hero->mc->setY(15);  // the block (20..30, 5..15) touches the chair only
    const int lampBefore = Index(lamp);
    UpdateDepthOrder();
    EXPECT_GT(Index(chair), Index(hero)) << "no front parts: the walker is behind";
    EXPECT_EQ(chair->SortType, "BACK");
    EXPECT_EQ(lamp->SortType, "NONE");

    // The front part covers y from 10 to 20 and the walker's block from 5 to 15, so they overlap
    // and the walker now counts as standing in front.
    auto front = WalkWorld::Rect("mcFront", 20, 10, 10, 10);
    chair->mc->addChild(front);
    // Front parts are gathered by this scan, so it has to follow the addition of the clip.
    chair->ScanFront();
    UpdateDepthOrder();
    EXPECT_EQ(chair->SortType, "FRONT");
    EXPECT_LT(Index(chair), Index(hero));

    // The block moves to x from 0 to 10, clear of the chair at 20.
    hero->mc->setX(5);  // touching nothing: the order stays as it is
    const int chairNow = Index(chair);
    UpdateDepthOrder();
    EXPECT_EQ(Index(chair), chairNow);
    (void)lampBefore;
}

TEST_F(DepthOrder, FlagsDecideWithoutTouching) {
    // Here the block covers 0 to 10 by 30 to 40, away from both items, so what changes below comes
    // from the flags.
    hero->mc->setX(5);
    hero->mc->setY(40);
    lamp->AlwaysForward = true;
    UpdateDepthOrder();
    EXPECT_GT(Index(lamp), Index(hero)) << "an item always in front goes above an untouching walker";
    lamp->AlwaysForward = false;

    Engine.CharacterAlwaysForward = true;
    UpdateDepthOrder();
    EXPECT_LT(Index(lamp), Index(hero));
    EXPECT_LT(Index(chair), Index(hero));
    Engine.CharacterAlwaysForward = false;

    // The first flag would send the hero behind the items, but the second switches ordering off,
    // so the hero must stay where the step before put it.
    Engine.CharacterAlwaysBackward = true;
    Engine.VisibilityDisabled = true;
    const bool mode = Engine.MultiCharacterMode = true;
    UpdateDepthOrder();
    EXPECT_LT(Index(lamp), Index(hero)) << "nothing moves while depth ordering is off";
    // The update must leave this mode as it found it.
    EXPECT_EQ(Engine.MultiCharacterMode, mode);
}

TEST_F(DepthOrder, TouchingOneItemOfAStrictRuleDecidesTheWholeRule) {
    SortRule* rule = scene->AddSortRule("RULE");
    rule->AddItem("CHAIR");
    rule->AddItem("LAMP");
    // Hidden and out of the walker's reach, the lamp would have no reason of its own to be sorted;
    // it gets a decision through the chair, which shares its rule.
    lamp->mc->setVisible(false);
    hero->mc->setX(25);
    hero->mc->setY(15);
    UpdateDepthOrder();
    EXPECT_EQ(chair->SortType, "BACK") << "no front line: IsInFront is false";
    EXPECT_NE(lamp->SortType, "NONE") << "decided with the rule, although hidden";
}

}  // namespace
