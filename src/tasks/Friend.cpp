/*
 * Builds and links an event list. AddTask creates each task while the scene script runs, hands it
 * to the registry and records it in the list; ResolveTaskLinks must run after the last AddTask,
 * since a task may wait on one added later. It turns names into pointers, fills in walk defaults
 * and prepares watchers. Content errors found in AddTask are only recorded, so the script can go
 * on, while those found during linking stop the engine at once.
 */
#include "tasks/Friend.h"

#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/Flags.h"
#include "engine/HaltEngine.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "world/Item.h"
#include "world/Scene.h"

Friend::Friend(const std::string& name, const std::optional<std::string>& text1,
               const std::optional<std::string>& text2)
    : Name(name) {
    // An empty text is what an unset list reads.
    if (!text1.value_or("").empty()) Messages[1] = *text1;
    if (!text2.value_or("").empty()) Messages2[1] = *text2;
}

namespace {
std::string EntryOf(const std::vector<std::string>& messages, int count) {
    const int lang = Engine.LanguageIndex;
    // With language 3 and a count of 2 the index falls back to 1; it also falls back when the list
    // itself is too short, and a list without entry 1 gives an empty text.
    int n = (lang >= 1 && count >= lang) ? lang : 1;
    if (n >= static_cast<int>(messages.size())) n = 1;
    return n < static_cast<int>(messages.size()) ? messages[n] : std::string();
}

std::string Describe(const Friend& list, const Task& task) {
    return "task " + task.ID + " of event list " + list.Name + " of item " +
           (list.Item ? list.Item->ID : std::string("(none)"));
}

// A content error found while a scene script runs: the load halts once the
// script is done, naming the first one.
void ReportContentError(const std::string& what) {
    // Only the first text is kept; later errors still reach the trace.
    if (!Engine.ContentErrorFound) Engine.ContentErrorText = what;
    Engine.ContentErrorFound = true;
    TraceLog(what);
}

std::string SceneOf(const Friend& list) {
    const Scene* scene = list.Item && list.Item->Scene ? list.Item->Scene : Engine.curScene;
    return scene ? scene->Name : std::string("(none)");
}
}  // namespace

std::string Friend::Message() const {
    return EntryOf(Messages, nMessages);
}
std::string Friend::Message2() const {
    // Both texts share nMessages; Messages2 has no count of its own.
    return EntryOf(Messages2, nMessages);
}

Task* Friend::AddTask(const std::string& name, const std::string& category, const std::string& action,
                      const TaskValue& value, const std::string& predecessor) {
    // Rewriting comes first, so the task's Kind, the checks below and HasTask work on the
    // rewritten names, not the script's.
    const TaskCategory written = RewriteTaskCategory(category, action);
    auto task = std::make_shared<Task>(name, written.Category, written.Action, value, this, predecessor);
    // The list holds a plain pointer; the shared pointer goes to RegisterTask.
    Tasks.push_back(task.get());
    ++nTasks;
    RegisterTask(task, this);

    if (!KindRow(task->Kind).start) {
        ReportContentError((task->Kind == TaskKind::Unknown
                                ? "unknown task category \"" + task->Category + "\""
                                : "task category " + task->Category + " is not built yet") +
                           " in " + Describe(*this, *task) + " of scene " + SceneOf(*this));
    }

    if (task->Kind == TaskKind::Sound) {
        Engine.SoundTasks.push_back(task.get());
        ++Engine.nSoundTasks;
    }

    if (predecessor == "START" || predecessor == "START_INV") {
        // A reference to the matching field, so that one test serves both entry points.
        Task*& entry = predecessor == "START" ? FirstTask : FirstInvTask;
        if (!entry) {
            entry = task.get();
        } else {
            ReportContentError("second " + predecessor + " task: " + Describe(*this, *task));
        }
    }

    if (task->Kind == TaskKind::CheckEvent) {
        task->Waiting = false;
        if (task->Action == "TIMER") task->TimerState = "S";
        // Without a current scene the watcher is still built but joins no scene list.
        if (Scene* scene = Engine.curScene) {
            scene->SceneTasks.push_back(task.get());
            ++scene->nSceneTasks;
            task->Watch().WatchScene = scene;
        }
        // With several watchers in the list, the last one added is kept here.
        EventTask = task.get();
    }
    return task.get();
}

Task* Friend::FindTask(const std::string& name) const {
    for (Task* task : Tasks) {
        // With duplicate names the first task added wins.
        if (task->ID == name) return task;
    }
    return nullptr;
}

bool Friend::HasTask(TaskKind kind, const std::optional<std::string>& action) const {
    for (const Task* task : Tasks) {
        if (task->Kind == kind && (!action || task->Action == *action)) return true;
    }
    return false;
}

