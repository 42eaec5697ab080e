/*
 * Changes the inventory bar and the selection for one task. ExecInventory picks an item by Action,
 * then applies InventoryOperation to it, then treats Action as a display command, so one task can
 * use both fields. Helpers that return false have already dealt with the task, and the caller must
 * stop there. The shared state is the global Inventario, together with the stack count on the item
 * and the Collected count of its family.
 */
#include "tasks/InventoryTasks.h"

#include <algorithm>
#include <cstdlib>

#include "config/AppSettings.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/Flows.h"
#include "engine/HaltEngine.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "tasks/Friend.h"
#include "tasks/ItemFamily.h"
#include "tasks/Task.h"
#include "tasks/TaskExecution.h"
#include "world/Inventario.h"
#include "world/InventoryCalls.h"
#include "world/Item.h"

namespace {

bool TruthOf(const TaskValue& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    if (const double* d = std::get_if<double>(&v)) return *d != 0;
    // Text counts as true only when it is exactly "true"; other spellings are false.
    return TaskValueText(v) == "true";
}

// Stops the item's graphic at a frame given as a label or a number.
void StopGraphAt(Item& item, const std::string& frame) {
    rt::Clip* graph = item.mc ? item.mc->childByName("mcGraph").get() : nullptr;
    if (!graph) return;
    char* end = nullptr;
    const long n = std::strtol(frame.c_str(), &end, 10);
    // The whole text must be a number: "12" goes to frame 12, while "12a" and an empty text are
    // used as labels.
    if (!frame.empty() && end && *end == '\0') {
        graph->gotoAndStop(static_cast<int>(n));
    } else {
        graph->gotoAndStop(frame);
    }
    graph->stop();
}

// Runs an operation with the bar shown, then hides it again if it was hidden.
template <class Fn>
void WithBarShown(Fn fn) {
    const bool wasVisible = Inventario.Visible;
    if (!wasVisible) Inventario.SetInventoryVisible(true);
    fn();
    if (!wasVisible) Inventario.SetInventoryVisible(false);
}

void Add(Task& task, Item* item) {
    WithBarShown([&] {
        // The count is set one short of the sum before AddItem runs: 5 held and 3 gained gives 7.
        // It is held at 0 or more.
        if (item->IsMultiple && task.Inventory().InvMultipleCount)
            item->InvMultipleCount =
                std::max(0, item->InvMultipleCount + *task.Inventory().InvMultipleCount - 1);
        const bool velmora = Host().Velmora();
        // ForceAddItemSound plays the sound by itself; PlayAddItemSound needs FromRelease and
        // velmora too.
        if ((Inventario.FromRelease && velmora && task.Inventory().PlayAddItemSound) ||
            task.Inventory().ForceAddItemSound) {
            InventoryServices().PlayForcedSound(Settings().GameServer == "tennaby"
                                                    ? "add_item_inventario_tennaby"
                                                    : "gana_item_add_item_inventory_velmora");
        }
        Inventario.AddItem(item, task.Inventory().MoveToFront, task.Inventory().Owner);
    });
    if (item->FamilyName) {
        // One ADD counts as one collected item, whatever the stack amount; an unknown family is
        // ignored.
        if (ItemFamily* family = FindItemFamily(*item->FamilyName)) ++family->Collected;
    }
}

void Drop(Task& task, Item* item) {
    WithBarShown([&] {
        // The reset comes first: if an amount of 1 or more is given as well, the next step raises
        // the count from 0 to its floor of 1.
        if (item->IsMultiple && task.Inventory().ResetMultipleCount) item->InvMultipleCount = 0;
        // Dropping 2 of 5 leaves 5 - 2 + 1 = 4 before RemoveItem runs, and the count is held at 1
        // or more.
        if (item->IsMultiple && task.Inventory().InvMultipleCount)
            item->InvMultipleCount =
                std::max(1, item->InvMultipleCount - *task.Inventory().InvMultipleCount + 1);
        Inventario.RemoveItem(item);
    });
}

}  // namespace

