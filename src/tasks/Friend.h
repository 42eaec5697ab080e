#pragma once
// An event list: the ordered tasks that run when something happens to an
// item (a tap, a scene start, a delay, an inventory drop). AddTask is the
// task language's entry point.

#include <optional>
#include <string>
#include <vector>

#include "runtime/ClipRef.h"

#include "engine/Engine.h"
#include "tasks/Task.h"

// Where an inventory item may be dropped, and the list the drop starts.
class EventBinding {
  public:
    EventBinding(::Item* target, ::Item* drag, Friend* boundFriend)
        : TargetItem(target), DragItem(drag), BoundFriend(boundFriend) {}

    ::Item* TargetItem = nullptr;
    ::Item* DragItem = nullptr;
    Friend* BoundFriend = nullptr;
    bool IsDefaultFriend = false;
};

class Friend {
  public:
    // Stores the name and the two texts as the base-language entries.
    Friend(const std::string& name, const std::optional<std::string>& text1 = {},
           const std::optional<std::string>& text2 = {});

    std::string Name;
    int Index = 0;
    ::Item* Item = nullptr;
    int nTasks = 0;
    std::vector<Task*> Tasks;  // 0-based, in the order added; owned by the registry
    Task* FirstTask = nullptr;
    Task* FirstInvTask = nullptr;
    Task* EventTask = nullptr;
    int State = 0;  // 0 idle, 1 running
    bool FreeFlow = false;
    std::optional<int> StartFrame;
    int PassedFrames = 0;
    int FinishedTasks = 0;
    int conFinalizado = 2;
    bool LastWalkTask = false;
    ::Item* TargetItem = nullptr;
    ::Item* DragItem = nullptr;
    CompactClipRef DragMovie;
    std::optional<bool> BlockInputWhileRunning;
    bool FriendEnabled = true;
    bool InventoryTrigger = true;
    bool NoFriendHandle = false;
    bool IsDefaultFriend = false;
    int nMessages = 1;
    CompactList<std::string, 2> Messages;   // [1] base language
    CompactList<std::string, 2> Messages2;  // [1] base language

    // The current language's entry, else the base one.
    std::string Message() const;
    std::string Message2() const;

    // Rewrites the category aliases, builds and registers the task, records
    // the entry tasks and hooks watchers into the scene being built. A second
    // "START" (or "START_INV") keeps the first, and a category without a
    // handler is kept as written; both raise ContentErrorFound, on which the
    // load halts after the scene script.
    Task* AddTask(const std::string& name, const std::string& category, const std::string& action,
                  const TaskValue& value, const std::string& predecessor);
    // -2 when a task waits on a CONDITIONAL, MENUSCENE or MENU_INVENTORY task,
    // or a HIT_CHAR watcher's clip is missing (the engine is halted then).
    int ResolveTaskLinks();
    Task* FindTask(const std::string& name) const;
    // True when a task of the kind (and of the action, when given) is in the
    // list.
    bool HasTask(TaskKind kind, const std::optional<std::string>& action = {}) const;
    bool HasTask(const std::string& category, const std::optional<std::string>& action = {}) const {
        return HasTask(KindOfCategory(category), action);
    }

    // Defined with the task execution cycle.
    void FinishStartedTasks();
    void StopFlowClips(bool stop);
};
