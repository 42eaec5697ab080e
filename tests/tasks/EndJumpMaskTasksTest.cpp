/*
 * Runs the tasks that end the game, jump to another list, and pair clips with masks. The first two
 * go through Link, Run and Settle, because their effect is on the flow that follows. The mask
 * tasks are executed directly, one after another, and share the engine's mask table, so each check
 * depends on the calls before it.
 */
#include "tasks/EndJumpMaskTasks.h"

#include <gtest/gtest.h>

#include "engine/DynamicVariables.h"
#include "screens/ScreenWorld.h"

namespace {

struct EndJumpMaskTasks : ::testing::Test, ScreenWorld {
    Friend* list = nullptr;
    void SetUp() override { list = scene->MouseItem->AddFriend("STORY"); }
    Task* Add(const std::string& name, const std::string& category, const std::string& action,
              const TaskValue& value, const std::string& after) {
        return list->AddTask(name, category, action, value, after);
    }
    // Returns a bare pointer; the scene's movie holds the clip as its child.
    rt::Clip* Place(const std::string& name) {
        rt::ClipPtr c = host->library.instantiate("ScreenTestBox");
        c->setName(name);
        return scene->Movie->addChild(c).get();
    }
};

TEST_F(EndJumpMaskTasks, FinishGameShowsTheEndFrameAndStopsTheEngine) {
    Add("END", "FINISH_GAME", "", std::string("Ganaste"), "START");
    // Follows the ending task, so AFTER_END would be set if the list went on after the game was
    // over.
    Task* never = Add("NEVER", "VAR", "SET", std::string("AFTER_END"), "END");
    never->VarValue = "yes";
    Link();
    ::Run(list);
    Settle();
    EXPECT_TRUE(Engine.GameOver);
    EXPECT_EQ(host->root->currentFrameLabel(), "Ganaste");
    EXPECT_TRUE(rt::Clip::SameSceneName(host->root->currentScene(), "Scene 2"));
    EXPECT_EQ(Engine.EndFrame, "Ganaste");
    EXPECT_EQ(Engine.curFlowFriend, nullptr);
    EXPECT_FALSE(GetDynamicVar("AFTER_END"));
}

TEST_F(EndJumpMaskTasks, JumpFriendRunsTheOtherListWithTheSameDraggedItem) {
    Item* chest = MakeItem("CHEST", 300, 300);
    Item* key = MakeItem("KEY", 400, 300);
    Friend* open = chest->AddFriend("OPEN_IT");
    // The placeholder is filled in when this list runs, so it reads KEY only if the jump passed
    // the dragged item along.
    open->AddTask("SAY", "VAR", "SET", std::string("OPENED_WITH"), "START")->VarValue = "<DRAGGED_ITEM>";
    Task* jump = Add("JUMP", "JUMP_FRIEND", "", std::string(), "START");
    // Lower case on purpose: the lookup ignores case, and the task's own field ends up as CHEST.
    jump->Walk().TargetItemName = "chest";
    jump->Call().TargetFriendName = "open_it";
    Add("NEVER", "VAR", "SET", std::string("STAYED"), "JUMP")->VarValue = "yes";
    Link();
    list->DragItem = key;
    list->TargetItem = chest;
    ::Run(list);
    Settle();
    EXPECT_EQ(GetDynamicVar("OPENED_WITH").value_or(""), "KEY");
    EXPECT_FALSE(GetDynamicVar("STAYED")) << "the jumping list ended";
    EXPECT_EQ(jump->Walk().TargetItemName, "CHEST");
}

TEST_F(EndJumpMaskTasks, MaskPairsAreRegisteredOnceAndMoveWithTheMask) {
    rt::Clip* window = Place("mcWindow");
    rt::Clip* door = Place("mcDoor");
    rt::Clip* hole = Place("mcHole");
    auto mask = [&](const char* name, const char* target, const char* maskClip, const char* action) {
        // With no predecessor and no Run, the task acts only through the Execute call below.
        Task* t = Add(name, "MASK", action, std::string(target), "");
        t->MovieName = maskClip;
        t->Execute();
        return t;
    };
    mask("M1", "mcWindow", "mcHole", "START");
    mask("M2", "mcWindow", "mcHole", "START");
    EXPECT_EQ(Engine.nMasks, 1) << "the same pair twice";
    EXPECT_EQ(window->mask().get(), hole);
    // mcHole moves from the window to the door. The old pair is replaced rather than joined, so
    // the count stays at 1 and slot 1, the first, now holds mcDoor.
    mask("M3", "mcDoor", "mcHole", "START");
    EXPECT_EQ(door->mask().get(), hole);
    EXPECT_EQ(window->mask(), nullptr) << "a clip masks one other clip";
    ASSERT_EQ(Engine.nMasks, 1);
    EXPECT_EQ(Engine.MaskTargets[1], door);
    EXPECT_EQ(FindMaskClip(hole), 1);
    // -1 means not found; the window lost its entry when the mask moved.
    EXPECT_EQ(FindMaskedClip(window), -1);
    mask("M4", "mcWindow", "", "END");
    EXPECT_EQ(Engine.nMasks, 1) << "END on a clip without a mask changes nothing";
    Task* end = mask("M5", "mcDoor", "", "END");
    EXPECT_EQ(Engine.nMasks, 0);
    EXPECT_EQ(door->mask(), nullptr);
    EXPECT_EQ(end->State, Task::StateDone);
    // A missing target registers nothing, yet the task still finishes and does not hold up its
    // list.
    Task* missing = mask("M6", "mcNowhere", "mcHole", "START");
    EXPECT_EQ(missing->State, Task::StateDone);
    EXPECT_EQ(Engine.nMasks, 0);
}

}  // namespace
