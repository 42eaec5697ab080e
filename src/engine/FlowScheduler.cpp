#include "engine/FlowScheduler.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/Flows.h"
#include "engine/HaltEngine.h"
#include "runtime/Clip.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/TerrainUpload.h"
#include "world/ViewState.h"
#include "world/WalkGrid.h"

int FadeStepPercent(const std::string& speed) {
    if (speed == "ULTRA_SLOW") return 1;
    if (speed == "SUPER_SLOW") return 2;
    if (speed == "SLOW") return 5;
    if (speed == "FAST") return 15;
    if (speed == "SUPER_FAST") return 25;
    return 10;  // "NORMAL", none, or a word we do not know
}

namespace {

bool Running(int state) {
    return state == Task::StateStarted || state == Task::StateTerrain || state == Task::StateEndWait ||
           state == Task::StatePerFrame;
}

// Returns true when a watcher fired, which ends the whole pass.
bool WatcherPass() {
    Engine.TimerRunning = false;
    for (int s = 1; s <= Engine.nTriggerScenes; ++s) {
        Scene* scene = Engine.TriggerScenes[s];
        if (!scene) continue;
        for (int k = 1; k <= scene->nSceneTasks; ++k) {
            Task* w = scene->SceneTasks[k];
            if (!w) continue;
            const bool inOwnScene =
                !w->Watch().OnlyInOwnScene || (w->Watch().WatchScene && Engine.curScene &&
                                               w->Watch().WatchScene->Name == Engine.curScene->Name);
            if (!inOwnScene) {
                if (w->HasDisableAction) w->DisarmCheck();
                continue;
            }
            if (w->HasEnableAction) {
                w->ArmCheck();
            } else if (w->HasDisableAction) {
                w->DisarmCheck();
            }
            if (!w->Waiting) continue;
            const bool tested = !w->Watch().CheckOnlyInDelays || !Engine.curFlowFriend || w->InCheckDelay();
            if (tested) {
                w->State = Task::StateIdle;
                if (w->Action == "TIMER") Engine.TimerRunning = true;
                w->Execute();
                if (w->CheckCode == 5) {
                    w->CheckCode = 0;
                    return true;
                }
            } else if (w->Action == "TIMER" && w->Watch().CheckOnlyInDelays) {
                w->Execute(true);
            }
        }
    }
    return false;
}

void TerrainRefresh(Task& t) {
    if (t.ItemName) {
        Item* item = FindItem(*t.ItemName);
        Scene* cur = Engine.curScene;
        if (item && item->mc && item->mc->visible() && !item->AlwaysWalkable) {
            const bool isCurrentCharacter = cur && cur->CurCharacterItem && cur->CurCharacterItem->mc &&
                                            cur->CurCharacterItem->mc->name() == item->mc->name();
            const bool walking = item->MovieCharacter && item->MovieCharacter->swWalking;
            if (!isCurrentCharacter && !walking && item->Scene) UpdateWalkBase(*item->Scene, *item, true);
        }
    }
    RedrawTerrainMap();
    if (t.EndWaitFrames > 0) {
        t.curWaitFramesAtEnd = 0;
        t.State = Task::StateEndWait;
    } else {
        t.State = Task::StateDone;
    }
}

void TaskVisit(Task& t) {
    if (t.Kind == TaskKind::Sound && t.Action == "SINCRONO" && t.State == Task::StateStarted)
        t.SoundWatchdog();
    const bool animation =
        t.Kind == TaskKind::Item && (t.Action == "GOTOANDPLAY" || t.Action == "GOTOANDPLAYMC");
    if (t.State == Task::StatePerFrame || (animation && t.State == Task::StateStarted)) t.Process();
    if (t.State == Task::StateEndWait) {
        if (t.curWaitFramesAtEnd >= t.EndWaitFrames) {
            t.curWaitFramesAtEnd = 0;
            t.FinishTask();
        } else {
            ++t.curWaitFramesAtEnd;
        }
    }
    if (t.Kind == TaskKind::Scene && t.State == Task::StateStarted) SceneChangeStep(t);
    if (t.pRefreshTerrain && t.State != Task::StateIdle) {
        if (t.State == Task::StateTerrain) {
            TerrainRefresh(t);
        } else if (t.State == Task::StateStarted && !t.WaitTerrainUntilFinish) {
            t.State = Task::StateTerrain;
        } else if (t.State == Task::StateTerrainPending && t.WaitTerrainUntilFinish) {
            t.State = Task::StateTerrain;
        }
    }
}

bool Ready(const Task& t) {
    for (int k = 0; k < t.AfterAnyCount && k < static_cast<int>(t.AfterAnyTasks.size()); ++k) {
        const Task* p = t.AfterAnyTasks[k];
        if (p && p->State == Task::StateDone) return true;
    }
    if (t.AfterCount <= 0 || static_cast<int>(t.AfterTasks.size()) < t.AfterCount) return false;
    for (int k = 0; k < t.AfterCount; ++k) {
        const Task* p = t.AfterTasks[k];
        if (!p || p->State != Task::StateDone) return false;
    }
    return true;
}

bool Linkable(const Task& t) {
    if (t.State != Task::StateIdle || t.IsStartTask) return false;
    return t.LaunchMode == "NORMAL" || t.AfterAnyCount > 0;
}

// The tester's abort (its button exists in test builds only): the first
// started task met that has not finished ends its event list, and the engine
// stops there so that the state can be looked at.
bool AbortOnRequest(Friend& flow, const Task& t) {
    if (!Engine.AbortFlowRequested) return false;
    if (t.State == Task::StateIdle || t.State == Task::StateDone) return false;
    Engine.AbortFlowRequested = false;
    const std::string what = flow.Name + " at its task " + t.ID;
    EndFlow(&flow);
    HaltEngine("the tester aborted the event list " + what);
    return true;
}

void VisitFlow(Friend& flow) {
    ++flow.PassedFrames;
    // Tasks may start others but never add tasks to the list during a pass.
    for (Task* t : flow.Tasks) {
        if (AbortOnRequest(flow, *t)) return;
        TaskVisit(*t);
        if (Engine.GameOver) return;
    }
    for (Task* t : flow.Tasks) {
        if (Linkable(*t) && Ready(*t) && flow.State == 1) t->Execute();
        if (Engine.GameOver) return;
    }
    // A task whose predecessors are done but which stands before them in the
    // list starts on the next pass; until then the flow is not idle, so that a
    // chain written in reverse order runs to its end.
    bool busy = false;
    for (const Task* t : flow.Tasks) {
        if (Running(t->State) || (flow.State == 1 && Linkable(*t) && Ready(*t))) {
            busy = true;
            break;
        }
    }
    if (busy) {
        flow.conFinalizado = 0;
        return;
    }
    if (++flow.conFinalizado >= 2 && flow.State != 0) {
        EndFlow(&flow);
        Inventario.ShowBoxTexts();
    }
}

// The two scenes of a change and the fade's step per frame.
struct SceneFade {
    Scene* oldScene = Engine.PrevScene;
    Scene* newScene = Engine.curScene;
    rt::Clip* oldClip = oldScene ? oldScene->Movie : nullptr;
    rt::Clip* newClip = newScene ? newScene->Movie : nullptr;
    double step = 0;

