/*
 * Stores named text values in two parallel lists and keeps the display in step with them. A write
 * resolves the name, stores the value and then refreshes clip conditions and bound clips, which
 * read the value back. Reads and deletions take the name as given, without resolving it.
 */
#include "engine/DynamicVariables.h"

#include <algorithm>

#include "engine/BoundClips.h"
#include "engine/Engine.h"
#include "engine/Flags.h"
#include "engine/NumberText.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/VisibilityConditions.h"

namespace {

std::string ItemId(const Item* item) {
    return item ? item->ID : std::string();
}

}  // namespace

bool HoldsPlayerText(const std::string& name) {
    return name == PlayerCodeVariable;
}

std::optional<int> FindDynamicVar(const std::string& name) {
    // The bound holds for the shorter of both lists, so a slot found here is valid in either one;
    // if a list is empty the loop does not run.
    const int n = std::min<int>(
        Engine.nDynamicVars,
        static_cast<int>(std::min(Engine.DynamicVars.size(), Engine.DynamicVarsValue.size())) - 1);
    for (int k = 1; k <= n; ++k) {
        if (Engine.DynamicVars[k] == name) return k;
    }
    return std::nullopt;
}

void SetDynamicVar(const std::string& rawName, const std::string& value) {
    const std::string name = ResolveText(rawName, nullptr, true);
    if (std::optional<int> slot = FindDynamicVar(name)) {
        Engine.DynamicVarsValue[*slot] = value;
    } else {
        ++Engine.nDynamicVars;
        // Slot 0 stays empty, so n variables need n + 1 entries: the first variable goes to slot 1
        // of lists of size 2.
        Engine.DynamicVars.resize(Engine.nDynamicVars + 1);
        Engine.DynamicVarsValue.resize(Engine.nDynamicVars + 1);
        Engine.DynamicVars[Engine.nDynamicVars] = name;
        Engine.DynamicVarsValue[Engine.nDynamicVars] = value;
    }
    if (Engine.curScene) {
        RefreshSceneClipConditions(*Engine.curScene);
        RefreshCharacterConditions();
    }
    // Uses the resolved name, since that is the one the value was stored under.
    RefreshBoundClips(name);
}

void SetDynamicVarNumber(const std::string& name, double value) {
    SetDynamicVar(name, NumberToText(value));
}

void SetDynamicVarBool(const std::string& name, bool value) {
    SetDynamicVar(name, value ? "true" : "false");
}

// The pseudo-names are answered before the lists are searched, so a stored variable of the same
// name is not read. They give an empty text when no item is known, not the "nothing" of an unset
// variable.
std::optional<std::string> GetDynamicVar(const std::string& name, Task* task) {
    Friend* list = task ? task->ParentFriend : nullptr;
    if (name == "DRAGGED_ITEM") {
        if (list && list->DragItem) return list->DragItem->ID;
        if (Inventario.LastItemDragged) return Inventario.LastItemDragged->ID;  // the last use or tap
        return std::string();
    }
    if (name == "TARGET" || name == "TARGET_ITEM") {
        if (list) return ItemId(list->TargetItem);
        return std::string();
    }
    if (std::optional<int> slot = FindDynamicVar(name)) return Engine.DynamicVarsValue[*slot];
    return std::nullopt;
}

void DeleteDynamicVar(const std::string& name) {
    std::optional<int> slot = FindDynamicVar(name);
    if (!slot || IsBoundVariable(name)) return;
    Engine.DynamicVars.erase(Engine.DynamicVars.begin() + *slot);
    // Both lists lose the same slot to keep names and values paired; slot numbers found earlier
    // may now be stale.
    Engine.DynamicVarsValue.erase(Engine.DynamicVarsValue.begin() + *slot);
    --Engine.nDynamicVars;
}
