#include "tasks/MouseStateTasks.h"

#include <gtest/gtest.h>

#include "tasks/Tasks7World.h"
#include "world/MovieCharacter.h"

namespace {

struct MouseStateTasks : ::testing::Test, Tasks7World {
    Item* books = nullptr;
    MouseStateTasks() {
        MakeFixtureScene("CUARTO_ROOM", "mcCuartoRoom");
        books = BindItem("mcBooks", "BOOKS");
    }
    Task* State(const std::string& action, const std::string& value = "") {
        Task* t = AddTask(books, "MOUSE_STATE", action, value, "L" + std::to_string(Engine.nFriends));
        Link();
        return t;
    }
};

TEST_F(MouseStateTasks, DisabledCopiesTheWholeSetAndEnabledClearsIt) {
    Task* off = State("DISABLED");
    off->WalkBlocked = true;
    off->MenuSceneBlocked = true;
    off->SceneDragBlocked = true;
    off->EnabledMenuItems = "CLOSE_DIARY;DIARY_PREV_PAGE";
    off->EnabledInventoryItems = "KEY";
    off->DisabledInventoryItems = "COIN";
    Engine.MouseDisabled = true;
    off->Execute();
    EXPECT_EQ(off->State, Task::StateDone);
    EXPECT_TRUE(Engine.WalkBlocked && Engine.MenuSceneBlocked && Engine.SceneDragBlocked);
    EXPECT_FALSE(Engine.MouseDisabled);
    EXPECT_EQ(Engine.EnabledMenuItems, "CLOSE_DIARY;DIARY_PREV_PAGE");
    EXPECT_EQ(Engine.DraggableItems, "KEY");
    EXPECT_EQ(Engine.NotDraggableItems, "COIN");

    State("ENABLED")->Execute();
    EXPECT_FALSE(Engine.WalkBlocked || Engine.MenuSceneBlocked || Engine.SceneDragBlocked ||
                 Engine.MouseDisabled);
    EXPECT_EQ(Engine.EnabledMenuItems, "");
    EXPECT_EQ(Engine.DraggableItems, "");
}

TEST_F(MouseStateTasks, SingleSwitchActions) {
    struct Row {
        const char* action;
        const char* value;
        bool EngineState::*field;
        bool expected;
    };
    const Row rows[] = {
        {"WALK", "DISABLED", &EngineState::WalkBlocked, true},
        {"WALK", "ENABLED", &EngineState::WalkBlocked, false},
        {"MENUSCENE", "DISABLED", &EngineState::MenuSceneBlocked, true},
        {"MENUSCENE", "ENABLED", &EngineState::MenuSceneBlocked, false},
        {"INVENTORY", "DISABLED", &EngineState::InventoryBlocked, true},
        {"INVENTORY", "ENABLED", &EngineState::InventoryBlocked, false},
        {"TOTAL", "DISABLED", &EngineState::WalkBlocked, true},
        {"TOTAL", "ENABLED", &EngineState::InventoryBlocked, false},
    };
    for (const Row& row : rows) {
        State(row.action, row.value)->Execute();
        EXPECT_EQ(Engine.*row.field, row.expected) << row.action << " " << row.value;
    }
}

TEST_F(MouseStateTasks, MenuSceneDisabledTakesItsListAndAnEmptyListBlocksEveryTap) {
    Task* t = State("MENUSCENE", "DISABLED");
    t->Execute();
    EXPECT_TRUE(Engine.MenuSceneBlocked);
    EXPECT_EQ(Engine.EnabledMenuItems, "");
}

TEST_F(MouseStateTasks, TotalEnabledLeavesTheDragBlocksAndListsAlone) {
    Engine.SceneDragBlocked = true;
    Engine.DisabledMenuItems = "DOOR";
    State("TOTAL", "DISABLED")->Execute();
    EXPECT_TRUE(Engine.MouseDisabled);
    State("TOTAL", "ENABLED")->Execute();
    EXPECT_FALSE(Engine.MouseDisabled);
    EXPECT_TRUE(Engine.SceneDragBlocked);
    EXPECT_EQ(Engine.DisabledMenuItems, "DOOR");
}

TEST_F(MouseStateTasks, ThePointerEndsUpOffOnlyAfterTheTotalBlocks) {
    struct Row {
        const char* action;
        const char* value;
        bool mouseDisabled;
    };
    const Row rows[] = {
        {"DISABLED_TOTAL", "", true}, {"WALK", "DISABLED", false},   {"DISABLED_TOTAL", "", true},
        {"DISABLED", "", false},      {"TOTAL", "DISABLED", true},   {"INVENTORY", "DISABLED", false},
        {"ENABLED", "", false},       {"SOMETHING_ELSE", "", false},
    };
    for (const Row& row : rows) {
        Engine.MouseStateCharacterMode = true;
        State(row.action, row.value)->Execute();
        EXPECT_EQ(Engine.MouseDisabled, row.mouseDisabled) << row.action;
        EXPECT_FALSE(Engine.MouseStateCharacterMode) << row.action;
    }
}

TEST_F(MouseStateTasks, CharacterActionsWriteTheCharactersSetAndTheEnginesWhenItIsCurrent) {
    Engine.nMovieCharacters = 1;
    auto hero = std::make_shared<MovieCharacter>("mcLamp", scene);
    Engine.MovieCharacters.push_back(hero);
    Task* t = State("CHARACTER_DISABLED");
    t->CharacterMovieName = "mcLamp";
    t->WalkBlocked = true;
    t->EnabledMenuItems = "BOOKS";
    t->Execute();
    EXPECT_TRUE(hero->WalkBlocked);
    EXPECT_EQ(hero->EnabledMenuItems, "BOOKS");
    EXPECT_TRUE(Engine.MouseStateCharacterMode);
    EXPECT_FALSE(Engine.WalkBlocked) << "not the current character";

    scene->Personaje = scene->Movie->childByName("mcLamp").get();
    Task* total = State("CHARACTER_DISABLED_TOTAL");
    total->CharacterMovieName = "CURRENT_CHARACTER";
    total->Execute();
    EXPECT_TRUE(hero->InventoryBlocked);
    EXPECT_TRUE(Engine.MouseDisabled);

    Task* missing = State("CHARACTER_ENABLED");
    missing->CharacterMovieName = "mcNobody";
    missing->Execute();
    EXPECT_FALSE(Engine.MouseDisabled);
    EXPECT_FALSE(Engine.MouseStateCharacterMode);
    EXPECT_TRUE(hero->InventoryBlocked);
}

}  // namespace
