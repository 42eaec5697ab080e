/*
 * Runs INV, INVENTORY and INV_DRAG tasks against a fixture bar and checks the resulting item
 * flags, box order, selection, sounds and captions. Tests set the world up through Inventario,
 * build a task with Make, set its extra fields and run it with Exec, which expects it to finish
 * within the call. The tasks act on the shared Inventario and Engine state, so the order of gains
 * and selections inside a test decides what the boxes show. Newly gained items go to the front of
 * the bar, and many of the expected orders rest on that.
 */
#include "tasks/InventoryTasks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "tasks/Friend.h"
#include "tasks/ItemFamily.h"
#include "tasks/Task.h"
#include "world/Inventario.h"
#include "world/InventoryTestWorld.h"
#include "world/Item.h"

using ::testing::ElementsAre;

namespace {

// A scene with COIN (stackable) and LAMP not yet gained, and an event list
// on BOX whose tasks run through the task cycle.
struct TaskWorld : InventoryTestWorld {
    Item* coin = nullptr;
    Item* lamp = nullptr;
    Item* box = nullptr;
    Friend* list = nullptr;
    int taskCount = 0;

    // Items and the list are created here but not linked. Whoever uses this world calls LinkAll
    // once before running tasks, as the fixture below and the stack test do.
    TaskWorld() {
        coin = Thing("COIN");
        coin->IsMultiple = true;
        lamp = Thing("LAMP");
        box = Thing("BOX", "InvTestSpot", 100, 100);
        list = box->AddFriend("MOUSE_TEST");
    }

    // A task of the list, written as scene scripts write it.
    Task* Make(const std::string& category, const std::string& action, const TaskValue& value,
               const std::optional<std::string>& itemName = {}) {
        // The counter gives every task its own label, T1, T2 and so on. All of them are entry
        // tasks, and since the tests call Execute directly no predecessor has to finish first.
        Task* t = list->AddTask("T" + std::to_string(++taskCount), category, action, value, "START");
        t->ItemName = itemName;
        return t;
    }

    // Runs a task at once; it must finish in the same frame.
    void Exec(Task* t) {
        t->Execute();
        EXPECT_EQ(t->State, Task::StateDone) << t->Category << " " << t->Action;
    }

