/*
 * Finds the clip named by the task, then tries the property actions and after them the playback
 * actions. A true result from either step tells ExecMovie to leave the task alone, because it is
 * finished, tweening or stopped with an error. A SYNC play leaves the task running, linked to the
 * clip in both directions; the remaining actions finish at once.
 */
#include "tasks/MovieTasks.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/FastTestFrames.h"
#include "engine/HaltEngine.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "tasks/ClipFrames.h"
#include "tasks/Task.h"

namespace {

// True when the task went into its per-frame step.
bool ClipAlpha(Task& t, rt::Clip& clip) {
    // Clearing the mode keeps a DIRECT setting from cutting the tween short; fast testing still
    // does.
    if (t.Action == "ALPHA_TWEEN") t.Movie().AlphaMode = "";
    if (t.Movie().AlphaFrames) {
        // Counts below 1 are raised to 1, which also avoids dividing by zero. Fading from 0 to 100
        // over 20 frames gives 100 / (100 * 20) = 0.05 per frame.
        const double frames = *t.Movie().AlphaFrames >= 1 ? *t.Movie().AlphaFrames : 1;
        t.DeltaAlpha = (t.Movie().AlphaTo - t.Movie().AlphaFrom) / (100 * frames);
    } else if (t.DeltaAlpha > 1) {
        // Without a frame count, a delta above 1 is taken as a percentage: 5 becomes 0.05, while
        // 0.05 stays as it is.
        t.DeltaAlpha /= 100;
    }
    // A fade from 100 to 0 needs a negative step even if the task gives a positive one.
    if (t.Movie().AlphaFrom > t.Movie().AlphaTo && t.DeltaAlpha > 0) t.DeltaAlpha = -t.DeltaAlpha;
    if (t.Movie().AlphaMode != "DIRECT" && t.Action != "ALPHA_DIRECT" && !Host().FastTesting()) {
        clip.setAlpha(t.Movie().AlphaFrom / 100);
        t.State = Task::StatePerFrame;
        return true;
    }
    // A tween cut short by fast testing lands on its end value; the other alpha actions use the
    // task's value, also in percent.
    clip.setAlpha((t.Action == "ALPHA_TWEEN" ? t.Movie().AlphaTo : ValueAsNumber(t.val)) / 100);
    t.FinishTask();
    return true;
}

// True when the handler is done with the task.
bool ClipRotation(Task& t, rt::Clip& clip) {
    TweenState& tween = t.Tween();
    if (!t.Movie().AlphaFrames || !t.Movie().RotationAmount || *t.Movie().AlphaFrames == 0) {
        StopEngine("MOVIE " + t.Action + " " + t.ID + ": needs AlphaFrames and RotationAmount");
        return true;
    }
    tween.InitialRotation = clip.rotation();
    tween.CurRotation = clip.rotation();
    tween.FinalRotation = clip.rotation() + *t.Movie().RotationAmount;
    // Turning 90 degrees over 30 frames gives 3 degrees per frame.
    tween.DeltaRotate = *t.Movie().RotationAmount / *t.Movie().AlphaFrames;
    if (t.Action == "ROTATE_TWEEN" && !Host().FastTesting()) {
        t.State = Task::StatePerFrame;
        return true;
    }
    clip.setRotation(clip.rotation() + *t.Movie().RotationAmount);
    // The turn is complete, and returning false lets ExecMovie go on to finish the task.
    return false;
}

void HideAuxiliar(rt::Clip& clip) {
    for (const char* name : {"mcFront", "mcBase", "mcDrag", "mcTarget", "mcPanel", "mcSincro", "mcRoll"}) {
        if (auto c = clip.childByName(name)) c->setVisible(false);
    }
}

}  // namespace

bool ResolveClip(Task& t, bool finishOnFail) {
    std::string path = t.MovieName;
    // Only a name containing "<" is resolved as text; other names are used as written.
    if (path.find('<') != std::string::npos) path = ResolveText(path, &t);
    rt::Clip* clip = FindClipByPath(path);
    if (!clip) {
        if (finishOnFail) t.FinishTask();
        return false;
    }
    t.CurrentMovie = clip;
    return true;
}

namespace {

// Facing, visibility, alpha, depth, rotation. True when a tween took the
// task over.
bool SetClipProperty(Task& t, rt::Clip& clip) {
    const std::string& a = t.Action;
    if (a == "ORIENTATION") {
        // Taking the size without its sign makes repeated orders harmless: -0.8 becomes 0.8 for
        // POSITIVE and stays -0.8 for anything else, including a missing orientation.
        const double sx = std::fabs(clip.scaleX());
        clip.setScaleX(t.Orientation && *t.Orientation == "POSITIVE" ? sx : -sx);
    } else if (a == "VISIBLE") {
        clip.setVisible(ValueAsBool(t.Movie().MovieVisible));
    } else if (a == "ALPHA" || a == "ALPHA_TWEEN" || a == "ALPHA_DIRECT") {
        return ClipAlpha(t, clip);
    } else if (a == "BRING_FORWARD" || a == "SEND_BACKWARD") {
        if (auto parent = clip.parentPtr()) {
            auto self = clip.shared_from_this();
            a == "BRING_FORWARD" ? parent->bringToFront(self) : parent->sendToBack(self);
        }
    } else if (a == "ROTATE_DIRECT" || a == "ROTATE_TWEEN") {
        return ClipRotation(t, clip);
    } else if (a == "HIDE_AUXILIAR") {
        HideAuxiliar(clip);
    }
    return false;
}

// Go-to, stop and play. True when the tester's fast mode finished the task.
bool PlayClip(Task& t, rt::Clip& clip) {
    const std::string& a = t.Action;
    const std::string frame = ResolveText(t.FrameLabel, &t);
    if (a == "GOTOANDSTOP") {
        // The playing mark changes only when the jump reports success.
        if (GotoClipFrame(clip, frame, false)) MarkPlaying(clip, false);
    } else if (a == "STOP") {
        clip.stop();
        MarkPlaying(clip, false);
    } else if (a == "PLAY") {
        clip.play();
        MarkPlaying(clip, true);
    } else if (a == "GOTOANDPLAY") {
        const rt::Clip* parent = clip.parent();
        // The value -1 stands for no registered frame, so playback then takes the normal route
        // below.
        const int skipTo =
            SkipAnimations() ? FastTestFrame(parent ? parent->name() : "", clip.name(), t.FrameLabel) : -1;
        if (skipTo >= 1) {
            // The tester's fast mode: straight to the registered frame; nothing to wait for.
            clip.gotoAndStop(skipTo);
            MarkPlaying(clip, false);
            t.FinishTask();
            return true;
        }
        if (GotoClipFrame(clip, frame, true)) MarkPlaying(clip, true);
    }
    return false;
}

}  // namespace

void ExecMovie(Task& t) {
    if (!ResolveClip(t, true)) return;
    rt::Clip& clip = *t.CurrentMovie;
    const std::string& a = t.Action;
    if (SetClipProperty(t, clip)) return;
    // Set before PlayClip starts the clip, so the link is in place by the time its frames run.
    // Tweens have already returned and never reach this.
    clip.setRef<Task>("Task", &t);
    if (t.Movie().PlayMode == "SYNC") t.AniMovieTarget = &clip;
    if (PlayClip(t, clip)) return;
    // SYNC holds the task open just for the two actions that start playback; a SYNC stop finishes
    // below.
    if (t.Movie().PlayMode == "SYNC" && (a == "PLAY" || a == "GOTOANDPLAY")) return;
    t.FinishTask();
}
