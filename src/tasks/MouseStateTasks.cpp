#include "tasks/MouseStateTasks.h"

#include "engine/CharacterRegistry.h"
#include "engine/Engine.h"
#include "engine/HaltEngine.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "tasks/Task.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"

namespace {

bool ValueIs(const Task& t, const char* word) {
    return IsText(t.MouseStateValue, word);
}

// The task's whole set into the engine.
void CopyIntoEngine(const Task& t) {
    Engine.WalkBlocked = t.WalkBlocked;
    Engine.MenuSceneBlocked = t.MenuSceneBlocked;
    Engine.InventoryBlocked = t.InventoryBlocked;
    Engine.SceneDragBlocked = t.SceneDragBlocked;
    Engine.InventoryDragBlocked = t.InventoryDragBlocked;
    Engine.EnabledMenuItems = t.EnabledMenuItems;
    Engine.DisabledMenuItems = t.DisabledMenuItems;
    Engine.DraggableItems = t.EnabledInventoryItems;
    Engine.NotDraggableItems = t.DisabledInventoryItems;
    Engine.EnabledSceneDragItems = t.EnabledSceneDragItems;
    Engine.DisabledSceneDragItems = t.DisabledSceneDragItems;
    Engine.EnabledInventoryDragItems = t.EnabledInventoryDragItems;
    Engine.DisabledInventoryDragItems = t.DisabledInventoryDragItems;
}

void CopyIntoCharacter(const Task& t, MovieCharacter& c) {
    c.WalkBlocked = t.WalkBlocked;
    c.MenuSceneBlocked = t.MenuSceneBlocked;
    c.InventoryBlocked = t.InventoryBlocked;
    c.SceneDragBlocked = t.SceneDragBlocked;
    c.InventoryDragBlocked = t.InventoryDragBlocked;
    c.EnabledMenuItems = t.EnabledMenuItems;
    c.DisabledMenuItems = t.DisabledMenuItems;
    c.EnabledInventoryItems = t.EnabledInventoryItems;
    c.DisabledInventoryItems = t.DisabledInventoryItems;
    c.EnabledSceneDragItems = t.EnabledSceneDragItems;
    c.DisabledSceneDragItems = t.DisabledSceneDragItems;
    c.EnabledInventoryDragItems = t.EnabledInventoryDragItems;
    c.DisabledInventoryDragItems = t.DisabledInventoryDragItems;
}

MovieCharacter* NamedCharacter(Task& t) {
    if (t.CharacterMovieName == "CURRENT_CHARACTER") {
        Scene* cur = Engine.curScene;
        return cur && cur->Personaje ? FindMovieCharacter(cur->Personaje->name()) : nullptr;
    }
    return FindMovieCharacter(ResolveText(t.CharacterMovieName, &t));
}

bool IsCurrent(const MovieCharacter& c) {
    Scene* cur = Engine.curScene;
    return cur && cur->Personaje && cur->Personaje->name() == c.MovieName;
}

}  // namespace

void ExecMouseState(Task& t) {
    const std::string& a = t.Action;
    Engine.MouseStateCharacterMode = false;
    const bool enabled = ValueIs(t, "ENABLED");
    const bool disabled = ValueIs(t, "DISABLED");

    if (a == "WALK") {
        Engine.MouseDisabled = false;
        if (enabled) Engine.WalkBlocked = false;
        if (disabled) Engine.WalkBlocked = true;
    } else if (a == "MENUSCENE") {
        Engine.MouseDisabled = false;
        if (enabled) {
            Engine.MenuSceneBlocked = false;
            Engine.EnabledMenuItems.clear();
        } else if (disabled) {
            Engine.MenuSceneBlocked = true;
            Engine.EnabledMenuItems = t.EnabledMenuItems;
        }
    } else if (a == "INVENTORY") {
        Engine.MouseDisabled = false;
        if (enabled) {
            Engine.InventoryBlocked = false;
            Engine.DraggableItems.clear();
        } else if (disabled) {
            Engine.InventoryBlocked = true;
            Engine.DraggableItems = t.DraggableItems;
        }
    } else if (a == "TOTAL") {
        Engine.DraggableItems.clear();
        if (enabled || disabled) {
            Engine.InventoryBlocked = disabled;
            Engine.MouseDisabled = disabled;
            Engine.MenuSceneBlocked = disabled;
            Engine.WalkBlocked = disabled;
        }
    } else if (a == "DISABLED") {
        Engine.MouseDisabled = false;
        CopyIntoEngine(t);
    } else if (a == "DISABLED_TOTAL") {
        SetAllBlocks(true);
    } else if (a == "ENABLED") {
        SetAllBlocks(false);
        Engine.MouseDisabled = false;
    } else if (a == "CHARACTER_DISABLED" || a == "CHARACTER_DISABLED_TOTAL" || a == "CHARACTER_ENABLED") {
        Engine.MouseDisabled = false;
        if (MovieCharacter* c = NamedCharacter(t)) {
            Engine.MouseStateCharacterMode = true;
            const bool current = IsCurrent(*c);
            if (a == "CHARACTER_DISABLED") {
                CopyIntoCharacter(t, *c);
                if (current) CopyIntoEngine(t);
            } else if (a == "CHARACTER_DISABLED_TOTAL") {
                c->SetAllBlocked(true);
                if (current) SetAllBlocks(true);
            } else {
                c->SetAllBlocked(false);
                if (current) SetAllBlocks(false);
            }
        }
    }
    t.FinishTask();
}
