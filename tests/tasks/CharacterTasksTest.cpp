/*
 * Runs single tasks on the characters of a small walk world and checks the clips, the scene and
 * the Engine switches they change. The fixture's Run gives each task a list of its own and
 * executes it directly, so what a task does at once can be checked without stepping the scheduler.
 * Work that goes on over frames is stepped by the test itself, through ProcessWalkingCharacters or
 * ProcessZoom. The Zoom fixture adds a picture to zoom on to the same world.
 */
#include "tasks/CharacterTasks.h"

#include <gtest/gtest.h>

#include "../world/WalkWorld.h"
#include "engine/Flags.h"
#include "engine/FlowScheduler.h"
#include "engine/Flows.h"
#include "world/SortRule.h"

namespace {

struct CharacterTasks : ::testing::Test, WalkWorld {
    Item* guide = nullptr;
    void SetUp() override {
        guide = AddCharacter("mcGuide", "GUIDE", 50, 30);
        hero->mc->childByName("mcCabeza")->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "x"));
        Link();
    }
    // A task of the category in a list of the hero's, run at once.
    Task* Run(const std::string& category, const std::string& action, const TaskValue& value,
              const std::function<void(Task&)>& setUp = nullptr) {
        // Static, so that the lists of one test get different names: L1, L2 and so on.
        static int n = 0;
        Friend* f = hero->AddFriend("L" + std::to_string(++n));
        Task* t = f->AddTask("T", category, action, value, "START");
        // Fields that AddTask does not take, such as ItemName or MovieName, are filled in before
        // the links are resolved and the task executes.
        if (setUp) setUp(*t);
        f->ResolveTaskLinks();
        t->Execute();
        return t;
    }
    // Read from the clip's variable because the frame label cannot tell left from right: both use
    // Stand_Lateral.
    std::string Facing(Item* item) const { return item->mc->get("LastOrientation").asString(); }
};

TEST_F(CharacterTasks, PositionTurnsTheCharacterEvenWhenFrozen) {
    struct Case {
        const char* direction;
        const char* label;
        bool mirrored;
    } cases[] = {
        {"LEFT", "Stand_Lateral", false}, {"RIGHT", "Stand_Lateral", true}, {"FRONT", "Stand_Front", false}};
    hero->Frozen = true;
    for (const Case& c : cases) {
        Task* t = Run("POSITION", "", std::string(c.direction));
        EXPECT_EQ(hero->mc->currentFrameLabel(), c.label) << c.direction;
        // The side pose is drawn facing left, and RIGHT is the same frame with a negative scaleX.
        EXPECT_EQ(hero->mc->scaleX() < 0, c.mirrored) << c.direction;
        EXPECT_EQ(Facing(hero), c.direction);
        EXPECT_EQ(t->State, Task::StateStarted) << "it takes its base again through the terrain states";
    }
}

TEST_F(CharacterTasks, PositionOppositeTurnsBackAndForth) {
    Run("POSITION", "", std::string("LEFT"));
    Friend* f = hero->AddFriend("DYNAMIC");
    // Built by hand rather than through Run, because one and the same task is executed three
    // times.
    Task* t = f->AddTask("T", "POSITION", "DYNAMIC", std::string("LEFT"), "START");
    t->ItemName = "HERO";
    t->Seldom().PositionType = "LATERAL_OPPOSITE";
    f->ResolveTaskLinks();
    for (const char* expected : {"RIGHT", "LEFT", "RIGHT"}) {
        // Back to idle for each round. The task's value stays LEFT throughout, so the turns come
        // from LATERAL_OPPOSITE and the side the hero faces at that moment: LEFT gives RIGHT, then
        // LEFT, then RIGHT.
        t->State = Task::StateIdle;
        t->Execute();
        EXPECT_EQ(Facing(hero), expected);
    }
}

TEST_F(CharacterTasks, PositionInMidWalkHalts) {
    // Nobody walks here: a task set as the character's WalkTask is enough for the turn to end in
    // GameOver.
    Task* walk = Run("DUMMY", "", std::string());
    character->WalkTask = walk;
    Run("POSITION", "", std::string("LEFT"));
    EXPECT_TRUE(Engine.GameOver);
}

