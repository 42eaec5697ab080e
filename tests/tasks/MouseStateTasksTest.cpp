/*
 * Runs MOUSE_STATE tasks and checks which pointer blocks they leave in the engine's set or in a
 * character's own, and whether the pointer ends up switched off. It also checks what a blocked
 * inventory does to a held item and an open menu. State() builds and links a task; a test then
 * fills in the task's own block set and calls Execute(). Engine and Inventario are shared, so
 * values carry over from one row of a table to the next unless the loop resets them, and some
 * tables rely on that order.
 */
#include "tasks/MouseStateTasks.h"

#include <gtest/gtest.h>

#include "engine/HaltEngine.h"
#include "tasks/Tasks7World.h"
#include "world/Inventario.h"
#include "world/MovieCharacter.h"

namespace {

struct MouseStateTasks : ::testing::Test, Tasks7World {
    Item* books = nullptr;
    MouseStateTasks() {
        MakeFixtureScene("CUARTO_ROOM", "mcCuartoRoom");
        books = BindItem("mcBooks", "BOOKS");
    }
    // Links before returning, so a test sets MouseState() on a task that is already linked; the
    // values have to be in place before Execute().
    Task* State(const std::string& action, const std::string& value = "") {
        Task* t = AddTask(books, "MOUSE_STATE", action, value, "L" + std::to_string(Engine.nFriends));
        Link();
        return t;
    }
};

TEST_F(MouseStateTasks, DisabledCopiesTheWholeSetAndEnabledClearsIt) {
    Task* off = State("DISABLED");
    off->MouseState().Blocks.WalkBlocked = true;
    off->MouseState().Blocks.MenuSceneBlocked = true;
    off->MouseState().Blocks.SceneDragBlocked = true;
    off->MouseState().Blocks.EnabledMenuItems = "CLOSE_DIARY;DIARY_PREV_PAGE";
    off->MouseState().Blocks.EnabledInventoryItems = "KEY";
    off->MouseState().Blocks.DisabledInventoryItems = "COIN";
    // Preset to true: DISABLED blocks by its set of flags and has to turn the pointer itself back
    // on.
    Engine.MouseDisabled = true;
    off->Execute();
    EXPECT_EQ(off->State, Task::StateDone);
    EXPECT_TRUE(Engine.Blocks.WalkBlocked && Engine.Blocks.MenuSceneBlocked &&
                Engine.Blocks.SceneDragBlocked);
    EXPECT_FALSE(Engine.MouseDisabled);
    EXPECT_EQ(Engine.Blocks.EnabledMenuItems, "CLOSE_DIARY;DIARY_PREV_PAGE");
    EXPECT_EQ(Engine.Blocks.EnabledInventoryItems, "KEY");
    EXPECT_EQ(Engine.Blocks.DisabledInventoryItems, "COIN");

    // This task's own set is untouched, and the flags and lists written above have to go.
    State("ENABLED")->Execute();
    EXPECT_FALSE(Engine.Blocks.WalkBlocked || Engine.Blocks.MenuSceneBlocked ||
                 Engine.Blocks.SceneDragBlocked || Engine.MouseDisabled);
    EXPECT_EQ(Engine.Blocks.EnabledMenuItems, "");
    EXPECT_EQ(Engine.Blocks.EnabledInventoryItems, "");
}

TEST_F(MouseStateTasks, SingleSwitchActions) {
    struct Row {
        const char* action;
        const char* value;
        // A pointer to member, so that each row can name the flag it checks.
        bool PointerBlocks::*field;
        bool expected;
    };
    // In the WALK, MENUSCENE and INVENTORY pairs DISABLED comes first, so the false expected after
    // ENABLED is a real change.
    const Row rows[] = {
        {"WALK", "DISABLED", &PointerBlocks::WalkBlocked, true},
        {"WALK", "ENABLED", &PointerBlocks::WalkBlocked, false},
        {"MENUSCENE", "DISABLED", &PointerBlocks::MenuSceneBlocked, true},
        {"MENUSCENE", "ENABLED", &PointerBlocks::MenuSceneBlocked, false},
        {"INVENTORY", "DISABLED", &PointerBlocks::InventoryBlocked, true},
        {"INVENTORY", "ENABLED", &PointerBlocks::InventoryBlocked, false},
        {"TOTAL", "DISABLED", &PointerBlocks::WalkBlocked, true},
        {"TOTAL", "ENABLED", &PointerBlocks::InventoryBlocked, false},
    };
    for (const Row& row : rows) {
        State(row.action, row.value)->Execute();
        // The dot binds tighter than the member pointer operator, so this reads the flag named by
        // row.field out of Engine.Blocks.
        EXPECT_EQ(Engine.Blocks.*row.field, row.expected) << row.action << " " << row.value;
    }
}

TEST_F(MouseStateTasks, MenuSceneDisabledTakesItsListAndAnEmptyListBlocksEveryTap) {
    // The task is given no list, so the engine's list has to be empty while the block is on.
    Task* t = State("MENUSCENE", "DISABLED");
    t->Execute();
    EXPECT_TRUE(Engine.Blocks.MenuSceneBlocked);
    EXPECT_EQ(Engine.Blocks.EnabledMenuItems, "");
}

TEST_F(MouseStateTasks, TotalEnabledLeavesTheDragBlocksAndListsAlone) {
    // Set before the TOTAL pair runs. Plain ENABLED clears SceneDragBlocked, as the first test
    // shows, but TOTAL ENABLED must leave it.
    Engine.Blocks.SceneDragBlocked = true;
    Engine.Blocks.DisabledMenuItems = "DOOR";
    State("TOTAL", "DISABLED")->Execute();
    EXPECT_TRUE(Engine.MouseDisabled);
    State("TOTAL", "ENABLED")->Execute();
    EXPECT_FALSE(Engine.MouseDisabled);
    EXPECT_TRUE(Engine.Blocks.SceneDragBlocked);
    EXPECT_EQ(Engine.Blocks.DisabledMenuItems, "DOOR");
}

TEST_F(MouseStateTasks, ThePointerEndsUpOffOnlyAfterTheTotalBlocks) {
    struct Row {
        const char* action;
        const char* value;
        bool mouseDisabled;
    };
    // The order matters, since MouseDisabled is not reset between rows. WALK, DISABLED and
    // INVENTORY each follow a row that switched the pointer off, so they have to switch it on
    // again, even though two of them only add a block.
    const Row rows[] = {
        {"DISABLED_TOTAL", "", true}, {"WALK", "DISABLED", false},   {"DISABLED_TOTAL", "", true},
        {"DISABLED", "", false},      {"TOTAL", "DISABLED", true},   {"INVENTORY", "DISABLED", false},
        {"ENABLED", "", false},       {"SOMETHING_ELSE", "", false},
    };
    for (const Row& row : rows) {
        // Raised in each round, so that finding it false shows the action cleared it.
        Engine.MouseStateCharacterMode = true;
        State(row.action, row.value)->Execute();
        EXPECT_EQ(Engine.MouseDisabled, row.mouseDisabled) << row.action;
        EXPECT_FALSE(Engine.MouseStateCharacterMode) << row.action;
    }
}

TEST_F(MouseStateTasks, CharacterActionsWriteTheCharactersSetAndTheEnginesWhenItIsCurrent) {
    // The count is kept apart from the vector, so it is set by hand to match the one character
    // pushed below.
    Engine.nMovieCharacters = 1;
    auto hero = std::make_shared<MovieCharacter>("mcLamp", scene);
    Engine.MovieCharacters.push_back(hero);
    Task* t = State("CHARACTER_DISABLED");
    t->CharacterMovieName = "mcLamp";
    t->MouseState().Blocks.WalkBlocked = true;
    t->MouseState().Blocks.EnabledMenuItems = "BOOKS";
    t->Execute();
    EXPECT_TRUE(hero->Blocks.WalkBlocked);
    EXPECT_EQ(hero->Blocks.EnabledMenuItems, "BOOKS");
    EXPECT_TRUE(Engine.MouseStateCharacterMode);
    EXPECT_FALSE(Engine.Blocks.WalkBlocked) << "not the current character";

    // Making the character's clip the scene's Personaje is what makes it current. From then on
    // CURRENT_CHARACTER finds it, and a total block reaches the engine as well.
    scene->Personaje = scene->Movie->childByName("mcLamp").get();
    Task* total = State("CHARACTER_DISABLED_TOTAL");
    total->CharacterMovieName = "CURRENT_CHARACTER";
    total->Execute();
    EXPECT_TRUE(hero->Blocks.InventoryBlocked);
    EXPECT_TRUE(Engine.MouseDisabled);

    // With a name no character has, the hero's set stays as it was, but the engine's two flags are
    // still cleared.
    Task* missing = State("CHARACTER_ENABLED");
    missing->CharacterMovieName = "mcNobody";
    missing->Execute();
    EXPECT_FALSE(Engine.MouseDisabled);
    EXPECT_FALSE(Engine.MouseStateCharacterMode);
    EXPECT_TRUE(hero->Blocks.InventoryBlocked);
}

TEST_F(MouseStateTasks, ABlockedInventoryDropsASelectionItsListRefusesAndClosesTheMenu) {
    struct Row {
        const char* action;
        const char* value;
        bool taskBlocksInventory;  // DISABLED copies the block from the task
        const char* draggable;
        bool selectionKept;
    };
    // The held item is BOOKS. While the inventory is blocked it stays in hand only if the list
    // names it: COIN drops it, COIN;BOOKS keeps it. Without a block the list does not matter, so
    // an empty one keeps it too.
    const Row rows[] = {
        {"INVENTORY", "DISABLED", false, "COIN", false},
        {"INVENTORY", "DISABLED", false, "COIN;BOOKS", true},
        {"INVENTORY", "ENABLED", false, "", true},
        {"TOTAL", "DISABLED", false, "", false},
        {"TOTAL", "ENABLED", false, "", true},
        {"DISABLED", "", true, "", false},
        {"DISABLED", "", false, "", true},
        {"DISABLED_TOTAL", "", false, "", false},
        {"ENABLED", "", false, "", true},
    };
    rt::Clip* menu = host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcMenuInv")).get();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.action) + " " + row.value);
        // Clears what the previous row blocked; otherwise a row that sets no block would still
        // find one.
        SetAllBlocks(false);
        Inventario.ItemDragged = books;
        Inventario.Dragging = true;
        Task* menuTask = AddTask(books, "DUMMY", "", std::string());
        menuTask->State = Task::StateStarted;
        menu->setVisible(true);
        // A visible menu clip that refers to a started task is how an open inventory menu looks to
        // the code under test.
        menu->setRef<Task>("Task", menuTask);

        Task* t = State(row.action, row.value);
        t->MouseState().DraggableItems = row.draggable;
        // The list goes into both fields, so a row need not know which of them its action reads.
        t->MouseState().Blocks.EnabledInventoryItems = row.draggable;
        t->MouseState().Blocks.InventoryBlocked = row.taskBlocksInventory;
        t->Execute();
        EXPECT_EQ(Inventario.ItemDragged == books, row.selectionKept);
        // Compares two truths: the menu's task is done exactly when the inventory is blocked. In
        // the COIN;BOOKS row the item stays in hand, yet the menu closes.
        EXPECT_EQ(menuTask->State == Task::StateDone, Engine.Blocks.InventoryBlocked)
            << "the menu goes with the block";
    }
}

TEST_F(MouseStateTasks, MakingABlockedCharacterCurrentDropsTheSelection) {
    Engine.nMovieCharacters = 1;
    auto hero = std::make_shared<MovieCharacter>("mcLamp", scene);
    Engine.MovieCharacters.push_back(hero);
    scene->Personaje = scene->Movie->childByName("mcLamp").get();
    for (const char* action : {"CHARACTER_DISABLED", "CHARACTER_DISABLED_TOTAL"}) {
        SCOPED_TRACE(action);
        // Picked up again in each round, because the round before dropped it.
        Inventario.ItemDragged = books;
        Task* t = State(action);
        t->CharacterMovieName = "CURRENT_CHARACTER";
        // CHARACTER_DISABLED copies this flag from the task, so it has to be set; the TOTAL action
        // blocks the inventory without it.
        t->MouseState().Blocks.InventoryBlocked = true;
        t->Execute();
        EXPECT_EQ(Inventario.ItemDragged, nullptr);
    }
}

}  // namespace
