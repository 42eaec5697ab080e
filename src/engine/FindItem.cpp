#include "engine/Factories.h"
#include "engine/ValueResolution.h"
#include "tasks/Friend.h"
#include "world/Inventario.h"
#include "world/Scene.h"

Item* FindItem(const std::string& name, Task* task) {
    if (name == "CURRENT_CHARACTER" || name == "MAIN") {
        return Engine.curScene ? Engine.curScene->CurCharacterItem : nullptr;
    }
    if (task && task->ParentFriend) {
        if (name == "TARGET" || name == "TARGET_ITEM") return task->ParentFriend->TargetItem;
        if (name == "DRAGGED_ITEM") return task->ParentFriend->DragItem;
    }
    if (name == "DRAGGED_ITEM" && !task)
        return Inventario.LastItemDragged;  // the item of the last use or tap
    const int slot = FindItemIndex(ResolveText(name, task, false));
    // The index is text built from data: a slot outside the registry finds nothing.
    if (slot < 1 || slot > Engine.nItems) return nullptr;
    return Engine.Items[slot].get();
}
