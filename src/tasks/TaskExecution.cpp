/*
 * Runs one task through its life: Execute resolves the scene name, object and character, then
 * hands over to the start handler that KindRow gives for the task's kind. Process and
 * SoundWatchdog carry a running task forward, and FinishTask takes it to its end, through an
 * optional wait, a finish handler, the final facing and a possible terrain state. Task::State ties
 * these together: handlers may change it, and later steps test it to see what is left to do.
 * Handlers can also halt the engine, so Engine.GameOver is tested again after calls that may have
 * done so.
 */
#include "tasks/TaskExecution.h"

#include <set>
#include <utility>

#include "engine/DynamicVariables.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/Flags.h"
#include "engine/Flows.h"
#include "engine/HaltEngine.h"
#include "engine/NumberText.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "runtime/Mixer.h"
#include "tasks/AppTasks.h"
#include "tasks/Conditions.h"
#include "tasks/ControlTasks.h"
#include "tasks/EndJumpMaskTasks.h"
#include "tasks/Friend.h"
#include "tasks/InventoryTasks.h"
#include "tasks/ItemTasks.h"
#include "tasks/MenuTasks.h"
#include "tasks/MouseStateTasks.h"
#include "tasks/MovieTasks.h"
#include "tasks/PanelTasks.h"
#include "tasks/PerFrameSteps.h"
#include "tasks/SceneTasks.h"
#include "tasks/SoundTasks.h"
#include "tasks/Task.h"
#include "tasks/VariableTasks.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/ViewState.h"

namespace {

// Unset and false both count as not set, while "" and 0 count as set. A script that writes 0 to
// KeepMouseOnStart therefore keeps the pointer as it is, just as true does.
bool IsSet(const TaskValue& v) {
    if (IsUnset(v)) return false;
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    return true;
}

void ApplyStartMouseOptions(const Task& t) {
    if (IsSet(t.StartFinish().KeepMouseOnStart)) return;
    // Unblocking comes first, so a task with both flags leaves the mouse blocked.
    if (t.UnblockMouseOnStart) UnblockMouse();
    if (t.BlockMouseOnStart) BlockMouse();
}

void ApplyFinishMouseOptions(const Task& t) {
    if (IsSet(t.StartFinish().KeepMouseOnFinish)) return;
    if (t.UnblockMouseOnFinish) UnblockMouse();
    if (t.BlockMouseOnFinish) BlockMouse();
}

// Puts just the state back to idle; the other task's remaining run fields stay as they are. An
// empty name, a task without a list or an unknown name does nothing.
void ResetNamedTask(Task& t, const std::string& name) {
    if (name.empty() || !t.ParentFriend) return;
    if (Task* other = t.ParentFriend->FindTask(name)) other->State = Task::StateIdle;
}

// ITEM tasks with these actions stay done in FinishTask even when pRefreshTerrain is set.
bool ExemptFromTerrainState(const Task& t) {
    if (t.Kind != TaskKind::Item) return false;
    static const std::set<std::string> exempt = {"VISIBLE",         "FREE_BASE",      "BLOCK_BASE",
                                                 "ALWAYS_BACKWARD", "ALWAYS_FORWARD", "ALWAYS_WALKABLE",
                                                 "BRING_FORWARD",   "ALPHA"};
    return exempt.count(t.Action) != 0;
}

}  // namespace

// An unset value and an empty text both give "", so the result can't tell them apart.
std::string TaskValueText(const TaskValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<double>(&v)) return NumberToText(*d);
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return "";
}

void Task::Execute(bool fromCheck) {
    if (Engine.GameOver) return;
    // Only a watcher's record is written: a false flag is the default, and
    // writing it would make the record for every task that runs.
    if (fromCheck || std::as_const(*this).Watch().TickOnly) Watch().TickOnly = fromCheck;
    if (Kind != TaskKind::CheckEvent) {
        // A value such as "*room" names the dynamic variable "room", whose value becomes the scene
        // name. val keeps its "*" text, so the variable is read afresh at each run; when the
        // lookup gives nothing, SceneName stays as it was.
        if (const auto* s = std::get_if<std::string>(&val); s && !s->empty() && (*s)[0] == '*') {
            if (auto v = GetDynamicVar(s->substr(1))) SceneName = *v;
        }
        StartFrame = Engine.NewVersion;
        // Read through as_const because the non-const StartFinish() would make the option record
        // for each task that runs.
        ResetNamedTask(*this, std::as_const(*this).StartFinish().ResetTaskOnStart);
        TraceCode(ParentFriend && ParentFriend->FreeFlow ? "SY;" : "ST;", Index);
    }
    // Lets a finished task run again; a task in another state enters its handler with that state.
    if (State == StateDone) State = StateIdle;
    if (ItemText && !ItemName) ItemName = ItemText;
    // For the other kinds, the item name doubles as the character name when none was given.
    if (Kind != TaskKind::Walk && Kind != TaskKind::Watch && Kind != TaskKind::CheckEvent) {
        if (ItemName && CharacterName.empty()) CharacterName = *ItemName;
    }
    if (!CharacterName.empty()) ItemCharacter = FindItem(CharacterName, this);

    // The load reports a category without a handler; a task made outside a
    // scene script halts here.
    const TaskKindRow& row = KindRow(Kind);
    if (!row.start) {
        HaltEngine("unknown task category \"" + Category + "\" in task " + ID +
                   (ParentFriend ? " of event list " + ParentFriend->Name : std::string()));
        return;
    }
    row.start(*this);
    if (Engine.GameOver) return;

    // A handler may already have finished the task or chosen a state of its own, so only idle
    // becomes started.
    if (State == StateIdle) State = StateStarted;
    if (ParentFriend && ParentFriend->BlockInputWhileRunning.value_or(false) && ReleaseInputOnStart) {
        Engine.MouseDisabled = false;
        Engine.Blocks.MenuSceneBlocked = false;
        Engine.Blocks.InventoryBlocked = false;
        Engine.Blocks.WalkBlocked = false;
    }
    // Applied after the handler and the input release above, so these flags have the last word on
    // the mouse.
    ApplyStartMouseOptions(*this);
}

