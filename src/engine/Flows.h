#pragma once
// Starting and ending flows: the one main flow (curFlowFriend), which blocks
// the pointer while it runs, and the free flows beside it.

#include <string>

namespace rt {
class Clip;
}
class Friend;
class Item;
class Task;

// Starts an event list as the main flow or, with asFreeFlow, as a free flow.
// A main-flow start while one runs is refused. startTaskName begins at that
// task instead of the entry task; targetItem only decides whether the pointer
// position is recorded.
void Run(Friend* list, const std::string* startTaskName = nullptr, Item* targetItem = nullptr,
         bool asFreeFlow = false);
inline void Run(Friend* list, const std::string& startTaskName, Item* targetItem = nullptr,
                bool asFreeFlow = false) {
    Run(list, &startTaskName, targetItem, asFreeFlow);
}

// Runs the waiting event list once its delay has passed.
void LaunchPendingFriend();

void AddFreeFlow(Friend* list);
bool IsFreeFlowRunning(const Friend* list);
// Removes every free flow of the same name, closing the gaps.
void RemoveFreeFlow(const Friend* list);

// The allowed names of an item restriction (upper case; "%" ends a prefix).
void ListName(const std::string& name);
bool IsNameListed(const std::string& name);
void UnlistName(const std::string& name);
bool MatchesListedName(const std::string& name);

// Ends one flow (the main flow when none is given). With abort, what runs for
// the flow is finished first.
void EndFlow(Friend* list = nullptr, bool abort = false);
inline void EndMainFlow() {
    EndFlow(nullptr, false);
}
// Finishes the started tasks of every running flow and ends them all.
void EndAllFlows();
// Finishes the running scene change, screen, panels, dialog, walks and menus
// of one flow (all when none) and ends the flow (all flows when none).
void AbortFlows(Friend* list = nullptr, bool keepWalks = false);

void StopAllWalking(bool endFlows = true, Friend* list = nullptr);
bool AnyCharacterWalking(bool tapOnly = false);
void FinishPendingAdTasks();

// An option of the inventory menu was chosen: "DRAG_ACTION" selects the
// menu's item for a use, any other value launches the menu list's task of
// that name; the menu's task finishes either way.
void OnInventoryMenuOption(rt::Clip& option);

// Closing what a finished task showed.
void HideInventoryMenu();
// Finishes the task of the inventory menu when the menu is on show.
void CancelInventoryMenu();
void HideSceneMenu();
void HideDialogOptions();
void HideAutoHideScreen();

// Blocks and frees the pointer.
void BlockMouse();
void UnblockMouse();
// Blocks all pointer input (the pointer block and the four input blocks);
// EnableMouse lifts them.
void DisableMouse();
void EnableMouse();
