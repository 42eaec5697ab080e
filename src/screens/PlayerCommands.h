#pragma once
// What the headless player's pointer commands need of the game: where to tap
// a scene item or an inventory item so that the tap goes through the real
// pointer path (the root's press and release handlers). The script commands
// themselves are in frontend/ScreenScriptCommands.h.

#include <optional>
#include <string>

#include "runtime/Geometry.h"

class Item;

// The stage point of the centre of the item's tappable shape in the current
// scene (of its box in the inventory bar when it is carried), or the reason
// there is none (no such item, another scene, hidden, no tap list, no touch
// shape).
std::optional<std::string> ItemTapPoint(const std::string& id, rt::Point& at);

// The stage point of the centre of the box that shows the item in the
// inventory bar, or the reason (not carried, not shown in the bar).
std::optional<std::string> InventoryBoxPoint(const std::string& id, rt::Point& at);

// Where a use of a selected item on the target is tapped: the target's box
// when it is carried, else the centre of its drop area (mcDrag, else its
// mcGraph) in the current scene; or the reason there is none.
std::optional<std::string> UseTargetPoint(const std::string& id, rt::Point& at);

// The item the inventory has selected for a use, or null.
Item* SelectedInventoryItem();
