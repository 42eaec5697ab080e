/*
 * Looks the task's action up in a table and runs the matching handler, which writes the pointer
 * switches shared through Engine. The handlers named after one area, and the total one, follow the
 * task's ENABLED or DISABLED value; the rest ignore it and impose a whole set of blocks. Character
 * handlers change the character's own set first and the set in force only if that character is
 * current. The task finishes within the same call.
 */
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

// The task's value: "ENABLED" lifts a block, "DISABLED" sets it; any other
// value leaves the switches as they are.
struct Wish {
    bool enabled = false;
    bool disabled = false;
};

// A value that is neither word still clears MouseDisabled and leaves WalkBlocked alone.
void WalkState(Task&, Wish w) {
    PointerBlocks& b = Engine.Blocks;
    Engine.MouseDisabled = false;
    if (w.enabled) b.WalkBlocked = false;
    if (w.disabled) b.WalkBlocked = true;
}

void MenuSceneState(Task& t, Wish w) {
    PointerBlocks& b = Engine.Blocks;
    Engine.MouseDisabled = false;
    if (w.enabled) {
        b.MenuSceneBlocked = false;
        b.EnabledMenuItems.clear();
    } else if (w.disabled) {
        b.MenuSceneBlocked = true;
        // The task's list replaces the earlier one instead of being merged with it, so entries
        // from a previous block do not linger.
        b.EnabledMenuItems = t.MouseState().Blocks.EnabledMenuItems;
    }
}

void InventoryState(Task& t, Wish w) {
    PointerBlocks& b = Engine.Blocks;
    Engine.MouseDisabled = false;
    if (w.enabled) {
        b.InventoryBlocked = false;
        b.EnabledInventoryItems.clear();
    } else if (w.disabled) {
        b.InventoryBlocked = true;
        b.EnabledInventoryItems = t.MouseState().DraggableItems;
        // Called last, when the switch and the list both hold their new values.
        RefreshBlockedInventory();
    }
}

// The walk, the scene items, the inventory and the whole pointer at once.
void TotalState(Task&, Wish w) {
    PointerBlocks& b = Engine.Blocks;
    // Emptied whatever the value is; with neither word, this is the one change made.
    b.EnabledInventoryItems.clear();
    if (w.enabled || w.disabled) {
        // One flag serves both directions: DISABLED writes true to all four switches, ENABLED
        // writes false.
        b.InventoryBlocked = w.disabled;
        Engine.MouseDisabled = w.disabled;
        b.MenuSceneBlocked = w.disabled;
        b.WalkBlocked = w.disabled;
    }
    if (w.disabled) RefreshBlockedInventory();
}

void TaskSetState(Task& t, Wish) {
    Engine.MouseDisabled = false;
    PutBlocksInForce(t.MouseState().Blocks);
}

void BlockAll() {
    SetAllBlocks(true);
    RefreshBlockedInventory();
}

void AllBlockedState(Task&, Wish) {
    BlockAll();
}

void NoneBlockedState(Task&, Wish) {
    SetAllBlocks(false);
    Engine.MouseDisabled = false;
}

// The reserved word is compared with the raw name, before any text is resolved. The result is null
// when there is no current scene or it has no Personaje.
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

// The named character's own set changes, and the blocks go per character;
// while its scene is current, the set in force follows.
template <class Change>
void ChangeCharacter(Task& t, Change change) {
    Engine.MouseDisabled = false;
    MovieCharacter* c = NamedCharacter(t);
    if (!c) return;
    // Set once the character is found, after ExecMouseState has cleared it. A name that finds
    // nobody leaves the mode off, though MouseDisabled is already cleared.
    Engine.MouseStateCharacterMode = true;
    change(*c, IsCurrent(*c));
}

void CharacterSetState(Task& t, Wish) {
    ChangeCharacter(t, [&t](MovieCharacter& c, bool current) {
        c.Blocks = t.MouseState().Blocks;
        if (current) PutBlocksInForce(t.MouseState().Blocks);
    });
}

void CharacterAllBlockedState(Task& t, Wish) {
    ChangeCharacter(t, [](MovieCharacter& c, bool current) {
        c.Blocks.SetAllBlocked(true);
        if (current) BlockAll();
    });
}

void CharacterNoneBlockedState(Task& t, Wish) {
    ChangeCharacter(t, [](MovieCharacter& c, bool current) {
        c.Blocks.SetAllBlocked(false);
        if (current) SetAllBlocks(false);
    });
}

// Names are matched whole and are all different, so the order of the table does not matter.
struct Action {
    const char* name;
    void (*step)(Task&, Wish);
};
constexpr Action kActions[] = {
    {"WALK", WalkState},
    {"MENUSCENE", MenuSceneState},
    {"INVENTORY", InventoryState},
    {"TOTAL", TotalState},
    {"DISABLED", TaskSetState},
    {"DISABLED_TOTAL", AllBlockedState},
    {"ENABLED", NoneBlockedState},
    {"CHARACTER_DISABLED", CharacterSetState},
    {"CHARACTER_DISABLED_TOTAL", CharacterAllBlockedState},
    {"CHARACTER_ENABLED", CharacterNoneBlockedState},
};

}  // namespace

void ExecMouseState(Task& t) {
    Engine.MouseStateCharacterMode = false;
    const Wish w{IsText(t.MouseState().MouseStateValue, "ENABLED"),
                 IsText(t.MouseState().MouseStateValue, "DISABLED")};
    for (const Action& a : kActions) {
        if (t.Action == a.name) {
            a.step(t, w);
            break;
        }
    }
    // Also reached when no action matches, so an unknown action cannot leave the task waiting.
    t.FinishTask();
}