    void HideOld() const {
        if (oldClip) {
            oldClip->setVisible(false);
            oldClip->setAlpha(0);
        }
    }
    void SaveOldView() const {
        if (oldScene && oldScene != newScene) SaveViewState(*oldScene);
    }
};

void Show(rt::Clip* clip, bool visible) {
    if (clip) {
        clip->setVisible(visible);
        clip->setAlpha(1);
    }
}

// The old scene fades out as the new one fades in; true once complete.
bool CrossFadeStep(Task& task, const SceneFade& f) {
    if (f.oldClip && f.oldClip->alpha() > 0) {
        f.oldClip->setAlpha(f.oldClip->alpha() - f.step);
        if (f.newClip) {
            f.newClip->setAlpha(f.newClip->alpha() + f.step);
            if (f.newClip->alpha() >= 1) {
                f.newClip->setAlpha(1);
                f.newClip->setVisible(true);
                f.oldClip->setAlpha(0);
            }
        }
        return false;
    }
    if (f.oldScene && f.oldScene != f.newScene) {
        SaveViewState(*f.oldScene);
        f.HideOld();
    }
    Show(f.newClip, true);
    task.FinishTask();
    return true;
}

void HideFrameMasks() {
    if (Engine.VelmoraSmallMaskVisible) {
        if (rt::Clip* m = RootChild("mcMarcoVelmora1")) m->setVisible(false);
        Engine.VelmoraSmallMaskVisible = false;
    }
    if (Engine.VelmoraLargeMaskVisible) {
        if (rt::Clip* m = RootChild("mcMarcoVelmora2")) m->setVisible(false);
        Engine.VelmoraLargeMaskVisible = false;
    }
}

// "ON": the black clip comes up over the old scene; once it is whole the
// old scene goes and the new one waits beneath.
void FadeToBlackStep(Task& task, const SceneFade& f, rt::Clip* fade) {
    if (!fade || !fade->visible()) {
        Show(f.newClip, false);
        Show(f.oldClip, true);
        if (fade) {
            fade->setVisible(true);
            fade->setAlpha(0);
        }
    } else if (fade->alpha() < 1) {
        fade->setAlpha(fade->alpha() + f.step);
    }
    if (!fade || fade->alpha() >= 1) {
        f.HideOld();
        f.SaveOldView();
        if (task.SceneChange().HideFramesAfterFade) HideFrameMasks();
        task.SceneChange().BlackFadeStep = "OFF";
        if (f.newClip) f.newClip->setVisible(true);
    }
}

// "OFF": the black clip goes down over the new scene; true once gone.
bool FadeFromBlackStep(Task& task, const SceneFade& f, rt::Clip* fade) {
    if (fade && fade->alpha() > 0) fade->setAlpha(fade->alpha() - f.step);
    const bool gone = !fade || fade->alpha() <= 0;
    if (gone) {
        if (fade) fade->setVisible(false);
        task.FinishTask();
    }
    return gone;
}

// Through black: "ON" darkens, then "OFF", in the same frame it begins,
// brightens; true once complete.
bool BlackFadeStep(Task& task, const SceneFade& f) {
    rt::Clip* fade = RootChild("mcBlackFade");
    bool complete = false;
    if (task.SceneChange().BlackFadeStep.empty()) {
        if (fade) fade->setVisible(false);
        task.FinishTask();
        complete = true;
    }
    if (task.SceneChange().BlackFadeStep == "ON") FadeToBlackStep(task, f, fade);
    if (task.SceneChange().BlackFadeStep == "OFF") complete = FadeFromBlackStep(task, f, fade) || complete;
    return complete;
}

// The old scene's animation goes back to its first frame.
void ResetOldAnimation(const SceneFade& f) {
    if (!f.oldScene || f.oldScene->AnimatedMovieName.empty() || !f.oldClip) return;
    if (auto anim = f.oldClip->childByName(f.oldScene->AnimatedMovieName)) anim->gotoAndStop(1);
}

}  // namespace