namespace {

void HideXFilesText(const Task& t) {
    if (t.Kind != TaskKind::XFilesText) return;
    if (rt::Clip* x = RootChild("mcXFiles")) x->setVisible(false);
}

// A task with frames to wait at its end waits them first: the first call
// starts the wait, the second ends the task. False when that second call
// has finished it.
bool EndWaitOrDone(Task& t) {
    // Without a wait, the mouse options are left to FinishTask, which applies them at its end if
    // the task is still done.
    if (t.EndWaitFrames <= 0) {
        HideXFilesText(t);
        t.State = Task::StateDone;
        ResetNamedTask(t, std::as_const(t).StartFinish().ResetTaskOnFinish);
        return true;
    }
    if (t.State == Task::StateIdle) t.State = Task::StateStarted;
    if (t.State != Task::StateEndWait) {
        t.curWaitFramesAtEnd = 0;
        t.State = Task::StateEndWait;
        // True lets FinishTask go on, so the finish handler and final facing run as the wait
        // begins, not when it ends.
        return true;
    }
    t.State = Task::StateDone;
    HideXFilesText(t);
    // The second call makes FinishTask return early, so the mouse options have to be applied here.
    ApplyFinishMouseOptions(t);
    ResetNamedTask(t, std::as_const(t).StartFinish().ResetTaskOnFinish);
    return false;
}

// The character the task concerns, else the current scene's, takes the
// task's final facing. False when the engine stopped.
bool TakeFinalPosition(Task& t, bool keepPosition) {
    if (keepPosition || t.Position.empty() || t.Kind == TaskKind::Scene || t.Kind == TaskKind::Position ||
        t.Kind == TaskKind::Panel || t.Action == "CHANGE")
        return true;
    if (t.ItemCharacter && t.ItemCharacter->Scene) {
        SetOrientation(*t.ItemCharacter->Scene, t.Position, t.ItemCharacter, false, "Stand", &t);
    } else if (Engine.curScene) {
        SetOrientation(*Engine.curScene, t.Position, nullptr, false, "Stand", &t);
    }
    if (Engine.GameOver) return false;
    if (t.UpdateDepthOrder) Engine.CheckVisibilityEnterFrame = true;
    return true;
}

// A character needs its drawing for touch input, where its placement has
// already required it. False when its clip has none (the engine halts).
bool HideCharacterGraph() {
    Scene* cur = Engine.curScene;
    if (!cur || !cur->Personaje) return true;
    if (auto graph = cur->Personaje->childByName("mcGraph")) {
        graph->setVisible(false);
    } else if (Engine.TouchMode) {
        HaltEngine("FinishTask: character clip " + cur->Personaje->name() + " of scene " + cur->Name +
                   " has no mcGraph");
        return false;
    }
    return true;
}

}  // namespace

void Task::FinishTask(bool keepPosition) {
    if (Kind == TaskKind::DummyTask) return;
    // Makes a repeated call on a finished task do nothing.
    if (State == StateDone) return;
    if (Kind != TaskKind::CheckEvent)
        TraceCode(ParentFriend && ParentFriend->FreeFlow ? "FY;" : "FT;", Index);

    if (Kind == TaskKind::Action || Kind == TaskKind::Scene) {
        RefreshClipConditions(Category, true);
        if (UpdateDepthOrder) Engine.CheckVisibilityEnterFrame = true;
    }
    if (!EndWaitOrDone(*this)) return;
    if (auto finish = KindRow(Kind).finish) finish(*this);
    if (!TakeFinalPosition(*this, keepPosition)) return;
    // The task leaves the done state here, so the mouse options below are not applied in this
    // call.
    if (pRefreshTerrain && !ExemptFromTerrainState(*this)) {
        State = WaitTerrainUntilFinish ? StateTerrainPending : StateStarted;
    }
    if (!HideCharacterGraph()) return;
    if (State == StateDone) ApplyFinishMouseOptions(*this);
}

