/*
 * Starts, tracks and ends event lists as flows, and closes the panels, menus and screens their
 * tasks put up. Run filters a request, resets the list's tasks, registers it as curFlowFriend or
 * in FreeFlows and executes a first task. EndFlow undoes that registration and, after a main flow,
 * gives the waiting FriendToLunch its chance. AbortFlows first finishes the tasks held in the
 * engine's slots, then goes through EndFlow. All state is shared through Engine, whose lists here
 * are walked from index 1, and flows are mostly matched by name, not by pointer.
 */
#include "engine/Flows.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/GameScreens.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "runtime/Stage.h"
#include "runtime/TextUtil.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/BlockAdmin.h"
#include "world/ClipUtilities.h"
#include "world/Inventario.h"
#include "world/InventoryCalls.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/TaskMessage.h"
#include "world/TerrainUpload.h"
#include "world/ViewState.h"

namespace {

// Compares names, so two different list objects with equal names count as the same flow. A missing
// task, parent or list gives false.
bool SameName(const Task* task, const Friend* list) {
    return task && task->ParentFriend && list && task->ParentFriend->Name == list->Name;
}

// A task belongs to an abort when its event list bears the flow's name, and
// every task belongs when there is no flow.
bool Belongs(const Task* task, const Friend* list) {
    // A null task belongs to nothing, even when there is no flow, so AbortFlows can pass its
    // engine slots here without checking them first.
    return task && (!list || SameName(task, list));
}

void HideRootChild(const char* name) {
    if (rt::Clip* c = RootChild(name)) c->setVisible(false);
}

// Leaves MouseBlocked alone, which BlockMouse and UnblockMouse handle. A free flow never takes
// that pointer block, yet EndFlow may still lift these four flags for it.
void SetInputBlocks(bool state) {
    Engine.MouseDisabled = state;
    Engine.Blocks.MenuSceneBlocked = state;
    Engine.Blocks.InventoryBlocked = state;
    Engine.Blocks.WalkBlocked = state;
}

bool BlocksInput(const Friend* list) {
    return list->BlockInputWhileRunning.value_or(false);
}

}  // namespace

// A plain flag and not a count: after two blocks, a single UnblockMouse frees the pointer.
void BlockMouse() {
    Engine.MouseBlocked = true;
}
void UnblockMouse() {
    Engine.MouseBlocked = false;
}

void DisableMouse() {
    BlockMouse();
    Engine.MouseDisabled = Engine.Blocks.MenuSceneBlocked = Engine.Blocks.InventoryBlocked =
        Engine.Blocks.WalkBlocked = true;
}

void EnableMouse() {
    UnblockMouse();
    Engine.MouseDisabled = Engine.Blocks.MenuSceneBlocked = Engine.Blocks.InventoryBlocked =
        Engine.Blocks.WalkBlocked = false;
}

// Slot 0 must already exist as a placeholder. nFreeFlows is then both the number of flows and the
// last index: with the placeholder and one flow the size is 2 and nFreeFlows is 1.
void AddFreeFlow(Friend* list) {
    Engine.FreeFlows.push_back(list);
    Engine.nFreeFlows = static_cast<int>(Engine.FreeFlows.size()) - 1;
}

bool IsFreeFlowRunning(const Friend* list) {
    if (!list) return false;
    for (int k = 1; k <= Engine.nFreeFlows; ++k) {
        if (Engine.FreeFlows[k] && Engine.FreeFlows[k]->Name == list->Name) return true;
    }
    return false;
}

void RemoveFreeFlow(const Friend* list) {
    if (!list) return;
    auto& f = Engine.FreeFlows;
    // The search starts after slot 0 so the placeholder survives and the flows stay at 1 and up.
    // Null entries are kept.
    f.erase(std::remove_if(f.begin() + 1, f.end(), [&](Friend* x) { return x && x->Name == list->Name; }),
            f.end());
    Engine.nFreeFlows = static_cast<int>(f.size()) - 1;
}