void SceneChangeStep(Task& task) {
    SceneFade f;
    f.step = FadeStepPercent(task.SceneChange().TransitionSpeed) / 100.0;
    bool complete = false;
    if (!task.SceneChange().Transition) {
        task.FinishTask();
        complete = true;
    } else if (!task.SceneChange().TransitionFade) {
        complete = CrossFadeStep(task, f);
    } else {
        complete = BlackFadeStep(task, f);
    }
    if (complete) ResetOldAnimation(f);
}

void ProcessFlows() {
    if (!Engine.curScene) {
        HaltEngine("ProcessFlows: no current scene");
        return;
    }
    Engine.curScene->ProcessVoices();
    if (WatcherPass()) return;
    if (Engine.GameOver) return;
    if (!Engine.curFlowFriend) LaunchPendingFriend();

    // Flows started during the pass wait for the next frame.
    static thread_local std::vector<Friend*> snapshot;
    snapshot.clear();
    if (Engine.curFlowFriend) snapshot.push_back(Engine.curFlowFriend);
    for (int k = 1; k <= Engine.nFreeFlows; ++k) snapshot.push_back(Engine.FreeFlows[k]);
    Engine.nRunningFlows = static_cast<int>(snapshot.size());
    for (size_t k = 0; k < snapshot.size(); ++k) {
        VisitFlow(*snapshot[k]);
        if (Engine.GameOver) return;
    }
}
