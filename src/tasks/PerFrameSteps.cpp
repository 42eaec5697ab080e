/*
 * Advances running item and clip tasks by one frame. `RunClipTaskStep` chooses the step from the
 * task's state, kind and action; each step changes the clip and the counters kept in the task, and
 * calls FinishTask once its end condition holds. Item plays are served while still in the started
 * state, the other steps only in the per-frame state.
 */
#include "tasks/PerFrameSteps.h"

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Flags.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "runtime/Utf8.h"
#include "tasks/CharacterTasks.h"
#include "tasks/Task.h"
#include "tasks/TweenSteps.h"
#include "world/ClipLookup.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Walking.h"

namespace {

bool IsAlpha(const std::string& a) {
    return a == "ALPHA" || a == "ALPHA_TWEEN";
}

// Finishes a synchronous play whose clip has come to rest. The guards leave alone a task that no
// longer drives its target clip.
void EndUnsignalledPlay(Task& t) {
    rt::Clip* clip = t.mcTarget;
    if (t.Movie().PlayMode != "SYNC" || !clip || t.AniMovieTarget != clip || t.State != Task::StateStarted)
        return;
    // The clip's "Task" reference names the task now in charge of it; when another task has taken
    // the clip over, its stopping says nothing about this one.
    if (clip->ref<Task>("Task") != &t) return;
    const bool atEnd = clip->currentFrame() == clip->totalFrames();
    // The last frame ends the play even if the clip still runs; on an earlier frame only a stopped
    // clip does.
    if (!atEnd && clip->isPlaying()) return;
    TraceLog("ITEM " + t.Action + " " + t.ID + ": clip " + clip->name() + " " +
             (atEnd ? "reached its last frame" : "stopped") + " at frame " +
             std::to_string(clip->currentFrame()) + " without calling its task back");
    t.FinishTask();
}

}  // namespace

void ProcessScreen(Task& t) {
    // With ScreenFrames 3 and a counter starting at 0, three passes count up and the fourth
    // finishes. With ScreenFrames 0 this step never finishes the task.
    if (t.Panel().ScreenFrames > 0 && t.CurScreenDelay >= t.Panel().ScreenFrames)
        t.FinishTask();
    else
        ++t.CurScreenDelay;
}

void ProcessMove(Task& t) {
    rt::Clip* clip = t.Tween().MovingClip;
    // The step is computed even without a clip, so the task can still reach its target and finish.
    const TargetStep s = StepTowardTarget(t);
    if (clip) {
        clip->setX(s.x);
        clip->setY(s.y);
        if (t.Walk().ProcessProximity.value_or(false)) ProcessProximity(clip, true);
        // Comes after the new position is set, so that the hit rectangle is refreshed for where
        // the clip now stands.
        if (Item* owner = clip->ref<Item>("ParentItem")) owner->RefreshHitRect();
    }
    if (s.xDone && s.yDone) {
        if (clip) clip->set("Moving", false);
        t.FinishTask();
    }
}

void ProcessXFiles(Task& t) {
    rt::Clip* box = RootChild("mcXFiles");
    rt::Clip* field = ChildClip(box, "txtTexto1");
    rt::TextField* text = field ? field->textField() : nullptr;
    if (!box) {
        t.FinishTask();
        return;
    }
    // Makes the box opaque before the first letter, as an earlier text may have left it at alpha
    // 0.
    if (box->alpha() < 1 && t.curCharXFiles == -1) box->setAlpha(1);
    const std::string& full = t.Panel().XFilesText;
    // curCharXFiles counts bytes; -1 is the pass that shows nothing yet.
    if (t.curCharXFiles < static_cast<int>(full.size())) {
        // With CharXFileDelay 2, two passes count up and the third adds a letter.
        if (t.CharXFileCurDelay >= t.CharXFileDelay) {
            if (t.curCharXFiles >= 0) {
                const size_t pos = static_cast<size_t>(t.curCharXFiles);
                const size_t len = rt::utf8::LetterBytes(full, pos);
                if (text) text->appendText(full.substr(pos, len));
                // Moves on by the letter's whole length: an "é" of two bytes takes the position
                // from 4 to 6, so no sequence is cut in half.
                t.curCharXFiles += static_cast<int>(len);
                if (t.curCharXFiles >= static_cast<int>(full.size())) t.TextoXFilesCurDelay = 0;
            } else {
                // An empty text also passes through here: the position becomes 0, which is already
                // its end, and the hold follows.
                t.curCharXFiles = 0;
            }
            t.CharXFileCurDelay = 0;
        } else {
            ++t.CharXFileCurDelay;
        }
        return;
    }
    if (t.TextoXFilesCurDelay < t.Panel().XFilesHoldFrames) {
        ++t.TextoXFilesCurDelay;
        return;
    }
    // Without a fade the box goes to 0 here, so the test below finishes the task on this same
    // pass.
    if (!t.Panel().XFilesFadeOut) box->setAlpha(0);
    if (box->alpha() <= 0) {
        box->setAlpha(0);
        t.FinishTask();
    } else {
        box->setAlpha(box->alpha() - t.DeltaAlpha / 100);
    }
}

void ProcessItemPlay(Task& t) {
    rt::Clip* own = t.CurrentMovie;
    if (t.Movie().SyncShadow && own) {
        auto shadow = own->childByName("mcSombra");
        auto graph = own->childByName("mcGraph");
        if (shadow && graph) shadow->gotoAndStop(graph->currentFrame());
    }
    if (t.UpdateDepthOrder) Engine.CheckVisibilityEnterFrame = true;
    if (Item* owner = own ? own->ref<Item>("ParentItem") : nullptr) owner->RefreshHitRect();
    if (Item* item = t.Item) {
        // A character item has its conditions refreshed through its character, another item
        // through itself; only one of the two is passed.
        MovieCharacter* character = item->IsCharacter ? item->MovieCharacter : nullptr;
        RefreshClipConditions("GOTOANDPLAY", false, character, character ? nullptr : item);
    }
    EndUnsignalledPlay(t);
}

bool RunClipTaskStep(Task& t) {
    const TaskKind c = t.Kind;
    const std::string& a = t.Action;
    // Must come before the state test below, which would turn away a play in the started state.
    if (c == TaskKind::Item && (a == "GOTOANDPLAY" || a == "GOTOANDPLAYMC") &&
        t.State == Task::StateStarted) {
        if (a == "GOTOANDPLAY")
            ProcessItemPlay(t);
        else
            EndUnsignalledPlay(t);
        return true;
    }
    if (t.State != Task::StatePerFrame) return false;
    if (c == TaskKind::Screen) {
        ProcessScreen(t);
    } else if (c == TaskKind::Move) {
        ProcessMove(t);
    } else if (c == TaskKind::XFilesText) {
        ProcessXFiles(t);
    } else if ((c == TaskKind::Item || c == TaskKind::Movie) && IsAlpha(a)) {
        ProcessAlpha(t);
    } else if (c == TaskKind::Movie && a == "ROTATE_TWEEN") {
        ProcessRotate(t);
    } else if (c == TaskKind::Item && a == "RESIZE_TWEEN") {
        ProcessResize(t);
    } else if (c == TaskKind::Zoom) {
        ProcessZoom(t);
    } else {
        return false;
    }
    return true;
}