TEST_F(CharacterTasks, ExpressionsLockAndUnlockOnEveryObjectOfTheClip) {
    Run("EXPRESION", "LOCK", std::string("Angry"), [](Task& t) {
        t.CharacterMovieName = "mcHero";
        t.val = std::string("Angry");
    });
    EXPECT_EQ(hero->LockedExpresion, "Angry");
    EXPECT_EQ(hero->mc->get("Expresion").asString(), "Angry");
    Run("POSITION", "", std::string("BACK"));
    EXPECT_EQ(hero->LockedExpresion, "Angry") << "a turn keeps the locked face";
    Run("EXPRESION", "UNLOCK", std::string(), [](Task& t) { t.CharacterMovieName = "mcHero"; });
    EXPECT_EQ(hero->LockedExpresion, "");
    EXPECT_EQ(hero->NormalExpresion, "Normal");
    // Checked before the last run, so that the GameOver below can only come from the missing
    // object.
    EXPECT_FALSE(Engine.GameOver);
    Run("EXPRESION", "", std::string("Happy"), [](Task& t) { t.ItemName = "NOBODY"; });
    EXPECT_TRUE(Engine.GameOver) << "a missing object halts";
}

TEST_F(CharacterTasks, AlignPutsOneClipOnAnotherAndRescalesACharacter) {
    scene->Movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcProximityLineFront"))->setY(100);
    scene->Movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcProximityLineBottom"))->setY(0);
    scene->HasProximityLines = true;
    // The scene gets bare pointers; the two lines stay alive as children of its Movie.
    scene->ProximityLineFront = scene->Movie->childByName("mcProximityLineFront").get();
    scene->ProximityLineBottom = scene->Movie->childByName("mcProximityLineBottom").get();
    guide->StartY = 200;  // authored near: smaller further back
    auto spot = scene->Movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcSpot"));
    spot->setX(12);
    spot->setY(50);
    // TargetClipPath names the clip that is moved and MovieName the one it is put on, so the guide
    // takes the spot's 12 and 50.
    Task* t = Run("ALIGN", "XY", std::string(), [](Task& t) {
        t.MovieName = "mcSpot";
        t.Walk().TargetClipPath = "mcGuide";
    });
    EXPECT_EQ(guide->mc->x(), 12);
    EXPECT_EQ(guide->mc->y(), 50);
    EXPECT_EQ(t->Walk().ProcessProximity, true) << "decided from the character";
    // The spot's y of 50 is halfway between the lines at 0 and 100, so half of the 0.15 is taken
    // off: 1 - 0.075 = 0.925.
    EXPECT_NEAR(guide->mc->scaleY(), 1 - 0.15 * 0.5, 1e-9);
}

TEST_F(CharacterTasks, AlwaysForwardAndBackwardSwitchTheEngineAndTheObjects) {
    // Each call is checked twice, on the Engine switch and on the hero's own field, since the task
    // has to set both.
    auto always = [&](const char* action, const char* value) {
        Run("CHARACTER", action, std::string(value), [](Task& t) { t.CharacterMovieName = "mcHero"; });
    };
    always("ALWAYS_FORWARD", "START");
    EXPECT_TRUE(Engine.CharacterAlwaysForward);
    EXPECT_TRUE(hero->AlwaysForward);
    always("ALWAYS_FORWARD", "STOP");
    EXPECT_FALSE(Engine.CharacterAlwaysForward);
    EXPECT_FALSE(hero->AlwaysForward);
    EXPECT_FALSE(hero->AlwaysBackward);
    always("ALWAYS_BACKWARD", "START");
    EXPECT_TRUE(Engine.CharacterAlwaysBackward);
    EXPECT_TRUE(hero->AlwaysBackward);
}

TEST_F(CharacterTasks, ActivatingAnotherCharacterMakesItTheOneTheScenePlays) {
    FindMovieCharacter("mcGuide")->CurrentScene = scene;
    Run("CHARACTER", "ACTIVATE", std::string("mcGuide"));
    // The scene keeps its character twice, as an item and as a clip (Personaje), and the two must
    // change together.
    EXPECT_EQ(scene->CurCharacterItem, guide);
    EXPECT_EQ(scene->Personaje, guide->mc);
    EXPECT_FALSE(hero->ActiveCharacter);
    EXPECT_EQ(Engine.ActivatedScene, scene);
    Run("CHARACTER", "ACTIVATE", std::string("mcNobody"));
    EXPECT_EQ(scene->CurCharacterItem, guide) << "a name the scene has no clip of changes nothing";
}

