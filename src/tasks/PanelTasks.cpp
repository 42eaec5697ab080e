/*
 * Shows or cancels text bubbles, opens full-screen clips and prepares the typed text. A panel
 * first settles its line, then the speaker's facing and expression, and is shown last, since each
 * step reads what the earlier ones left on the task. Screens and typed texts hand timed work to
 * the per-frame state. RestoreAfterScreen undoes the view and inventory changes by testing the
 * same flags as ExecScreen.
 */
#include "tasks/PanelTasks.h"

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/GameScreens.h"
#include "engine/HaltEngine.h"
#include "runtime/Clip.h"
#include "tasks/Friend.h"
#include "tasks/ReplyPool.h"
#include "tasks/Task.h"
#include "tasks/TaskExecution.h"
#include "world/CharacterMessage.h"
#include "world/ClipUtilities.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/ViewState.h"

namespace {

// A task without a ParentFriend counts as belonging to the main flow.
bool InFreeFlow(const Task& t) {
    return t.ParentFriend && t.ParentFriend->FreeFlow;
}

// A bubble that belongs to a finished flow would otherwise keep its slot.
void Cancel(bool freeFlow) {
    if (freeFlow)
        Screens().CancelPanelFreeFlow();
    else
        Screens().CancelPanel();
}

}  // namespace

void ExecPanel(Task& t) {
    if (t.Action == "CANCEL") {
        Cancel(InFreeFlow(t));
        t.FinishTask();
        return;
    }
    if (t.Action == "CANCEL_MAIN" || t.Action == "CANCEL_FREE") {
        Cancel(t.Action == "CANCEL_FREE");
        t.FinishTask();
        return;
    }
    if (t.Panel().ReplyPoolName) {
        ReplyPool* pool = FindReplyPool(*t.Panel().ReplyPoolName);
        if (!pool) {
            HaltEngine("PANEL task " + t.ID + ": no reply pool " + *t.Panel().ReplyPoolName);
            return;
        }
        const CharacterMessage& line = pool->PickReply();
        // The picked line overwrites the task's own expression, position and text, so the steps
        // below treat it like a fixed line.
        t.Expresion = line.Expresion;
        t.Position = line.Position;
        t.Panel().PanelText = line.Text;
    }
    if (!t.Position.empty()) {
        // The speaker turns in its own scene when it has one; otherwise the order goes to the
        // current scene with no character named.
        if (t.ItemCharacter && t.ItemCharacter->Scene)
            SetOrientation(*t.ItemCharacter->Scene, t.Position, t.ItemCharacter, false, "Stand", &t);
        else if (Engine.curScene)
            SetOrientation(*Engine.curScene, t.Position, nullptr, false, "Stand", &t);
    }
    ApplyExpression(t);
    // With no speaker given in any of the three ways, the bubble falls to the current character.
    if (!t.ItemCharacter && !t.Item && !t.ItemName) t.ItemText = "CURRENT_CHARACTER";
    Screens().ShowPanelText(t);
    // Any other action reaching this point leaves the task open after the bubble is shown.
    if (t.Action == "ASINCRONO") t.FinishTask();
}

void ExecScreen(Task& t) {
    if (t.Action == "END") {
        t.FinishTask();
        return;
    }
    if (!t.Action.empty() && t.Action != "START") return;
    // Without a positive frame count no timer starts, and the screen waits for something else to
    // finish its task.
    if (t.Panel().ScreenFrames > 0) {
        t.CurScreenDelay = 0;
        t.State = Task::StatePerFrame;
    }
    ShowSystemPointer();
    ClosePopUp();
    // An inventory menu still open is waiting for a choice; finishing its task ends that wait
    // before the screen appears.
    if (rt::Clip* menu = RootChild("mcMenuInv"); menu && menu->visible() && Engine.MenuInvTask)
        Engine.MenuInvTask->FinishTask();
    Engine.ScreenTask = &t;
    Screens().ShowScreenTask(t);
    if (t.Panel().KeepSceneView && Engine.curScene) SaveViewState(*Engine.curScene);
    // Hidden without being remembered, so the wrap-up restores what was shown.
    if (t.Panel().HideInventoryOnScreen) Inventario.SetInventoryVisible(false, false);
}

void RestoreAfterScreen(Task& t) {
    if (t.Panel().KeepSceneView && Engine.curScene) RestoreViewState(*Engine.curScene);
    // Visible still holds the remembered state, so a bar that was hidden before the screen stays
    // hidden.
    if (t.Panel().HideInventoryOnScreen) Inventario.SetInventoryVisible(Inventario.Visible, false);
}

void ExecXFilesText(Task& t) {
    if (rt::Clip* x = RootChild("mcXFiles")) {
        // Made visible but fully transparent, with its old text emptied so that it cannot show
        // again.
        x->setAlpha(0);
        x->setVisible(true);
        if (auto txt = x->childByName("txtTexto1"); txt && txt->textField()) txt->textField()->setText("");
    }
    t.TextoXFilesCurDelay = 0;
    // One before the first index: no letter has been typed yet.
    t.curCharXFiles = -1;
    t.CharXFileCurDelay = 0;
    t.State = Task::StatePerFrame;
}
