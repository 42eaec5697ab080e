/*
 * Carries out a task on one item's clip. ResolveItem finds the item and decides whether its
 * mcGraph child or the whole clip is animated, rewriting the action to its MC form in the second
 * case. ExecItem then updates the walk terrain, runs the action and either finishes the task or
 * leaves it open for a SYNC animation or a per-frame tween. The order matters: the terrain step
 * compares the item's old state with the wanted one, so it precedes the action, and gSkippedPlay
 * is reset before each run because the helpers only set it.
 */
#include "tasks/ItemTasks.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/FastTestFrames.h"
#include "engine/Flags.h"
#include "engine/HaltEngine.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "tasks/ClipFrames.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskExecution.h"
#include "tasks/TweenSteps.h"
#include "world/ClipLookup.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/SortRule.h"
#include "world/TerrainUpload.h"
#include "world/VisibilityConditions.h"
#include "world/WalkGrid.h"

namespace {

bool IsGoto(const std::string& a) {
    return a == "GOTOANDSTOP" || a == "GOTOANDPLAY" || a == "GOTOANDSTOPMC" || a == "GOTOANDPLAYMC";
}
bool IsPlay(const std::string& a) {
    return a == "GOTOANDPLAY" || a == "GOTOANDPLAYMC";
}

// A tween of fewer than one frame takes one, so that its step is finite.
double TweenFrames(const std::optional<double>& frames) {
    return frames && *frames >= 1 ? *frames : 1;
}

void DecideTerrain(Task& t, Item& item) {
    static const std::set<std::string> kUntouched = {
        "BRING_FORWARD",  "SEND_BACKWARD", "ALWAYS_BACKWARD", "ALWAYS_FORWARD", "ALPHA", "MOUSE_ENABLED",
        "MOUSE_DISABLED", "INFO",          "GRAPH_FRAME",     "CHANGE_OWNER"};
    const std::string& a = t.Action;
    rt::Clip* base = ChildClip(item.mc, "mcBase");
    const bool singleFramed = !base || base->totalFrames() == 1;
    // State 2 keeps the pRefreshTerrain already on the task; otherwise it is worked out here.
    if (t.RefreshTerrainState != 2) {
        const bool currentCharacter = item.Scene && item.Scene->CurCharacterItem == &item;
        // The scene's current character, ASYNC plays, a moving item, and jumps of a non-character
        // item whose base is missing or has one frame leave the terrain as it is.
        const bool untouched = currentCharacter || (IsPlay(a) && t.Movie().PlayMode == "ASYNC") ||
                               (IsGoto(a) && singleFramed && !item.IsCharacter) || kUntouched.count(a) != 0 ||
                               item.mc->get("Moving").asBool();
        t.pRefreshTerrain = !untouched;
    }
    // Setting VISIBLE to the state the clip already has changes nothing, so the refresh is
    // skipped.
    const bool changes = a != "VISIBLE" || item.mc->visible() != ValueAsBool(t.val);
    if (!t.pRefreshTerrain || !changes) return;
    if (a != "BLOCK_BASE" && a != "FREE_BASE") item.ReScanBase = true;
    if (item.Scene) UpdateWalkBase(*item.Scene, item, false);
    RedrawTerrainMap();
}

void ShowOrHide(Task& t, Item& item) {
    t.mcTarget = item.mc;
    const bool want = ValueAsBool(t.val);
    rt::Clip* clip = item.mc;
    // A used-up item that comes back into the scene leaves the inventory list.
    if (want && !clip->visible()) Inventario.PurgeUsedItem(&item);
    if (clip->visible() != want) {
        rt::Clip* base = ChildClip(clip, "mcBase");
        // Test builds halt here when the hidden item's counter equals Engine.NewVersion; an unset
        // counter reads as -1.
        if (want && base && !item.AlwaysWalkable && Host().TestBuild() &&
            clip->get("mcMoveInvisibleFrameCounter").asNumber(-1) == Engine.NewVersion) {
            HaltEngine("ITEM VISIBLE " + t.ID + ": " + item.ID + " was moved while hidden in this frame");
            return;
        }
        clip->setVisible(want);
        if (base && t.pRefreshTerrain && item.Scene) {
            // The sort rule runs before the base is updated, and only when the item is being
            // shown.
            if (want && item.HaveRule && item.SortRule) item.SortRule->Process();
            UpdateWalkBase(*item.Scene, item, want);
        }
    }
    RefreshVisibility(item);
}

// True when the task went into its per-frame step.
bool ItemAlpha(Task& t, Item& item) {
    // Alpha is given in percent but stepped as a fraction: 100 to 0 over 10 frames gives -100 /
    // (100 * 10) = -0.1 per frame.
    if (t.Movie().AlphaFrames)
        t.DeltaAlpha = (t.Movie().AlphaTo - t.Movie().AlphaFrom) / (100 * TweenFrames(t.Movie().AlphaFrames));
    // A fade-out needs a negative step, even when DeltaAlpha was already on the task as a positive
    // one.
    if (t.Movie().AlphaFrom > t.Movie().AlphaTo && t.DeltaAlpha > 0) t.DeltaAlpha = -t.DeltaAlpha;
    t.CurrentMovie = item.mc;
    if (t.Movie().AlphaMode != "DIRECT") {
        item.mc->setAlpha(t.Movie().AlphaFrom / 100);
        t.State = Task::StatePerFrame;
        return true;
    }
    item.mc->setAlpha(ValueAsNumber(t.val) / 100);
    return false;
}

bool ItemResize(Task& t, Item& item) {
    TweenState& tween = t.Tween();
    rt::Clip* clip = item.mc;
    tween.MovingClip = clip;
    if (t.Walk().TargetClipPath && *t.Walk().TargetClipPath == "ORIGINAL") {
        t.Movie().ResizeWidth = item.InitialWidth;
        t.Movie().ResizeHeight = item.InitialHeight;
    } else if (t.Walk().TargetClipPath) {
        // If that clip is not found, the size already on the task is kept.
        if (rt::Clip* target = FindClipByPath(*t.Walk().TargetClipPath)) {
            t.Movie().ResizeWidth = target->width();
            t.Movie().ResizeHeight = target->height();
        }
    } else {
        // Scales above 1 are percentages: 50 becomes 0.5, while 0.5 and 1 are used as they are.
        // They apply to the initial size, so repeating the task does not compound.
        auto factor = [](const std::optional<double>& f) { return *f > 1 ? *f / 100 : *f; };
        if (t.Movie().ResizeScaleX)
            t.Movie().ResizeWidth = factor(t.Movie().ResizeScaleX) * item.InitialWidth;
        if (t.Movie().ResizeScaleY)
            t.Movie().ResizeHeight = factor(t.Movie().ResizeScaleY) * item.InitialHeight;
    }
    if (t.Action == "RESIZE_DIRECT" || Host().FastTesting()) {
        clip->setWidth(t.Movie().ResizeWidth);
        clip->setHeight(t.Movie().ResizeHeight);
        return false;
    }
    const double frames = TweenFrames(t.Movie().AlphaFrames);
    const double w = clip->width(), h = clip->height();
    // Width 100 to 40 over 20 frames gives 60 / 20 = 3, then -3 because the clip is wider than its
    // target.
    double dw = std::fabs(t.Movie().ResizeWidth - w) / frames;
    double dh = std::fabs(t.Movie().ResizeHeight - h) / frames;
    if (w > t.Movie().ResizeWidth) dw = -dw;
    if (h > t.Movie().ResizeHeight) dh = -dh;
    tween.DeltaWidth = dw;
    tween.DeltaHeight = dh;
    t.DeltaX = dw;
    t.DeltaY = dh;
    tween.TargetX = t.Movie().ResizeWidth;
    tween.TargetY = t.Movie().ResizeHeight;
    tween.CurrentX = w;
    tween.CurrentY = h;
    if (dw == 0) clip->setWidth(t.Movie().ResizeWidth);
    if (dh == 0) clip->setHeight(t.Movie().ResizeHeight);
    t.State = Task::StatePerFrame;
    return true;
}

void ApplyTaskExpression(Task& t) {
    if (t.Expresion) ApplyExpression(t);
}

// Set while a task's animation went straight to its fast-testing frame: the
// task then waits for no clip.
bool gSkippedPlay = false;

// In the tester's fast mode that skips animations, a clip with a registered
// frame stops there instead of playing.
bool SkipToFastTestFrame(Task& t, Item& item, rt::Clip& clip) {
    if (!SkipAnimations()) return false;
    const rt::Clip* sceneClip = item.Scene ? item.Scene->Movie : nullptr;
    const int at = FastTestFrame(sceneClip ? sceneClip->name() : "", clip.name(), t.FrameLabel);
    // Below 1 there is no usable frame, and the caller goes on to play the clip normally.
    if (at < 1) return false;
    clip.gotoAndStop(at);
    MarkPlaying(clip, false);
    // Tells ExecItem not to wait: with the clip stopped, a SYNC task would be left open.
    gSkippedPlay = true;
    return true;
}

void FrameAction(Task& t, Item& item) {
    const std::string& a = t.Action;
    const std::string frame = ResolveText(t.FrameLabel, &t);
    rt::Clip* target = t.mcTarget;
    if (a == "GOTOANDSTOP") {
        target->setRef<Task>("Task", Engine.DummyTask);
        if (GotoClipFrame(*target, frame, false)) {
            MarkPlaying(*target, false);
            item.curGraphFrame = frame;
        }
    } else if (a == "STOP") {
        target->stop();
        MarkPlaying(*target, false);
    } else if (a == "GOTOANDPLAY") {
        if (SkipToFastTestFrame(t, item, *target)) return;
        if (GotoClipFrame(*target, frame, true)) MarkPlaying(*target, true);
    } else if (a == "GOTOANDPLAYMC") {
        if (!SkipToFastTestFrame(t, item, *item.mc) && GotoClipFrame(*item.mc, frame, true))
            MarkPlaying(*item.mc, true);
        // The expression is applied even when the animation was skipped above.
        ApplyTaskExpression(t);
    } else if (a == "GOTOANDSTOPMC") {
        if (GotoClipFrame(*item.mc, frame, false)) item.curGraphFrame = frame;
        MarkPlaying(*item.mc, false);
        ApplyTaskExpression(t);
    } else if (a == "PLAY") {
        target->play();
        MarkPlaying(*target, true);
    }
}

// Returns false when the action finished the task or left it running itself.
bool RunAction(Task& t, Item& item) {
    const std::string& a = t.Action;
    rt::Clip* clip = item.mc;
    if (a == "VISIBLE") {
        ShowOrHide(t, item);
    } else if (a == "ALWAYS_WALKABLE") {
        item.AlwaysWalkable = ValueAsBool(t.val);
    } else if (a == "DROP_DISABLED" || a == "DROP_ENABLED") {
        item.DropBlocked = a == "DROP_DISABLED";
    } else if (a == "ALWAYS_FORWARD") {
        item.AlwaysForward = ValueAsBool(t.val);
    } else if (a == "ALWAYS_BACKWARD") {
        item.AlwaysBackward = ValueAsBool(t.val);
    } else if (a == "BRING_FORWARD" || a == "SEND_BACKWARD") {
        if (auto parent = clip->parentPtr()) {
            auto self = clip->shared_from_this();
            a == "BRING_FORWARD" ? parent->bringToFront(self) : parent->sendToBack(self);
        }
    } else if (a == "BLOCK_BASE" || a == "FREE_BASE") {
        const bool block = a == "BLOCK_BASE";
        item.BaseBlocked = !block;
        if (!Engine.SkipWalkGrids && item.Scene) UpdateWalkBase(*item.Scene, item, block);
    } else if (a == "RESTORE_VISUAL_PROPERTIES") {
        item.RestoreStartPose();
    } else if (a == "SINCRO") {
        rt::Clip* sincro = ChildClip(clip, "mcSincro");
        if (sincro && clip->parent()) {
            // Moves the clip's origin to where mcSincro's origin is now, going through global
            // space to get parent coordinates. An unscaled, unrotated clip at (100, 50) with
            // mcSincro at (10, 5) goes to (110, 55).
            const rt::Point p = clip->parent()->globalToLocal(sincro->localToGlobal({0, 0}));
            clip->setX(p.x);
            clip->setY(p.y);
        }
    } else if (a == "ORIENTATION") {
        // The absolute value keeps repeated tasks from flipping the clip back; an unset
        // Orientation counts as not POSITIVE and gives a negative scale.
        const double sx = std::fabs(clip->scaleX());
        clip->setScaleX(t.Orientation && *t.Orientation == "POSITIVE" ? sx : -sx);
    } else if (a == "FORCE_OWNER") {
        item.ForceOwner = ValueAsBool(t.val);
    } else if (a == "ALPHA") {
        if (ItemAlpha(t, item)) return false;
    } else if (a == "MOUSE_ENABLED" || a == "MOUSE_DISABLED") {
        item.MouseBlocked = a == "MOUSE_DISABLED";
    } else if (a == "RESIZE_TWEEN" || a == "RESIZE_DIRECT") {
        if (ItemResize(t, item)) return false;
    } else {
        // Actions without a branch in FrameAction change nothing there; INFO, GRAPH_FRAME and
        // CHANGE_OWNER pass through it this way and are handled in ExecItem.
        FrameAction(t, item);
    }
    return true;
}

}  // namespace

