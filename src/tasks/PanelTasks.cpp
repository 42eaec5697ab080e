#include "tasks/PanelTasks.h"

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "runtime/Clip.h"
#include "screens/PanelTexts.h"
#include "screens/TaskScreens.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskExecution.h"
#include "world/ClipUtilities.h"
#include "world/Scene.h"
#include "world/ViewState.h"

namespace {

rt::Clip* RootChild(const char* name) {
    rt::Clip* root = Host().Root();
    return root ? root->childByName(name).get() : nullptr;
}

bool InFreeFlow(const Task& t) {
    return t.ParentFriend && t.ParentFriend->FreeFlow;
}

// A bubble that belongs to a finished flow would otherwise keep its slot.
void Cancel(bool freeFlow) {
    if (freeFlow)
        CancelPanelFreeFlow();
    else
        CancelPanel();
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
    ApplyExpression(t);
    if (!t.ItemCharacter && !t.Item && !t.ItemName) t.ItemText = "CURRENT_CHARACTER";
    ShowPanelText(t);
    if (t.Action == "ASINCRONO") t.FinishTask();
}

void ExecScreen(Task& t) {
    if (t.Action == "END") {
        t.FinishTask();
        return;
    }
    if (!t.Action.empty() && t.Action != "START") return;
    if (t.ScreenFrames > 0) {
        t.CurScreenDelay = 0;
        t.State = Task::StatePerFrame;
    }
    ClosePopUp();
    if (rt::Clip* menu = RootChild("mcMenuInv"); menu && menu->visible() && Engine.MenuInvTask)
        Engine.MenuInvTask->FinishTask();
    Engine.ScreenTask = &t;
    ShowScreenTask(t);
    if (t.KeepSceneView && Engine.curScene) SaveViewState(*Engine.curScene);
}

void ProcessScreen(Task& t) {
    if (t.CurScreenDelay >= t.ScreenFrames) {
        t.FinishTask();
        return;
    }
    ++t.CurScreenDelay;
}

void ExecXFilesText(Task& t) {
    if (rt::Clip* x = RootChild("mcXFiles")) {
        x->setAlpha(0);
        x->setVisible(true);
        if (auto txt = x->childByName("txtTexto1"); txt && txt->textField()) txt->textField()->setText("");
    }
    t.TextoXFilesCurDelay = 0;
    t.curCharXFiles = -1;
    t.CharXFileCurDelay = 0;
    t.State = Task::StatePerFrame;
}

void ProcessXFilesText(Task& t) {
    rt::Clip* x = RootChild("mcXFiles");
    rt::TextField* field = nullptr;
    if (x) {
        if (auto txt = x->childByName("txtTexto1")) field = txt->textField();
    }
    const int length = static_cast<int>(t.XFilesText.size());
    if (t.curCharXFiles == -1) {
        if (x) x->setAlpha(1);
        t.curCharXFiles = 0;
        t.CharXFileCurDelay = 0;
        return;
    }
    if (t.curCharXFiles < length) {
        if (t.CharXFileCurDelay < t.CharXFileDelay) {
            ++t.CharXFileCurDelay;
            return;
        }
        t.CharXFileCurDelay = 0;
        // A whole UTF-8 character at a time.
        int end = t.curCharXFiles + 1;
        while (end < length && (static_cast<unsigned char>(t.XFilesText[end]) & 0xC0) == 0x80) ++end;
        if (field) field->appendText(t.XFilesText.substr(t.curCharXFiles, end - t.curCharXFiles));
        t.curCharXFiles = end;
        return;
    }
    if (t.TextoXFilesCurDelay < t.XFilesHoldFrames) {
        ++t.TextoXFilesCurDelay;
        return;
    }
    if (!t.XFilesFadeOut) {
        if (x) x->setAlpha(0);
        t.FinishTask();
        return;
    }
    const double alpha = x ? x->alpha() - t.DeltaAlpha / 100 : 0;
    if (x) x->setAlpha(alpha > 0 ? alpha : 0);
    if (alpha <= 0) t.FinishTask();
}
