/*
 * Runs MOVE tasks on a clip, an item and a character and checks where each step puts them and when
 * the task counts as done. For the character it also checks the perspective scale and the depth
 * order. A direct move lands while the list is being started; a tween takes its first step then
 * and the others one per frame. In the first fixture a test fills in the task between Move() and
 * Start(), because Start() links and runs it at once. The second fixture's Move() links by itself,
 * and the test starts the list.
 */
#include "tasks/MoveTasks.h"

#include <gtest/gtest.h>

#include "engine/FlowScheduler.h"
#include "engine/Flows.h"
#include "world/DialogWorld.h"
#include "world/WalkWorld.h"

namespace {

// Moves of the speaker's clip (an object with a target point) and of its
// arm (a clip by its path).
struct Moves : ::testing::Test, DialogWorld {
    rt::Clip* arm = nullptr;
    Moves() { arm = Part("mcArmR"); }

    // Each move gets a list of its own, named after the speaker's current list count, so that
    // several moves in one test stay apart.
    Task* Move(const std::string& what, const std::string& mode) {
        Friend* list = speaker->AddFriend("MOVE_" + std::to_string(speaker->nFriends));
        Task* t = list->AddTask("MOVE", "MOVE", what, std::string(), "START");
        t->Walk().MoveMode = mode;
        return t;
    }
    void Start(Task* t) {
        Link();
        ::Run(t->ParentFriend);
    }
};

TEST_F(Moves, ATweenStepsEvenlyAndEndsExactlyOnItsTarget) {
    Task* t = Move("MOVIE", "TWEEN");
    t->MovieName = "mcCUARTO_TEST.mcSpeaker.mcArmR";
    // 100 px in 10 frames makes 10 px a step. Start() takes the first, one frame makes 20, seven
    // more make 90 with the task still running, and the tenth step lands on 100.
    t->Tween().DistanceX = 100;
    t->Movie().AlphaFrames = 10;
    const double x = arm->x(), y = arm->y();
    Start(t);
    EXPECT_DOUBLE_EQ(arm->x(), x + 10) << "the first step is taken at once";
    EXPECT_DOUBLE_EQ(arm->y(), y);
    EXPECT_EQ(t->State, Task::StatePerFrame);
    Frame();
    EXPECT_DOUBLE_EQ(arm->x(), x + 20);
    Frames(7);
    EXPECT_EQ(t->State, Task::StatePerFrame);
    Frame();
    EXPECT_DOUBLE_EQ(arm->x(), x + 100);
    EXPECT_EQ(t->State, Task::StateDone) << "done on the frame it arrives";
}

TEST_F(Moves, ATweenGivenAStepAwayTakesItOnceThenTurnsTowardsItsTarget) {
    rt::Clip* body = speaker->mc;
    // Same height as the body and 30 px to its right, so the tween runs along x only.
    hero->mc->setX(body->x() + 30);
    hero->mc->setY(body->y());
    Task* t = Move("MOVIE", "TWEEN");
    t->MovieName = "mcCUARTO_TEST.mcSpeaker";
    t->Walk().TargetClipPath = "mcHero";
    // The given step points away from the target. It is taken once, to x - 10; after that the same
    // 10 px go the other way, to x on the next frame and x + 30 three frames later.
    t->DeltaX = -10;
    const double x = body->x();
    Start(t);
    EXPECT_DOUBLE_EQ(body->x(), x - 10);
    Frame();
    EXPECT_DOUBLE_EQ(body->x(), x);
    Frames(3);
    EXPECT_DOUBLE_EQ(body->x(), x + 30);
    EXPECT_EQ(t->State, Task::StateDone);
}

// With neither a frame count nor a step there is nothing to divide the way by, so the clip jumps.
// The task still waits one frame before it is done.
TEST_F(Moves, ATweenWithoutStepsIsPutOnItsTargetAndEndsOnTheNextFrame) {
    Task* t = Move("MOVIE", "TWEEN");
    t->MovieName = "mcCUARTO_TEST.mcSpeaker";
    t->Walk().TargetClipPath = "mcHero";
    Start(t);
    EXPECT_DOUBLE_EQ(speaker->mc->x(), hero->mc->x());
    EXPECT_DOUBLE_EQ(speaker->mc->y(), hero->mc->y());
    EXPECT_EQ(t->State, Task::StatePerFrame);
    Frame();
    EXPECT_EQ(t->State, Task::StateDone);
}

TEST_F(Moves, ADirectMoveToTheListsObjectTakesItsTargetPointAndFacing) {
    rt::ClipPtr door = scene->Movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcDoor"));
    door->setX(100);
    door->setY(200);
    door->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcGraph"));
    rt::ClipPtr target = door->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcTarget"));
    // The target point is relative to the door at (100, 200), so the speaker has to end at (70,
    // 188).
    target->setX(-30);
    target->setY(-12);
    Item* right = BindItem("mcDoor", "PUERTA_DERECHA");
    ASSERT_TRUE(right);
    Friend* list = right->AddFriend("GO");
    Task* t = list->AddTask("MOVE", "MOVE", "ITEM", std::string(), "START");
    t->ItemName = "SPEAKER";
    // TARGET is not the name of an item here: it resolves to the object that owns the list, and
    // the run writes the path of that object's target point into the task.
    t->Walk().TargetItemName = "TARGET";
    Start(t);
    EXPECT_EQ(t->Position, "RIGHT");
    EXPECT_EQ(t->Walk().TargetClipPath.value_or(""), "mcDoor.mcTarget");
    EXPECT_DOUBLE_EQ(speaker->mc->x(), 70);
    EXPECT_DOUBLE_EQ(speaker->mc->y(), 188);
    EXPECT_FALSE(speaker->mc->get("Moving").asBool());
}

TEST_F(Moves, WhatIsMissingMovesNothing) {
    Task* noObject = Move("ITEM", "DIRECT");
    noObject->ItemName = "NO_SUCH_ITEM";
    Start(noObject);
    Frames(2);  // through the walk-grid refresh of a finished move
    EXPECT_EQ(noObject->State, Task::StateDone);
    // Ended before the next case, so that only one of these flows runs at a time.
    EndFlow(noObject->ParentFriend);

    const double x = speaker->mc->x();
    Task* noTarget = Move("ITEM", "DIRECT");
    noTarget->ItemName = "SPEAKER";
    noTarget->Walk().TargetClipPath = "mcNowhere";
    Start(noTarget);
    EXPECT_DOUBLE_EQ(speaker->mc->x(), x);
    EXPECT_FALSE(Engine.GameOver) << "a direct move to nowhere only finishes";
    EndFlow(noTarget->ParentFriend);

    // This case comes last because it stops the engine, which the check before it needs to find
    // running.
    Task* tween = Move("ITEM", "TWEEN");
    tween->ItemName = "SPEAKER";
    tween->Walk().TargetClipPath = "mcNowhere";
    Start(tween);
    EXPECT_TRUE(Engine.GameOver) << "a tween to nowhere stops the engine";
}

TEST_F(Moves, ADistanceMovesAnObjectAndFreesItsBaseMeanwhile) {
    Task* t = Move("ITEM", "DIRECT");
    t->ItemName = "SPEAKER";
    // Distances count from where the clip stands, not from the scene's origin.
    t->Tween().DistanceX = 40;
    t->Tween().DistanceY = -5;
    const double x = speaker->mc->x(), y = speaker->mc->y();
    Start(t);
    EXPECT_DOUBLE_EQ(speaker->mc->x(), x + 40);
    EXPECT_DOUBLE_EQ(speaker->mc->y(), y - 5);
    EXPECT_TRUE(t->pRefreshTerrain) << "an object's base is blocked again at its new place";
    EXPECT_TRUE(speaker->ReScanBase);
}

// The hero moved across a room whose far perspective line lies at y 10 and
// whose front one at y 40, past a chair (40..50 by 20..40) without a front
// line, so that the hero touching it is drawn behind it.
struct CharacterMoves : ::testing::Test, WalkWorld {
    Item* chair = nullptr;
    void SetUp() override {
        // A perspective line is an empty clip of which only the height is set here.
        auto line = [this](const char* name, double y) {
            rt::ClipPtr c = scene->Movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, name));
            c->setY(y);
            return c.get();
        };
        scene->ProximityLineFront = line("mcProximityLineFront", 40);
        scene->ProximityLineBottom = line("mcProximityLineBottom", 10);
        scene->HasProximityLines = true;
        // Equal to the far line's height, so the hero's scale is exactly 1 at y 10 and grows
        // towards the front line.
        hero->StartY = 10;  // authored at its far size
        chair = AddBlocker("CHAIR", 40, 20, 10, 20);
        // Both calls come after the lines and the chair are in the scene, since they gather and
        // measure what is there at that moment.
        scene->CollectGraphItems();
        scene->CacheItemBounds();
        // Puts the hero on top of everything, so that finding it behind the chair later proves a
        // depth pass ran.
        scene->Movie->setChildIndex(hero->mc->shared_from_this(), scene->Movie->numChildren() - 1);
    }
    // A move of the scene's current character to (45, 35).
    Task* Move(const std::string& mode) {
        Friend* list = hero->AddFriend("MOVE_" + std::to_string(hero->nFriends));
        Task* t = list->AddTask("MOVE_HERO", "MOVE", "CHARACTER", std::string(), "START");
        t->Walk().MoveMode = mode;
        // From (10, 10) these distances lead to (45, 35), inside the chair's box.
        t->Tween().DistanceX = 35;
        t->Tween().DistanceY = 25;
        Link();
        return t;
    }
    // A frame as the frame loop runs it: the scheduler, then the depth pass
    // asked for.
    void Frame() {
        ++Engine.NewVersion;
        ProcessFlows();
        // The depth pass runs only if a step asked for it, and the request is cleared afterwards,
        // so a tween has to ask again.
        if (Engine.CheckVisibilityEnterFrame) {
            UpdateDepthOrder();
            Engine.CheckVisibilityEnterFrame = false;
        }
    }
    // The scale the perspective gives the hero at its height now.
    double Perspective() const { return 1 + 0.15 * (hero->mc->y() - 10) / 30; }
    // A higher child index is drawn later and so on top: the hero is behind when the chair's index
    // is the greater one.
    bool BehindTheChair() const {
        return scene->Movie->getChildIndex(chair->mc) > scene->Movie->getChildIndex(hero->mc);
    }
};