void ListName(const std::string& name) {
    if (IsNameListed(name)) return;
    // Stored in upper case because the lookups below convert only the name they are given, not the
    // entry.
    Engine.ItemsEnabled.push_back(rt::text::Upper(name));
    Engine.nItemsEnabled = static_cast<int>(Engine.ItemsEnabled.size()) - 1;
}

bool IsNameListed(const std::string& name) {
    const std::string u = rt::text::Upper(name);
    for (int k = 1; k <= Engine.nItemsEnabled; ++k) {
        if (Engine.ItemsEnabled[k] == u) return true;
    }
    return false;
}

void UnlistName(const std::string& name) {
    const std::string u = rt::text::Upper(name);
    for (int k = 1; k <= Engine.nItemsEnabled; ++k) {
        // The entry is emptied, not erased, so the other indices and nItemsEnabled stay as they
        // are. MatchesListedName skips emptied entries.
        if (Engine.ItemsEnabled[k] == u) Engine.ItemsEnabled[k].clear();
    }
}

bool MatchesListedName(const std::string& name) {
    const std::string u = rt::text::Upper(name);
    for (int k = 1; k <= Engine.nItemsEnabled; ++k) {
        const std::string& e = Engine.ItemsEnabled[k];
        if (e.empty()) continue;
        if (e == u) return true;
        const size_t pct = e.find('%');
        // Only the part before "%" counts. For the entry "KEY%" pct is 3, so "keyring" matches on
        // its first three letters, while "KE" is too short. An entry of just "%" matches every
        // name.
        if (pct != std::string::npos && u.size() >= pct && u.compare(0, pct, e, 0, pct) == 0) return true;
    }
    return false;
}

namespace {

// The pointer as it was when an event list of a scene's item started.
void KeepReleasePoint(const Item* targetItem) {
    if (!targetItem || targetItem->Tipo == "D") return;
    if (rt::Stage* stage = Host().Stage()) {
        Engine.ReleaseXMouse = stage->pointer().x;
        Engine.ReleaseYMouse = stage->pointer().y;
    }
}

// While a task restricts the items, only theirs run; a refused list runs
// the restriction's own event list instead. False when refused.
bool PassesItemRestriction(const Friend& list) {
    Task* restriction = Engine.TaskItemRestriction;
    if (!restriction) return true;
    Item* own = restriction->ItemName ? FindItem(*restriction->ItemName) : nullptr;
    // A list without an Item is refused while a restriction holds, since both ways to pass need
    // one. The restriction's own item passes even if its ID is not listed.
    const bool allowed =
        (list.Item && MatchesListedName(list.Item->ID)) || (own && list.Item && list.Item->ID == own->ID);
    if (allowed) return true;
    if (own && restriction->FriendToLunch) {
        // The replacement goes through Run as a main flow and meets this same check, which it
        // passes when its Item is the restriction's own.
        if (Friend* replacement = own->FindFriend(*restriction->FriendToLunch)) Run(replacement);
    }
    return false;
}

// A main flow holds the pointer; every task starts again from idle.
void PrepareFlow(Friend& list, const Item* targetItem, bool asFreeFlow) {
    // Must run before any task executes, because it puts every task back to idle and would wipe
    // the state of one already started.
    list.FreeFlow = asFreeFlow;
    TraceCode(asFreeFlow ? "SX;" : "SF;", list.Index, targetItem ? targetItem->Index : 0);
    if (!asFreeFlow) {
        BlockMouse();
        if (BlocksInput(&list)) SetInputBlocks(true);
    }
    list.FinishedTasks = 0;
    for (Task* t : list.Tasks) {
        t->State = Task::StateIdle;
        // Marks the task as not started; FinishPendingAdTasks relies on this by looking only at
        // tasks with a StartFrame above 0.
        t->StartFrame = -1;
    }
    list.LastWalkTask = false;
}

void Enlist(Friend& list, bool asFreeFlow) {
    if (asFreeFlow) {
        AddFreeFlow(&list);
    } else {
        Engine.curFlowFriend = &list;
    }
    list.State = 1;
}

// The entry task, or the inventory entry task for a target held in the
// inventory. False when the list had no entry task and was aborted.
bool StartAtEntry(Friend& list, bool asFreeFlow) {
    list.PassedFrames = 0;
    // Enlisted before the first task executes, so a task that ends its flow at once finds it
    // registered and EndFlow can tell main from free.
    Enlist(list, asFreeFlow);
    // Decided by the list's own TargetItem, not by the targetItem given to Run. A list whose Item
    // has Tipo "D" uses the entry task even for a target in the inventory.
    const bool useFirst =
        !list.TargetItem || !list.TargetItem->InInventory || (list.Item && list.Item->Tipo == "D");
    if (!useFirst) {
        if (list.FirstInvTask) list.FirstInvTask->Execute();
        return true;
    }
    if (!list.FirstTask) {
        // A free flow without an entry task is aborted too: it would
        // otherwise sit in the free flows until the idle rule ends it.
        AbortFlows(&list);
        return false;
    }
    list.FirstTask->Execute();
    return true;
}

void StartAtTask(Friend& list, const std::string& startTaskName, bool asFreeFlow) {
    if (Task* start = list.FindTask(startTaskName)) start->Execute();
    Enlist(list, asFreeFlow);
    list.FreeFlow = asFreeFlow;
}

}  // namespace