bool ResolveItem(Task& t, bool finishOnFail) {
    if (t.Movie().PlayMode.empty()) t.Movie().PlayMode = "ASYNC";
    Item* item = nullptr;
    const std::string name = t.ItemName.value_or("");
    // These names go to FindItem unresolved; others are passed through ResolveText first.
    if (name == "DRAGGED_ITEM" || name == "TARGET" || name == "TARGET_ITEM") {
        item = FindItem(name, &t);
    } else if (!name.empty()) {
        item = FindItem(ResolveText(name, &t), &t);
    }
    if (!item || !item->mc) {
        if (finishOnFail) t.FinishTask();
        return false;
    }
    t.Item = item;
    rt::Clip* graph = ChildClip(item->mc, "mcGraph");
    t.mcTarget = graph;
    t.CurrentMovie = item->mc;
    item->mc->setRef<Item>("ParentItem", item);
    // Characters, items without mcGraph and clips of more than two frames animate as a whole. The
    // rewritten Action stays on the task.
    if (item->IsCharacter || !graph || item->mc->totalFrames() > 2) {
        t.mcTarget = item->mc;
        if (t.Action == "GOTOANDSTOP") t.Action = "GOTOANDSTOPMC";
        if (t.Action == "GOTOANDPLAY") t.Action = "GOTOANDPLAYMC";
    }
    return true;
}

