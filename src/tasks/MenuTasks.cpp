/*
 * Both handlers note their task in the engine, close a PANEL bubble and have the menu shown,
 * leaving the task unfinished on return.
 */
#include "tasks/MenuTasks.h"

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/GameScreens.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskExecution.h"
#include "world/ClipUtilities.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/Scene.h"

void ExecMenuScene(Task& t) {
    ShowSystemPointer();
    // Stored before the menu is shown, so the engine already knows the waiting task.
    Engine.MenuSceneTask = &t;
    // A PANEL text in the bubble gives way to the menu.
    ClosePopUp("PANEL");
    if (Engine.curScene && Engine.curScene->CurCharacterItem) {
        Item* character = Engine.curScene->CurCharacterItem;
        // A local copy keeps the text steady while ApplyExpression works on the same character.
        const std::string face = character->NormalExpresion;
        ApplyExpression(t, &face, true, character);
    }
    Screens().ShowSceneMenu(t.ParentFriend ? t.ParentFriend->TargetItem : nullptr, t);
}

void ExecMenuInventory(Task& t) {
    ShowSystemPointer();
    Engine.MenuInvTask = &t;
    ClosePopUp("PANEL");
    if (Host().Velmora()) Inventario.ClearSelection();
    Screens().ShowInventoryMenu(t.ParentFriend, t);
}