// The checks go from cheap refusals to the item restriction, and nothing in the list changes until
// they pass. The release point is recorded before the restriction check, so a refused list updates
// it too.
void Run(Friend* list, const std::string* startTaskName, Item* targetItem, bool asFreeFlow) {
    if (!list) return;
    if (!asFreeFlow && Engine.curFlowFriend) return;
    KeepReleasePoint(targetItem);
    if (!PassesItemRestriction(*list)) return;
    // Drops the waiting request for this same list; otherwise LaunchPendingFriend would start it a
    // second time when this flow ends.
    if (Engine.FriendToLunch && Engine.FriendToLunch->Name == list->Name) Engine.FriendToLunch = nullptr;

    PrepareFlow(*list, targetItem, asFreeFlow);
    if (!startTaskName) {
        if (!StartAtEntry(*list, asFreeFlow)) return;
    } else {
        StartAtTask(*list, *startTaskName, asFreeFlow);
    }

    // A main flow that its first task has already ended leaves the pointer
    // over the bar as after a release.
    if (!asFreeFlow && !Engine.curFlowFriend) Inventario.ProcessRollOut();
    list->conFinalizado = 0;
    // NewVersion is the frame counter that the frame loop raises while the game is playing, so
    // this is the frame of the start.
    list->StartFrame = Engine.NewVersion;
}

void LaunchPendingFriend() {
    if (!Engine.FriendToLunch || Engine.curFramesDelay < Engine.TotalFramesDelay) return;
    // Reset before Run. If Run refuses, for example because a main flow is active, FriendToLunch
    // stays set and the whole delay is counted again from 0.
    Engine.curFramesDelay = 0;
    Run(Engine.FriendToLunch);
}