namespace {

// The object the action chooses. False when the task is done with that
// already: an ITEM without a clip, or DROP_ALL.
bool ChooseItem(Task& task, Item*& item) {
    const std::string& action = task.Action;
    Friend* list = task.ParentFriend;
    if (action == "TARGET") {
        item = list ? list->TargetItem : nullptr;
    } else if (action == "REAL_TARGET") {
        item = Inventario.RealTargetItem;
    } else if (action == "ITEM") {
        item = task.ItemName ? FindItem(*task.ItemName, &task) : nullptr;
        if (!item || !item->mc) {
            task.FinishTask();
            return false;
        }
    } else if (action == "DRAG") {
        item = list ? list->DragItem : nullptr;
    } else if (action == "DROP_ALL") {
        Inventario.RemoveAllItems();
        task.FinishTask();
        return false;
    }
    // Actions that choose nothing, such as VISIBLE, arrive here with the item still null.
    return true;
}

// Gains, losses and the selection. False when the engine stopped.
bool ApplyOperation(Task& task, const std::string& operation, Item* item) {
    const std::string& action = task.Action;
    // A chosen object that the list does not have (TARGET without a target)
    // gains or loses nothing.
    if (operation == "ADD") {
        if (item) Add(task, item);
    } else if (operation == "DROP") {
        if (item) Drop(task, item);
    } else if (operation == "INSERT") {
        // The task is finished here because ExecInventory returns on false without finishing it.
        task.FinishTask();
        StopEngine("INVENTORY INSERT in task " + task.ID + ": inserting at a position is not supported");
        return false;
    } else if (action == "SELECT") {
        // Action is read only when the operation is none of the three above. Without an ItemName,
        // SelectItem receives null.
        Inventario.SelectItem(task.ItemName ? FindItem(*task.ItemName, &task) : nullptr);
    } else if (action == "UNSELECT") {
        Inventario.ClearSelection();
    }
    return true;
}

// How the bar shows: visible, one or two rows, owners, refreshing.
void ApplyDisplayAction(const Task& task) {
    const std::string& action = task.Action;
    if (action == "VISIBLE") {
        Inventario.SetInventoryVisible(TruthOf(task.val));
    } else if (action == "ONE_ROW") {
        Inventario.ShowOneRow();
    } else if (action == "TWO_ROWS") {
        Inventario.ShowTwoRows();
    } else if (action == "DISPLAY_OWNER") {
        Inventario.DisplayOwner = TruthOf(task.val);
        Inventario.RefreshBoxes(0, 0);
    } else if (action == "REFRESH") {
        Inventario.Refresh = TruthOf(task.val);
        // Turning Refresh off leaves the boxes alone; turning it on refreshes them at once.
        if (Inventario.Refresh) Inventario.RefreshBoxes(0, 0);
    }
}

}  // namespace

void ExecInventory(Task& task) {
    Item* item = nullptr;
    if (!ChooseItem(task, item)) return;

    const std::string operation = TaskValueText(task.Inventory().InventoryOperation);
    // The graphic is put on its frame before the item is added to the inventory.
    if ((operation == "ADD" || operation == "INSERT") && !task.FrameLabel.empty() && item)
        StopGraphAt(*item, ResolveText(task.FrameLabel, &task));
    if (task.Action == "SELECT_LAST_DRAGGED") Inventario.SelectLastDragged();
    if (!ApplyOperation(task, operation, item)) return;
    ApplyDisplayAction(task);

    const bool velmora = Host().Velmora();
    if (operation == "MOVE_FIRST" && item) {
        Inventario.MoveItemFirst(item);
        Inventario.RefreshBoxes(0, 0);
        if (velmora) Inventario.SelectItem(item);
    }
    // An item still being dragged takes the selection, even over the one MOVE_FIRST just selected.
    if (velmora && operation != "SELECT" && Inventario.ItemDragged)
        Inventario.SelectItem(Inventario.ItemDragged);
    // After a game over the task is left unfinished.
    if (!Engine.GameOver) task.FinishTask();
}

void ExecInvDrag(Task& task) {
    task.FinishTask();
    UnblockMouse();
    if (task.Action == "TARGET" || task.Action.empty()) {
        Friend* list = task.ParentFriend;
        // TargetItem is selected only while the list has a DragMovie; an empty action is treated
        // as TARGET.
        if (list && list->DragMovie) Inventario.SelectItem(list->TargetItem, true);
    } else if (task.Action == "ITEM") {
        if (task.ItemName) Inventario.SelectItem(FindItem(*task.ItemName, &task), true);
    }
}