void ExecItem(Task& t) {
    if (!ResolveItem(t, true)) return;
    Item& item = *t.Item;
    DecideTerrain(t, item);
    gSkippedPlay = false;
    // False means a per-frame step now owns the task; after a game over it is left unfinished as
    // well.
    if (!RunAction(t, item) || Engine.GameOver) return;

    const std::string& a = t.Action;
    if (a == "GOTOANDPLAY" || a == "GOTOANDSTOP") {
        rt::Clip* own = ChildClip(item.mc, "mcSombra");
        // The item's own mcSombra shows only while mcGraph has none.
        if (own) own->setVisible(!ChildClip(ChildClip(item.mc, "mcGraph"), "mcSombra"));
    }
    // INFO returns without finishing the task here, whereas GRAPH_FRAME continues to the end of
    // this function.
    if (a == "INFO") {
        ItemInfoStep(t);
        return;
    }
    if (a == "GRAPH_FRAME") ItemInfoStep(t);
    if (a == "CHANGE_OWNER") ItemOwnerStep(t);
    if (IsGoto(a)) {
        MovieCharacter* character = nullptr;
        if (t.mcTarget && t.mcTarget == item.mc && item.IsCharacter) character = item.MovieCharacter;
        // Exactly one of character and item is passed; a character without a MovieCharacter is
        // treated as an item.
        RefreshClipConditions(a, false, character, character ? nullptr : &item);
    }

    // A SYNC task stays open, with itself set as the clip's Task reference so that the clip can
    // lead back to it.
    if (t.Movie().PlayMode == "SYNC" && !gSkippedPlay) {
        if (t.mcTarget) t.mcTarget->setRef<Task>("Task", &t);
        t.AniMovieTarget = t.mcTarget;
        if (IsPlay(a)) t.WaitTerrainUntilFinish = true;
        return;
    }
    if (IsGoto(a) && t.mcTarget) {
        t.mcTarget->setRef<Task>("Task", &t);
        t.AniMovieTarget = t.mcTarget;
        // A clip stopped on a frame ends up with DummyTask, not this finished task, while
        // AniMovieTarget still names the clip.
        if (a == "GOTOANDSTOP" || a == "GOTOANDSTOPMC") t.mcTarget->setRef<Task>("Task", Engine.DummyTask);
    }
    t.FinishTask();
}