void EndFlow(Friend* list, bool abort) {
    if (!list) list = Engine.curFlowFriend;
    if (!list) return;
    if (abort) {
        // AbortFlows comes back here with abort false, so the two do not call each other
        // endlessly.
        AbortFlows(list);
        return;
    }
    // Settled now because curFlowFriend is cleared further down, and the trace, the pop-up and the
    // removal all depend on it.
    const bool mainFlow = list == Engine.curFlowFriend;
    TraceCode(mainFlow ? "FF;" : "FX;", list->Index);
    // With its drawing after each grid change switched off, the test view
    // draws the map once a main flow is over.
    if (mainFlow && Host().TestModeActive() && Host().NoTerrainMap()) DrawTerrainMap();

    // The flow's text closes as its timer would close it, so that neither the
    // slot's source nor its count outlives the flow.
    if (mainFlow) {
        if (Engine.PanelTask && SameName(Engine.PanelTask, list)) ClosePopUp("PANEL");
    } else if (Engine.PanelTaskFreeFlow && SameName(Engine.PanelTaskFreeFlow, list)) {
        ClosePopUp("PANEL", true);
    }
    Inventario.ItemRolled = nullptr;
    list->LastWalkTask = false;
    if (BlocksInput(list)) SetInputBlocks(false);
    list->State = 0;
    list->conFinalizado = 2;
    if (!mainFlow) {
        RemoveFreeFlow(list);
    } else {
        // This order matters. Run refuses a main flow while curFlowFriend is set, and the pointer
        // has to be freed before the pending list starts, or the block that list takes would be
        // lifted again.
        Engine.curFlowFriend = nullptr;
        UnblockMouse();
        LaunchPendingFriend();
    }
    if (!Host().Velmora()) Screens().UpdateHoverCaption();
}

void EndAllFlows() {
    // Works on a copy, as ending a flow shrinks FreeFlows and may put a pending list into
    // curFlowFriend. A list started that way is not in the copy and is not ended here.
    std::vector<Friend*> flows;
    if (Engine.curFlowFriend) flows.push_back(Engine.curFlowFriend);
    for (int k = 1; k <= Engine.nFreeFlows; ++k) flows.push_back(Engine.FreeFlows[k]);
    for (Friend* f : flows) {
        f->FinishStartedTasks();
        // A task finished above may already have ended its own flow.
        if (f->State != 0 || f == Engine.curFlowFriend || IsFreeFlowRunning(f)) EndFlow(f);
    }
}

void AbortFlows(Friend* list, bool keepWalks) {
    if (Task* t = Engine.SceneChangeTask; Belongs(t, list)) {
        t->FinishTask();
        Engine.SceneChangeTask = nullptr;
        // Jumps to the end of the change: the scene being left is saved and hidden, the current
        // one shown at full opacity. When both are the same scene, hiding it would blank the view.
        if (Scene* prev = Engine.PrevScene; prev && prev != Engine.curScene && prev->Movie) {
            SaveViewState(*prev);
            prev->Movie->setVisible(false);
        }
        if (Engine.curScene && Engine.curScene->Movie) {
            Engine.curScene->Movie->setVisible(true);
            Engine.curScene->Movie->setAlpha(1);
        }
        // A fade through black cut short would otherwise leave the screen black.
        HideRootChild("mcBlackFade");
    }
    if (Task* t = Engine.ScreenTask; Belongs(t, list)) t->FinishTask();
    if (Task* t = Engine.PanelTask; Belongs(t, list)) {
        t->FinishTask();
        // With the slot empty, the EndFlow further down does not close the pop-up again.
        Engine.PanelTask = nullptr;
        ClosePopUp("PANEL");
    }
    if (Task* t = Engine.PanelTaskFreeFlow; Belongs(t, list)) {
        t->FinishTask();
        Engine.PanelTaskFreeFlow = nullptr;
        ClosePopUp("PANEL", true);
    }
    if (Task* t = Engine.DialogTask; Belongs(t, list) && Engine.DialogAdmin) Engine.DialogAdmin->StopVoice();
    // Passes false for endFlows because the flows are ended below, after the menu tasks have been
    // finished.
    if (!keepWalks && AnyCharacterWalking()) StopAllWalking(false, list);
    if (Task* t = Engine.MenuSceneTask; Belongs(t, list)) t->FinishTask();
    if (Task* t = Engine.MenuInvTask; Belongs(t, list)) t->FinishTask();
    if (list) {
        list->FinishStartedTasks();
        // Finishing the tasks may have ended the flow already. Ending it twice could lift the
        // input blocks of a pending list that has started since.
        if (list->State != 0 || list == Engine.curFlowFriend || IsFreeFlowRunning(list)) EndFlow(list);
    } else {
        EndAllFlows();
    }
}

