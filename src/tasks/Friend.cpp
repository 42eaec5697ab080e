#include "tasks/Friend.h"

#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/Flags.h"
#include "engine/HaltEngine.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "world/Item.h"
#include "world/Scene.h"

TaskCategory RewriteTaskCategory(const std::string& category, const std::string& action) {
    TaskCategory t{category, action};
    if (t.Category == "INV") {
        t.Category = "INVENTORY";
        if (t.Action == "SLOTS_VISIBLE") t.Action = "VISIBLE";
    }
    if (t.Category == "MENUINV") t.Category = "MENU_INVENTORY";
    if (t.Category == "MOVIE_ITEM") t.Category = "ITEM";
    if (t.Category == "CHANGE_SCENE_SOUND") t = {"SCENE", "CHANGE_MUSIC"};
    if (t.Category == "SCENE" && t.Action.empty()) t.Action = "CHANGE";
    if (t.Category == "TALK" && t.Action == "DIALOG") t = {"DIALOG", ""};
    if (t.Category == "RESUME_SCENE_SOUND" && t.Action.empty()) t = {"SCENE", "RESUME_MUSIC"};
    if (t.Category == "CHAR_DIRECTION" && t.Action.empty()) t.Category = "POSITION";
    if (t.Category == "ITEM_PROPERTY") t.Category = "ITEM";
    if (t.Category == "CHANGE_SCENE") t.Category = "FINISH_GAME";
    return t;
}

Friend::Friend(const std::string& name, const std::optional<std::string>& text1,
               const std::optional<std::string>& text2)
    : Name(name), Messages{"", text1.value_or("")}, Messages2{"", text2.value_or("")} {}

namespace {
std::string EntryOf(const std::vector<std::string>& messages, int count) {
    const int lang = Engine.LanguageIndex;
    int n = (lang >= 1 && count >= lang) ? lang : 1;
    if (n >= static_cast<int>(messages.size())) n = 1;
    return n < static_cast<int>(messages.size()) ? messages[n] : std::string();
}

std::string Describe(const Friend& list, const Task& task) {
    return "task " + task.ID + " of event list " + list.Name + " of item " +
           (list.Item ? list.Item->ID : std::string("(none)"));
}
}  // namespace

std::string Friend::Message() const {
    return EntryOf(Messages, nMessages);
}
std::string Friend::Message2() const {
    return EntryOf(Messages2, nMessages);
}

Task* Friend::AddTask(const std::string& name, const std::string& category, const std::string& action,
                      const TaskValue& value, const std::string& predecessor) {
    const TaskCategory kind = RewriteTaskCategory(category, action);
    auto task = std::make_shared<Task>(name, kind.Category, kind.Action, value, this, predecessor);
    Tasks.push_back(task.get());
    ++nTasks;
    RegisterTask(task, this);

    if (task->Category == "SOUND") {
        Engine.SoundTasks.push_back(task.get());
        ++Engine.nSoundTasks;
    }

    if (predecessor == "START" || predecessor == "START_INV") {
        Task*& entry = predecessor == "START" ? FirstTask : FirstInvTask;
        if (!entry) {
            entry = task.get();
        } else {
            Engine.ContentErrorFound = true;
            TraceLog("Second " + predecessor + " task: " + Describe(*this, *task));
        }
    }

    if (task->Category == "CHECK_EVENT") {
        task->Waiting = false;
        if (task->Action == "TIMER") task->TimerState = "S";
        if (Scene* scene = Engine.curScene) {
            scene->SceneTasks.push_back(task.get());
            ++scene->nSceneTasks;
            task->WatchScene = scene;
        }
        EventTask = task.get();
    }
    return task.get();
}

Task* Friend::FindTask(const std::string& name) const {
    for (Task* task : Tasks) {
        if (task->ID == name) return task;
    }
    return nullptr;
}

bool Friend::HasTask(const std::string& category, const std::optional<std::string>& action) const {
    for (const Task* task : Tasks) {
        if (task->Category == category && (!action || task->Action == *action)) return true;
    }
    return false;
}

int Friend::ResolveTaskLinks() {
    const Scene* scene = Item ? Item->Scene : nullptr;
    for (Task* task : Tasks) {
        task->AfterTasks.assign(task->AfterNames.size(), nullptr);
        for (size_t k = 0; k < task->AfterNames.size(); ++k) {
            const std::string& after = task->AfterNames[k];
            Task* found = after.empty() ? nullptr : FindTask(after);
            if (found && (found->Category == "CONDITIONAL" || found->Category == "MENUSCENE" ||
                          found->Category == "MENU_INVENTORY")) {
                StopEngine(Describe(*this, *task) + " waits on " + found->Category + " task " + found->ID);
                return -2;
            }
            task->AfterTasks[k] = found;
        }
        task->AfterAnyTasks.assign(task->AfterAnyNames.size(), nullptr);
        for (size_t k = 0; k < task->AfterAnyNames.size(); ++k) {
            const std::string& after = task->AfterAnyNames[k];
            task->AfterAnyTasks[k] = after.empty() ? nullptr : FindTask(after);
        }

        if (task->Category == "WALK") {
            if (!task->ReleaseNearBases) {
                task->ReleaseNearBases = scene ? scene->ReleaseNearBases : true;
            }
            if (!task->FreeTargetPointIfBlocked) {
                task->FreeTargetPointIfBlocked = scene ? scene->FreeTargetPointIfBlocked : false;
            }
        }

        if (task->Category == "CHECK_EVENT") {
            if (Item && (!task->ItemName || task->ItemName->empty() || *task->ItemName == "CURRENT_DELAY")) {
                task->ItemName = Item->ID;
            }
            if (task->AutoStart) AddAction(task->EnableFlag);
            if (!task->SkipDelayList) task->SetSkipDuringDelays(task->SkipDuringDelays);
            if (!task->SkipItemList) task->SetSkipDuringItems(task->SkipDuringItems);
            if (task->mcTimer) task->mcTimer->setRef<Task>("Task", task);
            if (task->Action == "HIT_CHAR") {
                rt::Clip* hit = scene ? scene->FindMovie(task->HitMovieName) : nullptr;
                if (!hit) {
                    StopEngine(Describe(*this, *task) + ": clip " + task->HitMovieName +
                               " is missing from scene " + (scene ? scene->Name : "(none)"));
                    return -2;
                }
                if (Host().TestBuild()) {
                    hit->setVisible(true);
                } else if (scene->HideHitCharClips) {
                    hit->setVisible(false);
                }
            }
        }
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
        if (!clip->get("IsPlaying").asBool()) continue;
        if (stop) {
            clip->stop();
        } else {
            clip->play();
        }
    }
}