// Starts the named task of the same list at once, inside this call, whatever its predecessors. An
// unknown name does nothing.
void Task::LaunchTask(const std::string& name) {
    if (!ParentFriend) return;
    if (Task* t = ParentFriend->FindTask(name)) t->Execute();
}

void Task::Process() {
    if (Kind == TaskKind::WaitForAction) ProcessWaitForAction(*this);
    RunClipTaskStep(*this);
}

// Ends a sound task whose channel is missing, has stopped playing or no longer advances. With a
// fresh task stuck at position 0, the first call differs from the initial -1 and counts 0; the
// 52nd call reaches 51, which exceeds 50.
void Task::SoundWatchdog() {
    if (State != StateStarted) return;
    bool stalled = !SoundChannel;
    if (SoundChannel) {
        const double pos = SoundChannel->positionMs();
        StalledFrames = pos == LastSoundPosition ? StalledFrames + 1 : 0;
        LastSoundPosition = pos;
        stalled = StalledFrames > 50 || !SoundChannel->isPlaying();
    }
    if (!stalled) return;
    if (SoundChannel) SoundChannel->stop();
    PlayingSound = false;
    FinishTask();
}

// Compares the current flow's name with whole parts of the list, without trimming spaces. For
// "A;BC" the parts are "A" and "BC", so a flow named "B" does not match.
bool Task::InCheckDelay() const {
    if (!Engine.curFlowFriend) return false;
    const std::string& name = Engine.curFlowFriend->Name;
    size_t start = 0;
    while (true) {
        const size_t p = Watch().CheckDelayNames.find(';', start);
        if (Watch().CheckDelayNames.compare(start, p == std::string::npos ? std::string::npos : p - start,
                                            name) == 0)
            return true;
        if (p == std::string::npos) return false;
        start = p + 1;
    }
}

void Friend::FinishStartedTasks() {
    for (Task* t : Tasks) {
        // Execute stamps StartFrame, so tasks still at 0 are passed over. FinishTask may merely
        // begin a task's end wait, so not all are done afterwards.
        if (t->StartFrame > 0 && t->State != Task::StateDone && t->Kind != TaskKind::CheckEvent)
            t->FinishTask();
    }
}

// Chooses a clip, then a face for it. A null face means the task's own expression or the one
// remembered on the clip; a given face is remembered only when keep is true.
void ApplyExpression(Task& task, const std::string* face, bool keep, Item* object) {
    Item* obj = nullptr;
    rt::Clip* faceClip = nullptr;
    if (task.ItemName) {
        Item* found = FindItem(*task.ItemName);
        if (!found && task.Kind != TaskKind::Panel) {
            HaltEngine("ApplyExpression: no item " + *task.ItemName + " for task " + task.ID);
            return;
        }
        // A dropped object would show its face on its own drawing; no object is
        // marked dropped in this build, so a found object is set aside.
    }
    rt::Clip* clip = nullptr;
    if (!obj) {
        // The object passed in wins, then the task's character, then the current scene's. A WALK
        // task with action CHARACTER skips its own character name.
        if (object) {
            obj = object;
            clip = object->mc;
        } else if (!task.CharacterName.empty() &&
                   !(task.Kind == TaskKind::Walk && task.Action == "CHARACTER")) {
            obj = FindItem(task.CharacterName, &task);
            if (!obj) return;
            clip = obj->mc;
        } else if (Engine.curScene) {
            obj = Engine.curScene->CurCharacterItem;
            clip = Engine.curScene->Personaje;
        }
    } else {
        clip = obj->mc;
    }
    if (!obj || !clip) return;
    rt::Clip* head = clip->childByName("mcCabeza").get();
    // The remembered expression lives on the head, or on mcGraph when there is no head; in that
    // case no frame is changed.
    if (!faceClip) faceClip = head;
    if (!faceClip) {
        faceClip = clip->childByName("mcGraph").get();
        if (!faceClip) {
            HaltEngine("ApplyExpression: clip " + clip->name() + " has neither mcCabeza nor mcGraph");
            return;
        }
    }
    // A locked expression overrides both the given face and the task's.
    if (!obj->LockedExpresion.empty()) {
        faceClip->set("Expresion", obj->LockedExpresion.str());
        if (head) head->gotoAndStop(obj->LockedExpresion);
    } else if (!face) {
        std::string f;
        if (task.Expresion && !task.Expresion->empty()) {
            f = *task.Expresion;
            faceClip->set("Expresion", f);
        } else if (!faceClip->get("Expresion").asString().empty()) {
            // Keeps showing what an earlier call stored, before falling back to the object's
            // normal expression.
            f = faceClip->get("Expresion").asString();
        } else {
            f = obj->NormalExpresion;
            faceClip->set("Expresion", f);
        }
        if (head) head->gotoAndStop(f);
    } else {
        if (head) head->gotoAndStop(*face);
        // Without keep the face is temporary: if "SAD" is stored and "TALK" is shown, the next
        // call with no face and no task expression returns to "SAD".
        if (keep) faceClip->set("Expresion", *face);
    }
    if (obj->IsCharacter && obj->MovieCharacter) {
        RefreshClipConditions("APPLY_EXPRESION", false, obj->MovieCharacter);
    }
}