namespace {

bool Branches(const Task& task) {
    return task.Kind == TaskKind::Conditional || task.Kind == TaskKind::MenuScene ||
           task.Kind == TaskKind::MenuInventory;
}

// The tasks a task waits on, by name. Waiting on a branching task is a
// content error that stops the engine: false.
bool LinkAfterTasks(Friend& list, Task& task) {
    // AfterTasks keeps the positions of AfterNames; an empty or unknown name leaves a null at its
    // index.
    task.AfterTasks.assign(task.AfterNames.size(), nullptr);
    for (size_t k = 0; k < task.AfterNames.size(); ++k) {
        const std::string& after = task.AfterNames[k];
        Task* found = after.empty() ? nullptr : list.FindTask(after);
        if (found && Branches(*found)) {
            StopEngine(Describe(list, task) + " waits on " + found->Category + " task " + found->ID);
            return false;
        }
        task.AfterTasks[k] = found;
    }
    task.AfterAnyTasks.assign(task.AfterAnyNames.size(), nullptr);
    for (size_t k = 0; k < task.AfterAnyNames.size(); ++k) {
        // There is no branching check here; only AfterNames rejects such tasks.
        const std::string& after = task.AfterAnyNames[k];
        task.AfterAnyTasks[k] = after.empty() ? nullptr : list.FindTask(after);
    }
    return true;
}

// A walk takes the scene's walk settings where it gives none.
void SetWalkDefaults(Task& task, const Scene* scene) {
    // Without a scene the default is true here and false for FreeTargetPointIfBlocked.
    if (!task.ReleaseNearBases) task.ReleaseNearBases = scene ? scene->ReleaseNearBases : true;
    if (!task.FreeTargetPointIfBlocked)
        task.FreeTargetPointIfBlocked = scene ? scene->FreeTargetPointIfBlocked : false;
}

// A watcher: its item, its flag, its skip lists, its timer clip and, for
// HIT_CHAR, the clip it watches, shown in test builds. False when that clip
// is missing (the engine stopped).
bool PrepareWatcher(const Friend& list, Task& task, const Scene* scene) {
    // CURRENT_DELAY, like a missing name, stands for the item that owns the list.
    if (list.Item && (!task.ItemName || task.ItemName->empty() || *task.ItemName == "CURRENT_DELAY")) {
        task.ItemName = list.Item->ID;
    }
    if (task.Watch().AutoStart) AddAction(task.Watch().EnableFlag);
    if (!task.Watch().SkipDelayList) task.SetSkipDuringDelays(task.Watch().SkipDuringDelays);
    if (!task.Watch().SkipItemList) task.SetSkipDuringItems(task.Watch().SkipDuringItems);
    if (task.Watch().mcTimer) task.Watch().mcTimer->setRef<Task>("Task", &task);
    if (task.Action != "HIT_CHAR") return true;
    rt::Clip* hit = scene ? scene->FindMovie(task.Watch().HitMovieName) : nullptr;
    if (!hit) {
        StopEngine(Describe(list, task) + ": clip " + task.Watch().HitMovieName + " is missing from scene " +
                   (scene ? scene->Name : "(none)"));
        return false;
    }
    // The scene is not null from here on, since the clip was found through it. Outside test builds
    // and without HideHitCharClips, the clip's visibility is left alone.
    if (Host().TestBuild()) {
        hit->setVisible(true);
    } else if (scene->HideHitCharClips) {
        hit->setVisible(false);
    }
    return true;
}

}  // namespace

int Friend::ResolveTaskLinks() {
    // The scene comes from the item, not from Engine.curScene; a list without an item has none.
    const Scene* scene = Item ? Item->Scene : nullptr;
    for (Task* task : Tasks) {
        // The first failure ends the loop, so later tasks stay unlinked.
        if (!LinkAfterTasks(*this, *task)) return -2;
        if (task->Kind == TaskKind::Walk) SetWalkDefaults(*task, scene);
        if (task->Kind == TaskKind::CheckEvent && !PrepareWatcher(*this, *task, scene)) return -2;
    }
    return 0;
}

void Friend::StopFlowClips(bool stop) {
    for (Task* task : Tasks) {
        if (task->State == Task::StateIdle || task->State == Task::StateDone) continue;
        rt::Clip* clip = task->AniMovieTarget;
        if (!clip) continue;
        if (task->Action != "GOTOANDPLAY" && task->Action != "GOTOANDPLAYMC" && task->Action != "PLAY") {
            continue;
        }
        // IsPlaying is tested for resuming too, so a clip not flagged as playing is not started by
        // the resume.
        if (!clip->get("IsPlaying").asBool()) continue;
        if (stop) {
            clip->stop();
        } else {
            clip->play();
        }
    }
}
