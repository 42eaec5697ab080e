/*
 * Sends a character across a grid of walk cells and checks where it is aimed, when the walk's list
 * ends and what is drawn of the grid. Starting a walk sets the walker's goal and keeps the task in
 * its WalkTask; Frame then moves the walkers and runs the flows until Settle finds neither busy.
 * Clip positions, walls and engine state last for a whole case, so loops put back what the next
 * round depends on.
 */
#include "tasks/WalkTasks.h"

#include <gtest/gtest.h>

#include <functional>

#include "../world/WalkWorld.h"
#include "engine/Flags.h"
#include "engine/FlowScheduler.h"
#include "engine/Flows.h"
#include "world/TerrainUpload.h"

namespace {

struct WalkerWalks : ::testing::Test, WalkWorld {
    Item* terrain = nullptr;
    Friend* floor = nullptr;
    void SetUp() override {
        // The floor is an item on the scene's mcWalkRange clip, and its FLOOR list holds the one
        // walk that Tap starts.
        terrain = AddItem(std::string("mcWalkRange"), "TERRAIN", "T");
        floor = terrain->AddFriend("FLOOR");
        floor->AddTask("CAMINAR", "WALK", "MOUSE", std::string(), "START");
        Link();
    }
    // Walkers move before the flows pass, so an arrival can be acted on by its list within the
    // same frame.
    void Frame() {
        ++Engine.NewVersion;
        ProcessWalkingCharacters();
        ProcessFlows();
    }
    // Runs frames until no flow runs, at most n.
    int Settle(int n = 200) {
        // Gives the number of frames needed, at least 1, or -1 if n frames were not enough, so a
        // test for more than some frames also fails on a walk that never ends. The walker count is
        // checked as well because a free list does not show up in curFlowFriend.
        for (int k = 1; k <= n; ++k) {
            Frame();
            if (!Engine.curFlowFriend && Engine.nWalkingMovieCharacters == 0) return k;
        }
        return -1;
    }
    void Tap(double x, double y) {
        // A MOUSE walk takes its goal from the release point held in Engine, so the point must be
        // set before the list runs.
        Engine.ReleaseXMouse = x;
        Engine.ReleaseYMouse = y;
        ::Run(floor);
    }
    Friend* List(Item* owner, const std::string& name, const std::string& action) {
        Friend* f = owner->AddFriend(name);
        f->AddTask("GO", "WALK", action, std::string(), "START");
        f->ResolveTaskLinks();
        return f;
    }
};

TEST_F(WalkerWalks, ATapOnTheFloorWalksThereAndEndsTheFlowOnArrival) {
    hero->mc->setX(CentreX(1));
    hero->mc->setY(CentreY(1));
    Tap(CentreX(8), CentreY(7));
    EXPECT_TRUE(character->swWalking);
    EXPECT_EQ(Engine.curFlowFriend, floor) << "the walk keeps the flow running";
    // More than five frames shows that the walker covered the way step by step and was not simply
    // placed at the goal.
    EXPECT_GT(Settle(), 5);
    EXPECT_EQ(hero->mc->x(), CentreX(8));
    EXPECT_EQ(hero->mc->y(), CentreY(7));
    EXPECT_EQ(Engine.curFlowFriend, nullptr);
}

TEST_F(WalkerWalks, TapsThatCannotWalkEndTheFlowAtOnce) {
    struct Case {
        const char* what;
        double x, y;
    } cases[] = {
        {"on a walk blocker of the scene", 50, 40},
        {"on a blocked cell", CentreX(3), CentreY(3)},
        {"where the walker stands on a blocked cell and cannot leave", CentreX(6), CentreY(6)},
    };
    // The blocker covers 45 to 55 across and 35 to 45 down, so the first tap at 50, 40 falls
    // inside it.
    scene->Movie->addChild(WalkWorld::Rect("mcBlockWalk1", 45, 35, 10, 10));
    Wall(3, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->mc->setX(CentreX(1));
        hero->mc->setY(CentreY(1));
        // The last case walls in the walker's own cell while its goal, cell 6, 6, is free. The
        // wall stays once built, so it is added only here; the earlier cases need a walker that
        // could leave.
        if (c.x == CentreX(6)) Wall(1, 1);
        Tap(c.x, c.y);
        EXPECT_FALSE(character->swWalking);
        EXPECT_EQ(Engine.curFlowFriend, nullptr) << "the pointer is free again";
        EXPECT_EQ(character->WalkTask, nullptr);
        EXPECT_FALSE(Engine.MouseBlocked);
    }
}

TEST_F(WalkerWalks, WithoutAWalkerTheFloorTapEndsItsFlow) {
    scene->ReleaseCharacter();
    Tap(CentreX(8), CentreY(7));
    EXPECT_EQ(Engine.curFlowFriend, nullptr);
    EXPECT_FALSE(Engine.GameOver);
}

TEST_F(WalkerWalks, ATargetWhereTheWalkerStandsFinishesInTheSameFrame) {
    Item* chair = AddBlocker("CHAIR", 40, 0, 10, 10);
    auto mark = chair->mc->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcTarget"));
    // The chair's clip lies at the scene's origin with only its shape drawn further right, so the
    // mark's coordinates inside it are scene coordinates too.
    mark->setX(hero->mc->x());
    mark->setY(hero->mc->y());
    Friend* f = List(chair, "SIT", "TARGET");
    f->TargetItem = chair;
    Link();
    ::Run(f, nullptr, chair);
    EXPECT_FALSE(character->swWalking);
    EXPECT_EQ(f->Tasks[0]->State, Task::StateTerrainPending) << "finished, waiting for the grid's refresh";

    mark->setX(CentreX(7));
    mark->setY(CentreY(2));
    // The first run left the list waiting for the grid's refresh, so it has to be ended before the
    // same list is started again.
    EndAllFlows();
    ::Run(f, nullptr, chair);
    EXPECT_TRUE(character->swWalking);
    EXPECT_EQ(character->MouseX, CentreX(7));
    Settle();
}

TEST_F(WalkerWalks, AnItemWalkAimsAtItsTargetMarkOrAtItsClip) {
    Item* chair = AddBlocker("CHAIR", 40, 0, 10, 10);
    chair->mc->setX(CentreX(6));
    chair->mc->setY(CentreY(8));
    auto mark = chair->mc->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcTarget"));
    // The mark lies 10 above the clip's own point and level with it across, so only the vertical
    // goal tells the two ways of aiming apart.
    mark->setY(-10);
    for (bool useMark : {true, false}) {
        // The list belongs to the walker, not to the chair, so the goal has to come from ItemName.
        Friend* f = List(hero, useMark ? "TO_MARK" : "TO_CLIP", "ITEM");
        f->Tasks[0]->ItemName = "CHAIR";
        f->Tasks[0]->Walk().UseTargetPoint = useMark;
        Link();
        ::Run(f);
        EXPECT_EQ(character->MouseX, CentreX(6));
        EXPECT_EQ(character->MouseY, CentreY(8) - (useMark ? 10 : 0)) << useMark;
        Settle();
    }
}

TEST_F(WalkerWalks, AWalkToATargetWhileTheWalkerIsWalkingEndsAndTheWalkGoesOn) {
    Item* chair = AddBlocker("CHAIR", 40, 0, 10, 10);
    auto mark = chair->mc->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcTarget"));
    mark->setX(CentreX(7));
    mark->setY(CentreY(2));
    Link();
    hero->mc->setX(CentreX(0));
    hero->mc->setY(CentreY(0));
    // The slow pace keeps the first walk going while three other lists start and run for up to 10
    // frames each.
    floor->Tasks[0]->Walk().WalkPace = "SLOW";
    Tap(CentreX(9), CentreY(9));
    ASSERT_TRUE(character->swWalking);
    Task* floorWalk = character->WalkTask;
    for (const char* action : {"TARGET", "ITEM", "MOVIE"}) {
        SCOPED_TRACE(action);
        Friend* f = List(chair, std::string("MEANWHILE_") + action, action);
        // The actions look for their goal in different places, TARGET in the list's TargetItem and
        // ITEM in ItemName, so the fields are all filled for every round.
        f->TargetItem = chair;
        f->Tasks[0]->ItemName = "CHAIR";
        f->Tasks[0]->MovieName = "mcCHAIR";
        const std::string flag = std::string("AFTER_") + action;
        f->AddTask("ARRIVED", "ACTION", "ADD", flag, "GO");
        f->ResolveTaskLinks();
        ::Run(f, nullptr, chair, true);
        EXPECT_NE(f->Tasks[0]->State, Task::StateStarted) << "the walk that cannot start has finished";
        // The arrival ends the list of the task held here. If a later walk replaced it, the
        // floor's list would have nothing left to end it.
        EXPECT_EQ(character->WalkTask, floorWalk) << "the walk under way keeps its task";
        // A free flow runs from the next frame, through the grid's refresh.
        for (int k = 0; k < 10 && !HasAction(flag); ++k) Frame();
        EXPECT_TRUE(HasAction(flag)) << "its list goes on";
        EXPECT_TRUE(character->swWalking);
    }
    EXPECT_GT(Settle(), 3);
    EXPECT_EQ(hero->mc->x(), CentreX(9)) << "the first walk went on to its end";
    EXPECT_EQ(hero->mc->y(), CentreY(9));
    EXPECT_EQ(Engine.curFlowFriend, nullptr) << "and ended its own list";
}

// Adds a second character at 35, 25 with a guide point 14 to its right. The two spots beside it
// are therefore 35 + 14 = 49 on the right and 35 - 14 = 21 on the left.
struct WalkToCharacter : WalkerWalks {
    Item* guide = nullptr;
    void SetUp() override {
        WalkerWalks::SetUp();
        guide = AddCharacter("mcGuide", "GUIDE", 35, 25);
        guide->mc->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcTarget"))->setX(14);
        Link();
    }
    Task* Approach() {
        // The counter gives each approach a list name not used before, so no call picks up a list
        // that an earlier one has already run.
        static int n = 0;
        Friend* f = List(guide, "TALK" + std::to_string(++n), "CHARACTER");
        f->Tasks[0]->Seldom().TargetCharacterMovieName = "mcGuide";
        Link();
        ::Run(f);
        return f->Tasks[0];
    }
};

// From 40 the right spot is nearer, 9 against 19, but the blocker from 50.5 leaves no room beyond
// it, so the walker goes to 21. From 35 both are 14 away and the right one wins; from 10 the left
// is nearer, 11 against 39. With blockers over both spots the walker takes the guide point at 49,
// and neither flag is set.
TEST_F(WalkToCharacter, TheWalkerGoesToAFreeSpotBesideTheOther) {
    struct Case {
        const char* what;
        std::vector<SceneRect> blockers;
        double fromX;
        double toX;
        const char* flag;
    } cases[] = {
        {"only the left spot has room beyond it", {{50.5, 20, 53.5, 30}}, 40, 21, "WALK_CHARACTER_LEFT"},
        {"equally far: the right one", {}, 35, 49, "WALK_CHARACTER_RIGHT"},
        {"the nearer one", {}, 10, 21, "WALK_CHARACTER_LEFT"},
        {"no spot: the guide point", {{15, 20, 25, 30}, {45, 20, 55, 30}}, 10, 49, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows place at most two blockers, numbered from 1. A row with more would need this loop
        // extended, or its extra ones would remain for the rows after it.
        for (int k = 1; k <= 2; ++k) {
            if (auto b = scene->Movie->childByName("mcBlockWalk" + std::to_string(k)))
                scene->Movie->removeChild(b);
        }
        int n = 0;
        for (const SceneRect& r : c.blockers) {
            scene->Movie->addChild(WalkWorld::Rect("mcBlockWalk" + std::to_string(++n), r.left, r.top,
                                                   r.right - r.left, r.bottom - r.top));
        }
        hero->mc->setX(c.fromX);
        hero->mc->setY(CentreY(8));
        guide->FaceToFaceAction.clear();
        Approach();
        EXPECT_EQ(character->MouseX, c.toX);
        EXPECT_EQ(character->MouseY, 25);
        for (const char* flag : {"WALK_CHARACTER_LEFT", "WALK_CHARACTER_RIGHT"})
            EXPECT_EQ(HasAction(flag), c.flag && std::string(c.flag) == flag) << flag;
        Settle();
        if (c.flag) {
            const bool right = std::string(c.flag) == "WALK_CHARACTER_RIGHT";
            // The two end up facing each other: a walker on the right looks left and the guide
            // looks right, and the other way round.
            EXPECT_EQ(hero->mc->get("LastOrientation").asString(), right ? "LEFT" : "RIGHT");
            EXPECT_EQ(guide->mc->get("LastOrientation").asString(), right ? "RIGHT" : "LEFT");
        }
    }
}

TEST_F(WalkToCharacter, TheTestViewDrawsTheGridWhereWalksAndMovesChangeIt) {
    Item* chair = AddBlocker("CHAIR", 50, 40, 10, 5);
    Link();
    // A list of the chair's with one task on it, whose fields `set` fills,
    // started.
    auto chairTask = [&](const char* category, const char* action, const TaskValue& value,
                         const std::function<void(Task&)>& set) {
        // The name takes in the chair's list count, so each case gets a fresh list with its task
        // as the START task.
        Friend* f = chair->AddFriend("CHAIR_LIST" + std::to_string(chair->nFriends));
        Task* t = f->AddTask("ON_CHAIR", category, action, value, "START");
        // ItemName is filled in before set runs, so a case can still replace it.
        t->ItemName = "CHAIR";
        set(*t);
        f->ResolveTaskLinks();
        ::Run(f);
        return f;
    };
    // Each case starts an event list: the grid drawn right after its start,
    // and once the list has ended.
    struct Case {
        const char* what;
        // Without testView nothing is drawn. The noTerrainMap switch holds back only the immediate
        // drawing for a changed item: the approach to a character draws despite it, and the hidden
        // map is still drawn once the list has ended.
        bool testView, noTerrainMap;
        std::function<Friend*()> start;
        bool drawnAtOnce, drawnAtTheEnd;
    } cases[] = {
        {"a walk to another character, whatever the map switch", true, true,
         [&] { return Approach()->ParentFriend; }, true, true},
        {"a move that frees an object's base", true, false,
         [&] { return chairTask("MOVE", "ITEM", std::string(), [](Task& t) { t.Tween().DistanceX = -7; }); },
         true, true},
        {"hiding an object with a base", true, false,
         [&] { return chairTask("ITEM", "VISIBLE", false, [](Task&) {}); }, true, true},
        {"the map switched off: drawn when the list ends", true, true,
         [&] { return chairTask("ITEM", "VISIBLE", true, [](Task&) {}); }, false, true},
        {"a walk across the floor: drawn at the grid's refresh after it", true, false,
         [&] {
             Tap(CentreX(4), CentreY(8));
             return floor;
         },
         false, true},
        {"no test view", false, false, [&] { return Approach()->ParentFriend; }, false, false},
    };
    auto drawn = [this] {
        rt::ClipPtr overlay = scene->Movie->childByName("mcTerrainMap_Aux");
        // The overlay clip may exist with nothing on it, for instance after being cleared for a
        // new case, so its presence alone does not count as drawn.
        return overlay && !overlay->graphics().empty();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host->testView = c.testView;
        host->noTerrainMap = c.noTerrainMap;
        // The overlay outlives a case, so an old drawing would pass for a new one if it were not
        // wiped here. It is not wiped between the two checks below, so a drawing made at the start
        // still counts at the end.
        if (rt::ClipPtr overlay = scene->Movie->childByName("mcTerrainMap_Aux")) overlay->graphics().clear();
        hero->mc->setX(CentreX(1));
        hero->mc->setY(CentreY(8));
        Friend* list = c.start();
        EXPECT_EQ(drawn(), c.drawnAtOnce);
        // Settling lets the walk and the list run out, including the wait for the grid's refresh,
        // which is when the floor walk's drawing appears.
        Settle();
        EXPECT_EQ(list->State, 0);
        EXPECT_EQ(drawn(), c.drawnAtTheEnd);
    }
}

}  // namespace