void StopAllWalking(bool endFlows, Friend* list) {
    for (int k = 1; k <= Engine.nMovieCharacters; ++k) {
        MovieCharacter* c = Engine.MovieCharacters[k].get();
        if (!c || !c->WalkTask) continue;
        if (list && !SameName(c->WalkTask, list)) continue;
        // The character stops where it stands; its walk task is done.
        c->StopAllWalking();
    }
    // endFlows has an effect only without a list, so a plain StopAllWalking() also ends every
    // running flow.
    if (endFlows && !list) EndAllFlows();
}

bool AnyCharacterWalking(bool tapOnly) {
    for (int k = 1; k <= Engine.nMovieCharacters; ++k) {
        MovieCharacter* c = Engine.MovieCharacters[k].get();
        if (!c || !c->swWalking) continue;
        // Counts only characters whose walk task has the action "MOUSE"; one walking without a
        // task is passed over.
        if (tapOnly && !(c->WalkTask && c->WalkTask->Action == "MOUSE")) continue;
        return true;
    }
    return false;
}

void FinishPendingAdTasks() {
    // Copied first, since finishing a task can end its flow and change FreeFlows during the loop.
    std::vector<Friend*> flows;
    if (Engine.curFlowFriend) flows.push_back(Engine.curFlowFriend);
    for (int k = 1; k <= Engine.nFreeFlows; ++k) flows.push_back(Engine.FreeFlows[k]);
    for (Friend* f : flows) {
        for (Task* t : f->Tasks) {
            if (t->StartFrame > 0 && t->State != Task::StateDone &&
                (t->Kind == TaskKind::RequestAd || t->Kind == TaskKind::ShowAd)) {
                t->FinishTask();
            }
        }
    }
}

void OnInventoryMenuOption(rt::Clip& option) {
    rt::Clip* menu = option.parent();
    Task* task = menu ? menu->ref<Task>("Task") : nullptr;
    if (!task) return;
    const int index = static_cast<int>(option.get("OptionIndex").asNumber(0));
    // Options count from 1: with a MenuOptions size of 4, indices 1 to 3 are valid. A clip without
    // OptionIndex gives 0 and so no entry, and the task is just finished.
    const TaskMessage* entry = index >= 1 && index < static_cast<int>(task->MenuOptions.size())
                                   ? task->MenuOptions[index].get()
                                   : nullptr;
    if (entry && entry->Value == "DRAG_ACTION") {
        Inventario.ClearSelection();
        if (Friend* list = task->ParentFriend) Inventario.StartBoxDrag(list->DragMovie, true);
    } else if (entry) {
        task->LaunchTask(entry->Value);
    }
    task->FinishTask();
}

void HideInventoryMenu() {
    HideRootChild("mcMenuInv");
}

void CancelInventoryMenu() {
    rt::Clip* menu = RootChild("mcMenuInv");
    // HideInventoryMenu leaves the Task reference on the clip, so a hidden menu may still carry
    // the task of its last use; only a visible one is finished.
    if (!menu || !menu->visible()) return;
    if (Task* t = menu->ref<Task>("Task")) t->FinishTask();
}
void HideSceneMenu() {
    HideRootChild("mcMenuScene");
}

void HideDialogOptions() {
    rt::Clip* w = Engine.DialogWindowClip;
    if (!w) return;
    for (const char* n : {"mcOption1", "mcOption2", "mcOption3"}) {
        if (auto c = w->childByName(n)) c->setVisible(false);
    }
}

void HideAutoHideScreen() {
    rt::Clip* screen = Engine.curMovieScreen;
    if (!screen) return;
    Task* t = screen->ref<Task>("Task");
    // A screen without AutoHideScreen stays up together with mcFondo. The task is only read here,
    // not finished.
    if (!t || !t->Panel().AutoHideScreen) return;
    screen->setVisible(false);
    HideRootChild("mcFondo");
}