    void Add(const std::string& id, std::optional<int> units = {}) {
        Task* t = Make("INV", "ITEM", std::string("ADD"), id);
        // An empty optional leaves the number of units open, which is different from asking for 0.
        t->Inventory().InvMultipleCount = units;
        Exec(t);
    }
};

struct InventoryTasksTest : ::testing::Test, TaskWorld {
    // The base TaskWorld is fully built before this body runs, so LinkAll finds all three items
    // and the list.
    InventoryTasksTest() { LinkAll(); }
};

// A drop stops at zero: taking 3 from 2 leaves 0, not -1, and the item is no longer held. With
// ResetMultipleCount the number of units does not matter and all 7 go at once; without units or
// reset a single one is taken.
TEST(InventoryTaskStacks, GainsAndLossesOfSeveralUnits) {
    struct Case {
        const char* name;
        int start;
        const char* operation;
        std::optional<int> units;
        bool reset;
        int count;
        bool held;
    };
    const Case cases[] = {
        {"add 3 to 2", 2, "ADD", 3, false, 5, true},
        {"drop 3 from 5", 5, "DROP", 3, false, 2, true},
        {"drop 3 from 2 empties the stack", 2, "DROP", 3, false, 0, false},
        {"drop with a reset takes the whole stack", 7, "DROP", {}, true, 0, false},
        {"drop one unit", 4, "DROP", {}, false, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per row keeps counts and flags of one stack out of the next.
        TaskWorld w;
        w.LinkAll();
        for (int k = 0; k < c.start; ++k) Inventario.AddItem(w.coin);
        Task* t = w.Make("INV", "ITEM", std::string(c.operation), "COIN");
        t->Inventory().InvMultipleCount = c.units;
        t->Inventory().ResetMultipleCount = c.reset;
        w.Exec(t);
        EXPECT_EQ(w.coin->InvMultipleCount, c.count);
        // Being held takes both flags: a used-up item is marked Used, so InInventory alone does
        // not decide it.
        EXPECT_EQ(w.coin->InInventory && !w.coin->Used, c.held);
    }
}

// The stack of 4 keeps 3 and stays in its box, while LAMP had a single unit, is used up and leaves
// the boxes.
TEST_F(InventoryTasksTest, DropAllTakesOneUnitOfEveryHeldItem) {
    for (int k = 0; k < 4; ++k) Inventario.AddItem(coin);
    Inventario.AddItem(lamp);
    Exec(Make("INVENTORY", "DROP_ALL", TaskValue{}));
    EXPECT_EQ(coin->InvMultipleCount, 3);
    EXPECT_TRUE(lamp->Used);
    EXPECT_THAT(Shown(), ElementsAre("COIN"));
}

TEST_F(InventoryTasksTest, GainingWhileTheBarIsHiddenLeavesItHiddenWithNothingSelected) {
    Inventario.AddItem(coin);
    Inventario.SelectItem(coin);
    // COIN is selected before the bar is hidden. The gain that follows must neither bring the bar
    // back nor leave or restore a selection the player cannot see.
    Inventario.SetInventoryVisible(false);
    Add("LAMP");
    EXPECT_TRUE(lamp->InInventory);
    EXPECT_FALSE(Inventario.Visible);
    EXPECT_FALSE(bar->visible());
    EXPECT_EQ(Inventario.ItemDragged, nullptr);
}

// A gain sounds when PlayAddItemSound is set and the event began with a release on the scene. If
// it began otherwise, ForceAddItemSound is needed as well.
TEST_F(InventoryTasksTest, TheAddItemSoundFollowsHowTheEventStarted) {
    const struct {
        const char* name;
        bool fromRelease;
        bool play;
        bool force;
        bool sounds;
    } cases[] = {
        {"a tap on the scene", true, true, false, true},
        {"a use of an inventory item", false, true, false, false},
        {"a use, forced", false, true, true, true},
        {"a tap with the sound off", true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one world, so the recorded sounds are dropped before each; otherwise the
        // size check would count earlier rows.
        sounds.clear();
        Inventario.FromRelease = c.fromRelease;
        Task* t = Make("INV", "ITEM", std::string("ADD"), "LAMP");
        t->Inventory().PlayAddItemSound = c.play;
        t->Inventory().ForceAddItemSound = c.force;
        Exec(t);
        EXPECT_EQ(sounds.size(), c.sounds ? 1u : 0u);
        if (c.sounds) {
            EXPECT_EQ(sounds[0], "gana_item_add_item_inventory_velmora");
        }
    }
}

// Gaining an item has two side effects here: its family's Collected count goes up by one, and the
// mcGraph inside the item's own clip is stopped on the task's FrameLabel.
TEST_F(InventoryTasksTest, AGainCountsTheFamilyAndStopsTheGraphicAtItsFrame) {
    ItemFamily* candles = AddItemFamily("CANDLES");
    lamp->FamilyName = "CANDLES";
    Task* t = Make("INV", "ITEM", std::string("ADD"), "LAMP");
    t->FrameLabel = "Broken";
    Exec(t);
    EXPECT_EQ(candles->Collected, 1);
    rt::Clip* graph = lamp->mc->childByName("mcGraph").get();
    EXPECT_EQ(graph->currentFrameLabel(), "Broken");
    EXPECT_FALSE(graph->isPlaying());
}

// The action selects where the object comes from: TARGET and DRAG read the event list, REAL_TARGET
// reads Inventario. The last step also shows that a used-up lamp can be gained again, which clears
// Used.
TEST_F(InventoryTasksTest, ObjectsChosenFromTheEventList) {
    Inventario.AddItem(coin);
    Inventario.AddItem(lamp);
    list->TargetItem = lamp;
    list->DragItem = coin;
    Exec(Make("INV", "TARGET", std::string("DROP")));
    EXPECT_TRUE(lamp->Used);
    Exec(Make("INV", "DRAG", std::string("DROP")));
    EXPECT_FALSE(coin->InInventory);
    Inventario.RealTargetItem = lamp;
    Exec(Make("INV", "REAL_TARGET", std::string("ADD")));
    EXPECT_TRUE(lamp->InInventory && !lamp->Used);
}

TEST_F(InventoryTasksTest, AMissingObjectFinishesWithoutEffect) {
    // An unknown name is no error for the engine: the task still reaches StateDone, so the tasks
    // waiting on it can go on.
    Exec(Make("INV", "ITEM", std::string("ADD"), "NO_SUCH_THING"));
    EXPECT_TRUE(Inventario.Items.empty());
    EXPECT_FALSE(Engine.GameOver);
}

TEST_F(InventoryTasksTest, InsertStopsTheEngine) {
    Task* t = Make("INV", "ITEM", std::string("INSERT"), "LAMP");
    // Execute is called directly instead of Exec, because INSERT halts the engine and is not
    // expected to reach StateDone.
    t->Execute();
    EXPECT_TRUE(Engine.GameOver);
    EXPECT_NE(LastTrace().find("INSERT"), std::string::npos);
}

TEST_F(InventoryTasksTest, SelectionActions) {
    Inventario.AddItem(coin);
    Inventario.AddItem(lamp);
    Exec(Make("INV", "SELECT", TaskValue{}, "COIN"));
    EXPECT_EQ(Inventario.ItemDragged, coin);
    Exec(Make("INV", "UNSELECT", TaskValue{}));
    EXPECT_EQ(Inventario.ItemDragged, nullptr);
    // Set by hand to LAMP although COIN was selected last, so the result can only come from
    // LastItemDragged.
    Inventario.LastItemDragged = lamp;
    Exec(Make("INV", "SELECT_LAST_DRAGGED", TaskValue{}));
    EXPECT_EQ(Inventario.ItemDragged, lamp);
}

TEST_F(InventoryTasksTest, MoveFirstRefillsTheBoxesAndSelectsTheItem) {
    Inventario.AddItem(coin);
    Inventario.AddItem(lamp);
    ASSERT_THAT(Shown(), ElementsAre("LAMP", "COIN"));
    // LAMP stands in front as the newer gain. MOVE_FIRST swaps the order and also selects the
    // item, in box 0, since boxes count from 0.
    Exec(Make("INV", "ITEM", std::string("MOVE_FIRST"), "COIN"));
    EXPECT_THAT(Shown(), ElementsAre("COIN", "LAMP"));
    EXPECT_EQ(Inventario.ItemDragged, coin);
    EXPECT_EQ(Inventario.BoxDragged, 0);
}

TEST_F(InventoryTasksTest, TheSelectionIsDrawnAgainAfterOtherActions) {
    Inventario.AddItem(lamp);
    Inventario.AddItem(coin);  // COIN in box 0, LAMP in box 1
    Inventario.SelectItem(coin);
    captions.clear();
    // LAMP leaves box 1 while COIN stays selected in box 0. The border and a new caption show that
    // the redraw kept the selection; captions were cleared so that the caption of SelectItem does
    // not count.
    Exec(Make("INV", "ITEM", std::string("DROP"), "LAMP"));
    EXPECT_EQ(Inventario.ItemDragged, coin);
    EXPECT_TRUE(BoxClip(0)->childByName("mcBorde")->visible());
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.back().text, "COIN");

    Add("LAMP");  // LAMP now stands in the selected box
    EXPECT_EQ(Inventario.ItemDragged, nullptr);
}

TEST_F(InventoryTasksTest, RowsMoveTheBarOnce) {
    const double barY = bar->y();
    const double boxY = BoxClip(20)->y();
    // The bar starts with two rows, so asking for two rows again must not move it.
    Exec(Make("INV", "TWO_ROWS", TaskValue{}));
    EXPECT_EQ(bar->y(), barY);
    Exec(Make("INV", "ONE_ROW", TaskValue{}));
    // The second ONE_ROW finds SlotsDown already set and adds nothing: the shift is 75 in all, not
    // 150. TWO_ROWS takes it back and clears the flag.
    Exec(Make("INV", "ONE_ROW", TaskValue{}));
    EXPECT_EQ(bar->y(), barY + 75);
    EXPECT_EQ(BoxClip(20)->y(), boxY + 75);
    EXPECT_TRUE(Inventario.SlotsDown);
    Exec(Make("INV", "TWO_ROWS", TaskValue{}));
    EXPECT_EQ(BoxClip(20)->y(), boxY);
    EXPECT_FALSE(Inventario.SlotsDown);
}

TEST_F(InventoryTasksTest, VisibleOwnerAndRefreshSwitches) {
    Exec(Make("INV", "VISIBLE", false));
    EXPECT_FALSE(Inventario.Visible);
    EXPECT_FALSE(BoxClip(3)->visible());
    // The value may be a bool or the text "true"; both forms must have the same effect on the
    // boxes.
    Exec(Make("INV", "VISIBLE", std::string("true")));
    EXPECT_TRUE(BoxClip(3)->visible());

    // With refreshing off, the gained LAMP is in the inventory but the boxes stay empty. Switching
    // it on again fills them at once, without another gain.
    Exec(Make("INV", "REFRESH", false));
    Inventario.AddItem(lamp);
    EXPECT_TRUE(Shown().empty());
    Exec(Make("INV", "REFRESH", true));
    EXPECT_THAT(Shown(), ElementsAre("LAMP"));

    Exec(Make("INV", "DISPLAY_OWNER", true));  // no character in the scene: nothing is shown
    EXPECT_TRUE(Inventario.DisplayOwner);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(InventoryTasksTest, InvDragPicksTheObjectUpAgain) {
    Inventario.AddItem(coin);
    Inventario.AddItem(lamp);
    // Blocked beforehand to show that INV_DRAG releases the mouse even when it has nothing to
    // select.
    Engine.MouseBlocked = true;

    Exec(Make("INV_DRAG", "", TaskValue{}));
    EXPECT_EQ(Inventario.ItemDragged, nullptr) << "an event not started by a drag selects nothing";
    EXPECT_FALSE(Engine.MouseBlocked);

    // A drag clip on the list marks the event as started by a drag. COIN, gained before LAMP,
    // stands in box 1, so the clip is taken from that box.
    list->DragMovie = BoxClip(1)->childByName("mcDragBox").get();
    list->TargetItem = coin;
    Exec(Make("INV_DRAG", "TARGET", TaskValue{}));
    EXPECT_EQ(Inventario.ItemDragged, coin);

    // DragMovie still belongs to box 1, yet BoxDragged becomes 0: the box follows from where the
    // named item stands, not from the clip that was dragged.
    Exec(Make("INV_DRAG", "ITEM", TaskValue{}, "LAMP"));
    EXPECT_EQ(Inventario.ItemDragged, lamp);
    EXPECT_EQ(Inventario.BoxDragged, 0);
}

}  // namespace
