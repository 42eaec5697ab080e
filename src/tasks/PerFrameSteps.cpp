#include "tasks/PerFrameSteps.h"

#include "engine/Engine.h"
#include "engine/Flags.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "tasks/Task.h"
#include "tasks/TweenSteps.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"

namespace {

bool IsAlpha(const std::string& a) {
    return a == "ALPHA" || a == "ALPHA_TWEEN";
}

void EndUnsignalledPlay(Task& t) {
    rt::Clip* clip = t.mcTarget;
    if (t.PlayMode != "SYNC" || !clip || t.AniMovieTarget != clip || t.State != Task::StateStarted) return;
    if (clip->ref<Task>("Task") != &t) return;
    const bool atEnd = clip->currentFrame() == clip->totalFrames();
    if (!atEnd && clip->isPlaying()) return;
    TraceLog("ITEM " + t.Action + " " + t.ID + ": clip " + clip->name() + " " +
             (atEnd ? "reached its last frame" : "stopped") + " at frame " +
             std::to_string(clip->currentFrame()) + " without calling its task back");
    t.FinishTask();
}

}  // namespace

void ProcessItemPlay(Task& t) {
    rt::Clip* own = t.CurrentMovie;
    if (t.SyncShadow && own) {
        auto shadow = own->childByName("mcSombra");
        auto graph = own->childByName("mcGraph");
        if (shadow && graph) shadow->gotoAndStop(graph->currentFrame());
    }
    if (t.UpdateDepthOrder) Engine.CheckVisibilityEnterFrame = true;
    if (Item* owner = own ? own->ref<Item>("ParentItem") : nullptr) owner->RefreshHitRect();
    if (Item* item = t.Item) {
        MovieCharacter* character = item->IsCharacter ? item->MovieCharacter : nullptr;
        RefreshClipConditions("GOTOANDPLAY", false, character, character ? nullptr : item);
    }
    EndUnsignalledPlay(t);
}

bool RunClipTaskStep(Task& t) {
    const std::string& c = t.Category;
    const std::string& a = t.Action;
    if (c == "ITEM" && (a == "GOTOANDPLAY" || a == "GOTOANDPLAYMC") && t.State == Task::StateStarted) {
        if (a == "GOTOANDPLAY")
            ProcessItemPlay(t);
        else
            EndUnsignalledPlay(t);
        return true;
    }
    if (t.State != Task::StatePerFrame) return false;
    if ((c == "ITEM" || c == "MOVIE") && IsAlpha(a)) {
        ProcessAlpha(t);
    } else if (c == "MOVIE" && a == "ROTATE_TWEEN") {
        ProcessRotate(t);
    } else if (c == "ITEM" && a == "RESIZE_TWEEN") {
        ProcessResize(t);
    } else {
        return false;
    }
    return true;
}