TEST_F(CharacterMoves, ADirectMoveScalesTheCharacterAndSortsItAtOnce) {
    Task* t = Move("DIRECT");
    ::Run(t->ParentFriend);
    EXPECT_DOUBLE_EQ(hero->mc->x(), 45);
    EXPECT_DOUBLE_EQ(hero->mc->y(), 35);
    // At y 35 the hero is 25 of the 30 px from the far line to the front one: 1 + 0.15 * 25 / 30 =
    // 1.125.
    EXPECT_DOUBLE_EQ(hero->mc->scaleY(), 1.125);
    EXPECT_DOUBLE_EQ(hero->mc->scaleX(), 1.125);
    EXPECT_TRUE(BehindTheChair()) << "sorted before the frame ends";
}

TEST_F(CharacterMoves, ATweenScalesTheCharacterAtEveryStepAndAsksForTheDepthPassIfItMay) {
    for (bool sorted : {true, false}) {
        SCOPED_TRACE(sorted ? "sorted while it moves" : "UpdateDepthOrder off");
        // Position and child order are put back, because the first round leaves the hero at its
        // target and behind the chair.
        hero->mc->setX(10);
        hero->mc->setY(10);
        scene->Movie->setChildIndex(hero->mc->shared_from_this(), scene->Movie->numChildren() - 1);
        Task* t = Move("TWEEN");
        // Five steps over 25 px of height are 5 px each, so the first one ends at y 15.
        t->Movie().AlphaFrames = 5;
        t->UpdateDepthOrder = sorted;
        ::Run(t->ParentFriend);
        EXPECT_DOUBLE_EQ(hero->mc->y(), 15);
        EXPECT_DOUBLE_EQ(hero->mc->scaleY(), Perspective()) << "the first step";
        // The limit of 10 frames keeps a tween that never finishes from hanging the test; the
        // check after the loop would then fail.
        for (int k = 0; k < 10 && t->State == Task::StatePerFrame; ++k) {
            Frame();
            EXPECT_DOUBLE_EQ(hero->mc->scaleY(), Perspective()) << "at y " << hero->mc->y();
        }
        EXPECT_DOUBLE_EQ(hero->mc->y(), 35);
        EXPECT_EQ(BehindTheChair(), sorted);
        // Clears the finished flow before the next round starts another on the same hero.
        EndAllFlows();
    }
}

}  // namespace