TEST_F(CharacterTasks, StopWalkEndsTheWalkAndItsTask) {
    Friend* f = hero->AddFriend("WALKING");
    // This task is never executed; it only serves as the WalkTask that the stop has to end and
    // clear.
    Task* walk = f->AddTask("GO", "WALK", "MOUSE", std::string(), "START");
    f->ResolveTaskLinks();
    character->WalkTask = walk;
    // Asserted, because without a path there would be no walk to stop and the checks below would
    // mean nothing.
    ASSERT_TRUE(WalkCharacterTo(CentreX(8), CentreY(8), character));
    // One step, so that the stop meets the hero in mid-walk.
    ProcessWalkingCharacters();
    Run("CHARACTER", "STOP_WALK", std::string("mcHero"));
    EXPECT_FALSE(character->swWalking);
    EXPECT_EQ(Engine.nWalkingMovieCharacters, 0);
    EXPECT_EQ(character->WalkTask, nullptr);
    EXPECT_NE(walk->State, Task::StateIdle);
    // Only the start of the label is compared: a standing pose of whatever direction will do.
    EXPECT_EQ(hero->mc->currentFrameLabel().rfind("Stand_", 0), 0u);
}

TEST_F(CharacterTasks, CharacterPositionSwapsOnlyWhenTheOrderIsWrong) {
    auto lamp = scene->Movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcLamp"));
    auto index = [&](const rt::ClipPtr& c) { return scene->Movie->getChildIndex(c); };
    const rt::ClipPtr heroClip = hero->mc->shared_from_this();
    // A child added last has the highest index and is drawn in front, so the hero starts behind
    // the lamp. BACK therefore has nothing to do, and FRONT has to swap the two.
    ASSERT_GT(index(lamp), index(heroClip));
    Run("CHARACTER_POSITION", "BACK", std::string(), [](Task& t) { t.MovieName = "mcLamp"; });
    EXPECT_GT(index(lamp), index(heroClip)) << "already behind the lamp";
    Run("CHARACTER_POSITION", "FRONT", std::string(), [](Task& t) { t.MovieName = "mcLamp"; });
    EXPECT_LT(index(lamp), index(heroClip));
    EXPECT_TRUE(Engine.CheckVisibilityEnterFrame);
}

// The table holds pointers to the switches, read after each task has run. DISABLED stands before
// ENABLED in both groups, so that ENABLED has something to turn back.
TEST_F(CharacterTasks, SwitchesOfPerspectiveDepthOrderAndSortRules) {
    struct Case {
        const char* category;
        const char* action;
        bool* field;
        bool value;
    } cases[] = {
        {"PROXIMITY", "DISABLED", &Engine.CheckProximity, false},
        {"PROXIMITY", "ENABLED", &Engine.CheckProximity, true},
        {"PROXIMITY", "CHARACTER_DISABLED", &character->ProcessProximity, false},
        {"VISIBILITY", "DISABLED", &Engine.VisibilityDisabled, true},
        {"VISIBILITY", "ENABLED", &Engine.VisibilityDisabled, false},
        {"VISIBILITY", "PROCESS", &Engine.CheckVisibilityEnterFrame, true},
    };
    for (const Case& c : cases) {
        // Cleared in each round, so that the PROCESS case shows the task itself setting it.
        Engine.CheckVisibilityEnterFrame = false;
        Task* t = Run(c.category, c.action, std::string(), [](Task& t) { t.CharacterMovieName = "mcHero"; });
        EXPECT_EQ(*c.field, c.value) << c.category << " " << c.action;
        EXPECT_EQ(t->State, Task::StateDone);
    }

    Item* a = AddBlocker("A", 0, 0, 5, 5);
    Item* b = AddBlocker("B", 0, 0, 5, 5);
    SortRule* rule = scene->AddSortRule("RULE");
    rule->AddItem("B");
    rule->AddItem("A");
    rule->Enabled = false;
    // B was added after A and already lies in front, which is the order the rule asks for.
    // Enabling the rule must keep that order, not turn it round.
    ASSERT_GT(scene->Movie->getChildIndex(b->mc), scene->Movie->getChildIndex(a->mc));
    Run("SORT_RULE", "STATE", std::string("ENABLED"), [](Task& t) {
        t.SceneName = std::string("CURRENT_SCENE");
        t.Call().SortRuleName = "RULE";
    });
    EXPECT_TRUE(rule->Enabled);
    EXPECT_TRUE(a->HaveRule);
    EXPECT_GT(scene->Movie->getChildIndex(b->mc), scene->Movie->getChildIndex(a->mc))
        << "B is first: in front";
}

