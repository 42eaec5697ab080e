// The walking fixture game (tests/fixtures/walking) played through the
// pointer: floor taps walk the hero round the table, behind and before it,
// scaled by the room's perspective, and before or behind the chest, the guide
// and the plant; the furniture and the guide are walked to; the rug takes no
// walk.

#include <gtest/gtest.h>

#include "engine/CharacterRegistry.h"
#include "scenes/RoomPlay.h"
#include "world/MovieCharacter.h"
#include "world/WalkGrid.h"

namespace {

// SetUp plays enter.txt and then keeps raw pointers to the current scene and the hero, so a test
// begins with the hero standing in the room. The two pointers are not refreshed: a test that
// changed scene would have to look them up again.
struct WalkingRoom : RoomPlay {
    std::string Fixture() const override { return "walking"; }
    void SetUp() override {
        RoomPlay::SetUp();
        // A fatal failure here leaves SetUp at once, and googletest then skips the test body, so
        // the tests may use scene and hero without checking them for null.
        ASSERT_EQ(Play("enter.txt"), 0) << Why();
        scene = Engine.curScene;
        hero = FindMovieCharacter("mcWalker");
        ASSERT_TRUE(hero && hero->CurMovie);
    }
    Scene* scene = nullptr;
    MovieCharacter* hero = nullptr;
    Item* Find(const std::string& id) { return FindItemByName(id); }
    bool Blocked(double x, double y) const { return IsPointBlocked(*scene, x, y); }
    // Children with a higher index are drawn later, so a greater index means nearer to the viewer.
    // The tests compare two of these to tell who covers whom.
    int Index(rt::Clip* clip) const { return scene->Movie->getChildIndex(clip); }
};

TEST_F(WalkingRoom, TheGridIsMeasuredFromTheFloorAndTheBases) {
    EXPECT_TRUE(scene->Mapped);
    EXPECT_FALSE(Blocked(200, 250)) << "open floor";
    EXPECT_TRUE(Blocked(400, 250)) << "under the table";
    EXPECT_TRUE(Blocked(510, 250)) << "under the chest";
    EXPECT_TRUE(Blocked(400, 100)) << "the wall";
    // The point is the hero's starting place, the same 150,315 that the rug test expects him to
    // keep.
    EXPECT_FALSE(Blocked(150, 315)) << "the hero's own base does not block it";
}

TEST_F(WalkingRoom, AFloorTapWalksRoundTheTableBehindItAndSmaller) {
    rt::Clip* clip = hero->CurMovie;
    Item* table = Find("TEST_TABLE");
    const double scaleAtStart = clip->scaleY();
    // The script ends right after the tap, with the walk still under way, so that the loop below
    // can look at each step.
    ASSERT_EQ(PlayText("tap 600 215\n", "tap"), 0) << Why();
    ASSERT_TRUE(hero->swWalking);
    bool passedBehind = false;
    // The cap of 200 frames ends the loop if the hero never arrives; the swWalking check after it
    // then fails.
    for (int frame = 0; frame < 200 && hero->swWalking; ++frame) {
        Step();
        // A blocked position counts as a failure only while the hero is walking and curWalking is
        // above 0, so the first leg and the place where he stops are exempt.
        EXPECT_FALSE(Blocked(clip->x(), clip->y()) && hero->swWalking && hero->curWalking > 0)
            << "the route crosses a base at " << clip->x() << "," << clip->y();
        // This window is the strip behind the table. Without passedBehind, a route round the front
        // would skip the drawing check unnoticed.
        if (clip->x() > 330 && clip->x() < 470 && clip->y() < 228) {
            passedBehind = true;
            EXPECT_LT(Index(clip), Index(table->mc)) << "drawn behind the table at " << clip->x();
        }
    }
    EXPECT_TRUE(passedBehind);
    EXPECT_FALSE(hero->swWalking);
    EXPECT_EQ(clip->x(), 600);
    EXPECT_EQ(clip->y(), 215);
    EXPECT_LT(clip->scaleY(), scaleAtStart * 0.9) << "smaller at the back of the room";
    EXPECT_EQ(clip->currentFrameLabel(), "Stand_Lateral");

    // Here the script itself waits for the walk to end, so the position can be compared at once.
    ASSERT_EQ(PlayText("tap 400 300\nidle 200\n", "front"), 0) << Why();
    EXPECT_EQ(clip->x(), 400);
    EXPECT_GT(Index(clip), Index(table->mc)) << "drawn before the table";
    // He set out from y 315 and now stands at y 300, yet has the same scale: between these two
    // depths the perspective leaves his size alone.
    EXPECT_NEAR(clip->scaleY(), scaleAtStart, 1e-9) << "authored near the front: its own size there";
}

TEST_F(WalkingRoom, TheHeroIsDrawnBeforeWhatHeStandsInFrontOfAndBehindTheRest) {
    rt::Clip* clip = hero->CurMovie;
    rt::Clip* chest = Find("TEST_CHEST")->mc;
    rt::Clip* guide = Find("TEST_GUIDE")->mc;
    struct Stand {
        const char* what;
        int x, y;
        rt::Clip* thing;
        bool before;
    } stands[] = {
        {"in front of the chest", 510, 272, chest, true},
        {"in front of the guide", 660, 272, guide, true},
        {"behind the plant in the foreground", 270, 296, Find("TEST_PLANT")->mc, false},
    };
    // The hero is not put back between rows: each walk starts where the previous one ended, so the
    // order of the rows decides the routes.
    for (const Stand& s : stands) {
        SCOPED_TRACE(s.what);
        ASSERT_EQ(
            PlayText("tap " + std::to_string(s.x) + " " + std::to_string(s.y) + "\nidle 200\n", "stand"), 0)
            << Why();
        EXPECT_EQ(clip->x(), s.x);
        EXPECT_EQ(clip->y(), s.y);
        // One comparison serves both directions: with before false, the hero's index must not be
        // above the thing's.
        EXPECT_EQ(Index(clip) > Index(s.thing), s.before);
    }
    // Along the back wall, behind the chest and the guide.
    struct Pass {
        const char* what;
        int fromX, toX;
        rt::Clip* thing;
        double left, right;  // where the hero's body overlaps it
    } passes[] = {
        {"behind the chest", 575, 400, chest, 480, 540},
        {"behind the guide", 725, 600, guide, 645, 675},
    };
    for (const Pass& p : passes) {
        SCOPED_TRACE(p.what);
        // The first tap only brings him to the starting side and is played to its end; the second
        // leaves him walking, for the loop to follow. For the chest he goes from x 575 to 400 and
        // is checked between 480 and 540.
        ASSERT_EQ(PlayText("tap " + std::to_string(p.fromX) + " 205\nidle 200\n", "start"), 0) << Why();
        ASSERT_EQ(PlayText("tap " + std::to_string(p.toX) + " 205\n", "pass"), 0) << Why();
        bool passed = false;
        for (int frame = 0; frame < 200 && hero->swWalking; ++frame) {
            Step();
            if (clip->x() > p.left && clip->x() < p.right) {
                passed = true;
                EXPECT_LT(Index(clip), Index(p.thing)) << "at " << clip->x() << "," << clip->y();
            }
        }
        EXPECT_TRUE(passed);
        EXPECT_EQ(clip->x(), p.toX);
    }
}

TEST_F(WalkingRoom, ThePauseFreezesTheWalkAndTheResumeGoesOn) {
    rt::Clip* clip = hero->CurMovie;
    ASSERT_EQ(PlayText("tap 600 215\nwait 5\nkey Escape\nwait 10\n", "pause"), 0) << Why();
    // swWalking stays true through the pause, so it cannot tell whether he moves; the clip's
    // position and frame do.
    ASSERT_TRUE(hero->swWalking);
    const double x = clip->x();
    const int frame = clip->currentFrame();
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_FALSE(hero->fPath1.empty()) << "the route is kept for a save";
    ASSERT_EQ(PlayText("wait 20\n", "paused"), 0) << Why();
    EXPECT_EQ(clip->x(), x);
    EXPECT_EQ(clip->currentFrame(), frame);
    // The few frames after the key are too short for an arrival, so the clip must still be playing
    // its walk.
    ASSERT_EQ(PlayText("key Escape\nwait 3\n", "resume"), 0) << Why();
    EXPECT_TRUE(clip->isPlaying());
    ASSERT_EQ(PlayText("idle 200\n", "arrive"), 0) << Why();
    EXPECT_EQ(clip->x(), 600);
}

TEST_F(WalkingRoom, TheRugTakesNoWalk) {
    rt::Clip* clip = hero->CurMovie;
    // The tap is on the rug, and the hero must still be at his starting point afterwards.
    ASSERT_EQ(PlayText("tap 640 310\nidle 20\n", "rug"), 0) << Why();
    EXPECT_EQ(clip->x(), 150);
    EXPECT_EQ(clip->y(), 315);
}

TEST_F(WalkingRoom, TheFurnitureAndTheGuideAreWalkedTo) {
    ASSERT_EQ(Play("things.txt"), 0) << Why();
    rt::Clip* clip = hero->CurMovie;
    Item* chest = Find("TEST_CHEST");
    EXPECT_FALSE(chest->BaseBlocked);
    EXPECT_FALSE(Blocked(530, 250)) << "the chest's own cells are free";
    // Freeing the chest must not open cells that the table's base covers as well.
    EXPECT_TRUE(Blocked(475, 250)) << "where the table's base overlapped it stays blocked";
    EXPECT_TRUE(HasAction("WALK_CHARACTER_LEFT"));
    rt::Clip* guide = Find("TEST_GUIDE")->mc;
    // The offset of 70 is in the guide's own units and shrinks with its scale: at a scale of 0.5
    // the hero would stand at 625.
    EXPECT_DOUBLE_EQ(clip->x(), 660 - 70 * guide->scaleX()) << "left of the guide by its guide point";
    // The hero stands on the left and looks right, the guide looks left: they face each other.
    EXPECT_EQ(clip->get("LastOrientation").asString(), "RIGHT");
    EXPECT_EQ(Find("TEST_GUIDE")->mc->get("LastOrientation").asString(), "LEFT");
}

}  // namespace
