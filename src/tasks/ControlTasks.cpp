/*
 * Handlers for the control tasks: each one takes a Task, acts on the engine state, an item or an
 * event list, and closes the task with FinishTask. The shared state is Engine, which holds the
 * current scene, the current flow, the delay counters and the pending list. A started event list
 * gets its target and dragged items from the list that owns the task. Waiting for an action is
 * split in two: the Exec handler leaves the task open in the per-frame state, and the Process
 * handler closes it.
 */
#include "tasks/ControlTasks.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/Flags.h"
#include "engine/Flows.h"
#include "engine/HaltEngine.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "tasks/Friend.h"
#include "tasks/PathEval.h"
#include "tasks/Task.h"
#include "tasks/TaskExecution.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/TerrainUpload.h"

namespace {

std::string ValueText(const TaskValue& v) {
    return TaskValueText(v);
}

// The item name goes through ResolveText first, so it may depend on the task. Null when the task
// names no item.
Item* ObjectOf(Task& t) {
    if (!t.ItemName) return nullptr;
    return FindItem(ResolveText(*t.ItemName, &t), &t);
}

// Lets the started list work on the same items as the list that owns the task. Without a list or
// an owner nothing is copied.
void TakeOverTargets(Friend* to, const Task& from) {
    if (!to || !from.ParentFriend) return;
    to->TargetItem = from.ParentFriend->TargetItem;
    to->DragItem = from.ParentFriend->DragItem;
}

void SwapDepths(Task& t, bool onlyWhenBelow) {
    Scene* cur = Engine.curScene;
    if (!cur || !cur->Movie) return;
    rt::ClipPtr front = cur->Movie->childByName(t.Call().FrontClipName);
    rt::ClipPtr back = cur->Movie->childByName(t.Call().BackClipName);
    if (!front || !back) return;
    // A higher child index is in front. With front at 5 and back at 2 the ordered form changes
    // nothing; with 2 and 5 it swaps them. The plain form swaps in both cases, so running it twice
    // restores the first order.
    if (onlyWhenBelow && cur->Movie->getChildIndex(front) > cur->Movie->getChildIndex(back)) return;
    cur->Movie->swapChildren(front, back);
}

}  // namespace

void ExecDummy(Task& t) {
    t.FinishTask();
}

void ExecAction(Task& t) {
    const TaskValue& named = std::as_const(t).Seldom().ActionName;
    // A set ActionName wins over the task's val.
    const std::string list = ResolveText(ValueText(IsUnset(named) ? t.val : named), &t);
    if (t.Action == "ADD") {
        AddActions(list);
    } else if (t.Action == "DROP") {
        RemoveActions(list);
    }
    t.FinishTask();
}

void ExecFunction(Task& t) {
    const std::string& a = t.Action;
    if (a == "CUSTOM") {
        PathTarget target;
        if (t.Call().FunctionName) {
            const std::string& path = *t.Call().FunctionName;
            // The path is tried from the root, then in the scene of the item that owns the list,
            // then in the target item's scene. The first operation found stops the search.
            target = PathEval::eval(Host().Root(), path);
            Friend* list = t.ParentFriend;
            if (!target.IsOperation() && list && list->Item && list->Item->Scene &&
                list->Item->Scene->Movie) {
                target = PathEval::eval(list->Item->Scene->Movie, path);
            }
            if (!target.IsOperation() && list && list->TargetItem && list->TargetItem->Scene &&
                list->TargetItem->Scene->Movie) {
                target = PathEval::eval(list->TargetItem->Scene->Movie, path);
            }
        }
        target.Call();
    } else if (a == "SHOWSKIP" || a == "HIDESKIP") {
        const bool show = a == "SHOWSKIP";
        // The text clip may be absent, but the flags are set anyway. The score timer and the
        // version text go the opposite way to the skip text.
        if (Engine.SkipIntroText) Engine.SkipIntroText->setVisible(show);
        Engine.SkipIntroVisible = show;
        Engine.ProcessScoreTimer = !show;
        if (rt::Clip* v = RootChild("txtVersion")) v->setVisible(!show);
    } else if (a == "SWAPDEPTHS") {
        // Returns before FinishTask, so this branch leaves the task unfinished.
        HaltEngine("FUNCTION SWAPDEPTHS in task " + t.ID + " (the action is written SWAP_DEPTHS)");
        return;
    } else if (a == "SWAP_DEPTHS") {
        SwapDepths(t, false);
    } else if (a == "ORDER_DEPTHS") {
        SwapDepths(t, true);
    } else if (a == "SHOWMAP") {
        DrawTerrainMap(true);
    }
    // "STOPALLSOUNDS" stops the sound; that part is not in this build yet.
    t.FinishTask();
}

void ExecFreeze(Task& t) {
    Item* obj = nullptr;
    // The task's own character name wins over the scene's current character. If neither gives an
    // item, the task just finishes.
    if (!t.CharacterName.empty()) {
        obj = FindItem(t.CharacterName, &t);
    } else if (Engine.curScene && Engine.curScene->CurCharacter) {
        obj = FindItem(*Engine.curScene->CurCharacter, &t);
    }
    if (obj) {
        if (t.Action == "START") obj->Frozen = true;
        if (t.Action == "END") obj->Frozen = false;
    }
    t.FinishTask();
}

void ExecItemRestriction(Task& t) {
    if (t.Action == "START") {
        // Stores the task itself, not a copy, so it must stay alive until END or another START
        // replaces the pointer.
        Engine.TaskItemRestriction = &t;
    } else if (t.Action == "END") {
        Engine.TaskItemRestriction = nullptr;
    } else if (t.Action == "ADD") {
        ListName(ValueText(t.val));
    } else if (t.Action == "DROP") {
        UnlistName(ValueText(t.val));
    }
    t.FinishTask();
}

