#include "engine/HaltEngine.h"

#include "engine/Engine.h"
#include "engine/TraceLog.h"

namespace {
std::function<void()>& RemoveHandlers() {
    static std::function<void()> fn;
    return fn;
}
}  // namespace

void SetHaltHandlers(std::function<void()> removeHandlers) {
    RemoveHandlers() = std::move(removeHandlers);
}

void SetAllBlocks(bool state) {
    Engine.WalkBlocked = state;
    Engine.MenuSceneBlocked = state;
    Engine.InventoryBlocked = state;
    Engine.MouseDisabled = state;
    Engine.SceneDragBlocked = state;
    Engine.InventoryDragBlocked = state;
    Engine.EnabledMenuItems.clear();
    Engine.DisabledMenuItems.clear();
    Engine.DraggableItems.clear();
    Engine.NotDraggableItems.clear();
    Engine.EnabledSceneDragItems.clear();
    Engine.DisabledSceneDragItems.clear();
    Engine.EnabledInventoryDragItems.clear();
    Engine.DisabledInventoryDragItems.clear();
}

void HaltEngine(const std::string& reason) {
    TraceLog("HaltEngine: " + reason);
    if (RemoveHandlers()) RemoveHandlers()();
    Engine.GameOver = true;
    SetAllBlocks(true);
}
