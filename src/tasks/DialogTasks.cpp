/*
 * Hands a conversation block to Engine.DialogAdmin and leaves the task open while the dialog runs.
 * ExecDialog first clears the panel task and pop-up that would compete with it, then records
 * itself in Engine.DialogTask. FinishDialog hides the window and the options and empties that slot
 * again.
 */
#include "tasks/DialogTasks.h"

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Flags.h"
#include "engine/Flows.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskExecution.h"
#include "world/BlockAdmin.h"
#include "world/ClipUtilities.h"
#include "world/Scene.h"

namespace {

bool Shown(const char* name) {
    rt::Clip* clip = RootChild(name);
    return clip && clip->visible();
}

}  // namespace

void ExecDialog(Task& t) {
    const bool freeFlow = t.ParentFriend && t.ParentFriend->FreeFlow;
    // The panel text of the same kind of flow gives way to the conversation.
    Task*& panel = freeFlow ? Engine.PanelTaskFreeFlow : Engine.PanelTask;
    if (Task* p = panel) {
        // The slot is emptied before FinishTask, so code run by the finish no longer finds the old
        // panel task there.
        panel = nullptr;
        p->FinishTask();
    }
    // A free flow without a visible mcPopUp2 still falls through to mcPopUp.
    if (freeFlow && Shown("mcPopUp2")) {
        ClosePopUp("PANEL", true);
    } else if (Shown("mcPopUp")) {
        ClosePopUp("PANEL");
    }
    RemoveAction("DIALOG_CANCELED");
    SetDialogsLocked(t.Panel().LockDialogs);
    Engine.DialogTask = &t;
    ApplyExpression(t);
    // The game may be over once the expression has been applied, and then no block is handed over.
    if (Engine.GameOver) return;
    ShowSystemPointer();
    BlockAdmin* admin = Engine.DialogAdmin.get();
    if (!admin) {
        TraceLog("DIALOG task " + t.ID + ": there is no dialog controller yet");
        t.FinishTask();
        return;
    }
    admin->MainMovie = Engine.curScene ? Engine.curScene->Personaje : nullptr;
    admin->BlockName = t.Panel().BlockName;
    admin->Started = false;
}

void FinishDialog(Task&) {
    if (BlockAdmin* admin = Engine.DialogAdmin.get()) admin->HideWindow();
    if (Engine.DialogWindowClip) Engine.DialogWindowClip->setVisible(false);
    HideDialogOptions();
    // An option's answer has no task of its own to take it down.
    if (!Engine.PanelTask && Engine.LastPopUpSource == "PANEL") ClosePopUp("PANEL");
    ShowSystemPointer();
    Engine.DialogTask = nullptr;
}