void ExecModifySelfFriend(Task& t) {
    Friend* own = t.ParentFriend;
    Item* target = own ? own->TargetItem : nullptr;
    const MovieOptions& options = std::as_const(t).Movie();
    const std::string name = ValueText(IsUnset(options.FriendName) ? t.val : options.FriendName.get());
    if (target && t.Action == "ROLLMSG") {
        if (Friend* list = target->FindFriend(name)) {
            const std::string text = ValueText(options.SecondValue);
            // The text that Message() shows now is the one replaced.
            const size_t lang = Engine.LanguageIndex > 0 ? static_cast<size_t>(Engine.LanguageIndex) : 1;
            // Makes sure slot 1, the fallback, exists. With language 3 and four messages, slot 3
            // is replaced if it has text; if it is empty, slot 1 is.
            if (list->Messages.size() < 2) list->Messages.resize(2);
            if (lang < list->Messages.size() && !list->Messages[lang].empty()) {
                list->Messages[lang] = text;
            } else {
                list->Messages[1] = text;
            }
        }
    }
    t.FinishTask();
}

void ExecLuncher(Task& t) {
    // Finished first, so the tasks that follow start when this one is already closed.
    t.FinishTask();
    Friend* list = t.ParentFriend;
    if (!list) return;
    // The list is fixed while its tasks run; a copy guards against a handler
    // that starts the list again.
    const std::vector<Task*> tasks = list->Tasks;
    for (Task* other : tasks) {
        // One flag covers both name lists, so a task that names this one in both is launched once.
        bool follows = false;
        for (const auto& n : other->AfterNames) follows = follows || n == t.ID;
        for (const auto& n : other->AfterAnyNames) follows = follows || n == t.ID;
        if (follows) t.LaunchTask(other->ID);
        // A launched task may end the game; the remaining ones must then not start.
        if (Engine.GameOver) return;
    }
}

void ExecDelay(Task& t) {
    if (t.Kind == TaskKind::CheckEvent) Engine.LastCheckEventDelayFrame = Engine.NewVersion;
    Item* obj = ObjectOf(t);
    Friend* list = obj && t.FriendToLunch ? obj->FindFriend(ResolveText(*t.FriendToLunch, &t)) : nullptr;
    if (obj && list) {
        // A free flow runs at once. Otherwise the list is only left in Engine.FriendToLunch, and
        // it takes over the targets only when the current flow has a target item.
        if (!t.Watch().LaunchAsFreeFlow) {
            Engine.FriendToLunch = list;
            if (Engine.curFlowFriend && Engine.curFlowFriend->TargetItem) TakeOverTargets(list, t);
        } else {
            TakeOverTargets(list, t);
            Run(list, nullptr, nullptr, true);
        }
    }
    // Set even when no list was found, and after Run, so these values replace any the started list
    // left here.
    Engine.curFramesDelay = 0;
    Engine.TotalFramesDelay = t.DelayFrames;
    t.FinishTask();
}

void ExecFreeFlow(Task& t) {
    // Item and list names are used as written here, without ResolveText.
    Item* obj = t.ItemName ? FindItem(*t.ItemName, &t) : nullptr;
    if (!obj) {
        t.FinishTask();
        HaltEngine("FREE_FLOW task " + t.ID + ": no item " + t.ItemName.value_or(""));
        return;
    }
    Friend* list = t.FriendToLunch ? obj->FindFriend(*t.FriendToLunch) : nullptr;
    if (!list) {
        t.FinishTask();
        HaltEngine("FREE_FLOW task " + t.ID + ": item " + obj->ID + " has no event list " +
                   t.FriendToLunch.value_or(""));
        return;
    }
    if (t.Action == "START") {
        TakeOverTargets(list, t);
        Run(list, nullptr, nullptr, true);
    } else if (t.Action == "END") {
        // END on a list that is not running has no effect.
        if (IsFreeFlowRunning(list)) EndFlow(list, true);
    }
    t.FinishTask();
}

void ExecFinishMainFlow(Task& t) {
    t.FinishTask();
    if (Engine.curFlowFriend) {
        AbortFlows(Engine.curFlowFriend);
    } else {
        Inventario.ClearSelection();
    }
}

void ExecWaitForAction(Task& t) {
    // Reset on each start, so a repeated task waits its full time again.
    t.CurWaitForActionFrames = 0;
    t.State = Task::StatePerFrame;
}

void ProcessWaitForAction(Task& t) {
    if (HasAction(ResolveText(ValueText(t.val), &t))) {
        t.FinishTask();
        return;
    }
    // A limit of zero or less waits without end. With a limit of 2, two calls raise the counter to
    // 2 and the third finishes the task.
    if (t.MaxWaitForActionFrames > 0) {
        if (t.CurWaitForActionFrames >= t.MaxWaitForActionFrames) {
            t.FinishTask();
        } else {
            ++t.CurWaitForActionFrames;
        }
    }
}

void ExecDisableEvents(Task& t) {
    if (Item* obj = t.ItemName ? FindItem(*t.ItemName, &t) : nullptr) {
        obj->RemoveMouseEvents();
        obj->MouseClickBlocked = true;
    }
    t.FinishTask();
}

void ExecEnableEvents(Task& t) {
    Item* obj = t.ItemName ? FindItem(*t.ItemName, &t) : nullptr;
    if (obj) {
        obj->AddMouseEvents();
        obj->MouseClickBlocked = false;
    }
    t.FinishTask();
    // The task is already finished when the engine halts. Other builds go on without the item.
    if (!obj && Host().TestBuild())
        HaltEngine("ENABLE_EVENTS task " + t.ID + ": no item " + t.ItemName.value_or(""));
}
