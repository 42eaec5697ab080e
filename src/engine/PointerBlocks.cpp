/*
 * Fills, tests and installs sets of pointer blocks; installing one also brings the inventory into
 * line with it.
 */
#include "engine/PointerBlocks.h"

#include "engine/Engine.h"
#include "engine/Flows.h"
#include "world/Inventario.h"

void PointerBlocks::SetAllBlocked(bool state) {
    *this = PointerBlocks();
    // The reset above emptied the eight lists, so no earlier exception survives.
    WalkBlocked = MenuSceneBlocked = InventoryBlocked = SceneDragBlocked = InventoryDragBlocked = state;
}

bool PointerBlocks::AnyBlocked() const {
    return WalkBlocked || MenuSceneBlocked || InventoryBlocked || SceneDragBlocked || InventoryDragBlocked ||
           !DisabledMenuItems.empty() || !DisabledInventoryItems.empty() || !DisabledSceneDragItems.empty() ||
           !DisabledInventoryDragItems.empty();
}

bool AnyMouseBlock() {
    return Engine.Blocks.AnyBlocked();
}

void PutBlocksInForce(const PointerBlocks& set) {
    Engine.Blocks = set;
    // Must follow the copy, because it reads InventoryBlocked from the set in force.
    RefreshBlockedInventory();
}

void RefreshBlockedInventory() {
    if (!Engine.Blocks.InventoryBlocked) return;
    CancelInventoryMenu();
    Inventario.ApplyDraggableItems();
}