TEST_F(CharacterTasks, WatchTurnsTheWatcherTowardsTheThing) {
    Item* lamp = AddBlocker("LAMP", 60, 0, 5, 5);
    // SetUp linked the world before the lamp was added, so it is linked again.
    Link();
    // The hero at x 10 has the lamp at x 60 on his right.
    hero->mc->setX(10);
    hero->mc->setY(10);
    Run("WATCH", "ITEM", std::string(), [](Task& t) { t.ItemName = "LAMP"; });
    EXPECT_EQ(Facing(hero), "RIGHT");
    Run("WATCH", "CHARACTER", std::string(),
        [](Task& t) { t.Seldom().TargetCharacterMovieName = "mcNobody"; });
    EXPECT_EQ(Facing(hero), "RIGHT") << "a missing target turns nobody";
    (void)lamp;
}

struct Zoom : CharacterTasks {
    rt::ClipPtr anchor;
    void SetUp() override {
        CharacterTasks::SetUp();
        scene->Movie->addChild(WalkWorld::Rect("mcBackdrop", 0, 0, 800, 500));
        anchor = scene->Movie->addChild(WalkWorld::Rect("mcPicture", 0, 0, 200, 100));
        anchor->setX(100);
        anchor->setY(50);
        // The unzoomed view lies at 0, 0, which keeps the expected positions plain multiples of
        // the picture's place.
        scene->InitialX = scene->InitialY = 0;
    }
    Task* ZoomTo(const char* mode, int frames = 0) {
        return Run("ZOOM", mode, std::string(), [frames](Task& t) {
            t.SceneName = std::string();
            t.MovieName = "mcPicture";
            t.Tween().ZoomFrames = frames;
        });
    }
};

TEST_F(Zoom, ADirectZoomFillsTheStageWidthAndMeasuresFromTheUnzoomedView) {
    ZoomTo("DIRECT");
    EXPECT_TRUE(scene->InZoom);
    // The picture is 200 wide and must span 800, so the scale is 4. Its corner at 100, 50 then
    // lies at 400, 200, and the Movie moves by -400, -200 to bring it to the stage's corner.
    EXPECT_DOUBLE_EQ(scene->Movie->scaleX(), 4);
    EXPECT_DOUBLE_EQ(scene->Movie->x(), -400);
    EXPECT_DOUBLE_EQ(scene->Movie->y(), -200);
    EXPECT_DOUBLE_EQ(scene->CurrentX, -400);
    // In the zoomed view the picture already spans 800, so a scale worked out from there would not
    // come to 4 again.
    ZoomTo("DIRECT");
    EXPECT_DOUBLE_EQ(scene->Movie->scaleX(), 4) << "measured again from the unzoomed view";
    EXPECT_DOUBLE_EQ(scene->Movie->x(), -400);
    ZoomTo("RESET");
    EXPECT_FALSE(scene->InZoom);
    EXPECT_DOUBLE_EQ(scene->Movie->scaleX(), 1);
    EXPECT_DOUBLE_EQ(scene->Movie->x(), 0);
}

TEST_F(Zoom, ATweenMovesOverItsFramesAndEndsExactly) {
    Task* t = ZoomTo("TWEEN", 4);
    EXPECT_EQ(t->State, Task::StatePerFrame);
    double last = scene->Movie->scaleX();
    // Three of the four steps: each must enlarge the view and leave the task in its per-frame
    // state. The fourth, after the loop, lands on exactly 4 and -400, with no rounding left over
    // from the steps, and only then is the task done.
    for (int k = 1; k < 4; ++k) {
        ProcessZoom(*t);
        EXPECT_GT(scene->Movie->scaleX(), last) << k;
        last = scene->Movie->scaleX();
        EXPECT_EQ(t->State, Task::StatePerFrame);
    }
    ProcessZoom(*t);
    EXPECT_DOUBLE_EQ(scene->Movie->scaleX(), 4);
    EXPECT_DOUBLE_EQ(scene->Movie->x(), -400);
    EXPECT_EQ(t->State, Task::StateDone);

    // With no frames there is no step on which the tween could end, so the task must finish within
    // Execute and the view be back at scale 1.
    Task* none = ZoomTo("TWEEN_RESET", 0);
    EXPECT_EQ(none->State, Task::StateDone) << "a tween of no frames takes effect at once";
    EXPECT_DOUBLE_EQ(scene->Movie->scaleX(), 1);

    ZoomTo("DIRECT");
    Run("ZOOM", "DIRECT", std::string(), [](Task& t) { t.MovieName = "mcNothing"; });
    EXPECT_TRUE(Engine.GameOver) << "a missing anchor stops the engine";
}

}  // namespace
