#pragma once
// The pointer blocks: five switches that each refuse a kind of tap, and eight
// lists of item IDs joined by ";" that make exceptions to them. The engine
// holds the set in force (Engine.Blocks); a MOUSE_STATE task carries a set to
// put in force, and every walking character keeps its own, which comes into
// force when its scene is entered. One set is copied onto another whole.

#include <string>

struct PointerBlocks {
    bool WalkBlocked = false;           // taps on the ground do not walk
    bool MenuSceneBlocked = false;      // taps on scene items are refused, except EnabledMenuItems
    bool InventoryBlocked = false;      // inventory taps are refused, except EnabledInventoryItems
    bool SceneDragBlocked = false;      // uses on scene items are refused, except EnabledSceneDragItems
    bool InventoryDragBlocked = false;  // uses on carried items are refused, except EnabledInventoryDragItems
    std::string EnabledMenuItems;
    std::string DisabledMenuItems;  // refused while MenuSceneBlocked is off
    // The carried items that stay usable while InventoryBlocked is on, and
    // those refused while it is off; the engine saves them as DraggableItems
    // and NotDraggableItems.
    std::string EnabledInventoryItems;
    std::string DisabledInventoryItems;
    std::string EnabledSceneDragItems;
    std::string DisabledSceneDragItems;
    std::string EnabledInventoryDragItems;
    std::string DisabledInventoryDragItems;

    // The five switches take the state; the eight lists become "".
    void SetAllBlocked(bool state);
    // A switch is on, or a list of refused items is filled.
    bool AnyBlocked() const;
};

// The set in force blocks something (the engine's MouseBlocked and
// MouseDisabled are not looked at).
bool AnyMouseBlock();

// Puts a set in force. A blocked inventory then closes its menu and drops a
// selection that the set's usable items leave out (RefreshBlockedInventory).
void PutBlocksInForce(const PointerBlocks& set);
void RefreshBlockedInventory();
