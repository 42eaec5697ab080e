/*
 * Applies the item side of a task and moves alpha, rotation and size tweens forward by one step
 * per call. The tween functions keep their progress on the task or its clip, so deltas and targets
 * must be in place before the first step. ProcessResize builds on StepTowardTarget, which only
 * reports arrival and leaves finishing to its caller.
 */
#include "tasks/TweenSteps.h"

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "tasks/ClipFrames.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Inventario.h"
#include "world/Item.h"

namespace {

// A named item takes precedence, and its lookup result is returned as it is, with no fallback to
// the friend's item. Callers must expect null.
Item* StepItem(Task& t) {
    if (t.ItemName && !t.ItemName->empty()) return FindItem(ResolveText(*t.ItemName, &t), &t);
    return t.ParentFriend ? t.ParentFriend->Item : nullptr;
}

// The mcGraph of the item's two box graphics, when a box shows the item.
std::vector<rt::Clip*> BoxCopies(const Item& item) {
    std::vector<rt::Clip*> copies;
    if (!item.InInventory) return copies;
    const int b = Inventario.FindBoxOfItem(&item);
    if (b < 0) return copies;
    for (const auto* graphs : {&Inventario.BoxGraphs, &Inventario.DragGraphs}) {
        // The same box index serves both lists; a list that is too short or has an empty slot is
        // skipped.
        if (b >= static_cast<int>(graphs->size()) || !(*graphs)[b]) continue;
        // The raw pointers do not keep the clips alive, so the list should not be stored.
        if (rt::ClipPtr g = (*graphs)[b]->childByName("mcGraph")) copies.push_back(g.get());
    }
    return copies;
}

// The item is moved to the front before its box is looked up, and the boxes are refreshed after
// the frames are set. The frame is recorded on the item even when no clip shows it.
void GraphFrame(Task& t, Item& item) {
    if (t.Inventory().MoveToFront.value_or(false)) Inventario.MoveItemFirst(&item);
    const std::string frame = ResolveText(ValueAsText(t.Movie().ItemValue), &t);
    item.curGraphFrame = frame;
    t.CurrentMovie = item.mc;
    if (item.mc) item.mc->setRef<Item>("ParentItem", &item);
    rt::Clip* graph = item.Graph();
    const std::vector<rt::Clip*> copies = BoxCopies(item);
    if (t.Movie().GraphFrameMode == "STOP") {
        if (graph) GotoClipFrame(*graph, frame, false);
        for (rt::Clip* c : copies) GotoClipFrame(*c, frame, false);
        if (graph && copies.empty()) MarkPlaying(*graph, false);
    } else if (!copies.empty()) {
        // When boxes show the item, their copies get the frame and the item's own graph is left
        // alone.
        for (rt::Clip* c : copies) GotoClipFrame(*c, frame, true);
    } else if (graph && GotoClipFrame(*graph, frame, true)) {
        MarkPlaying(*graph, true);
    }
    if (t.Inventory().MoveToFront.value_or(false)) Inventario.RefreshBoxes(0, 0);
    // SYNC ties task and graph to each other, and this function does not finish the task itself.
    if (t.Movie().PlayMode == "SYNC" && graph) {
        graph->setRef<Task>("Task", &t);
        t.AniMovieTarget = graph;
    }
}

}  // namespace

void ItemInfoStep(Task& t) {
    Item* item = StepItem(t);
    if (!item) return;
    if (t.Movie().ItemAction == "INFO") {
        item->nMessages = t.nMessages;
        // Messages count from 1 and slot 0 is unused: three messages need size 4. The list is
        // never shrunk here, so nMessages tells how many entries are current.
        if (static_cast<int>(item->Messages.size()) <= t.nMessages) item->Messages.resize(t.nMessages + 1);
        for (int k = 1; k <= t.nMessages && k < static_cast<int>(t.Messages.size()); ++k)
            item->Messages[k] = t.Messages[k];
        if (Host().Velmora()) Inventario.ShowBoxTexts(true);
        t.FinishTask();
    } else if (t.Movie().ItemAction == "GRAPH_FRAME") {
        GraphFrame(t, *item);
    }
}

void ItemOwnerStep(Task& t) {
    if (!t.Item) return;
    t.Item->Owner = ValueAsText(t.val);
    if (t.Movie().RefreshInventory) Inventario.RefreshBoxes(0, 0);
}

void ProcessAlpha(Task& t) {
    rt::Clip* clip = t.CurrentMovie;
    if (!clip) {
        t.FinishTask();
        return;
    }
    // Repeated fractional steps drift by rounding; a step that lands within
    // that drift of the end has reached it.
    constexpr double kDrift = 1e-9;
    // AlphaTo is a percentage and clip alpha a fraction: 50 becomes 0.5.
    const double end = t.Movie().AlphaTo / 100;
    const double next = clip->alpha() + t.DeltaAlpha;
    // A step of 0 never gets anywhere: the tween ends on its target at once.
    if (t.DeltaAlpha == 0 || (t.DeltaAlpha > 0 ? next >= end - kDrift : next <= end + kDrift)) {
        clip->setAlpha(end);
        t.FinishTask();
    } else {
        clip->setAlpha(next);
    }
}

void ProcessRotate(Task& t) {
    TweenState& tween = t.Tween();
    rt::Clip* clip = t.CurrentMovie;
    const double delta = tween.DeltaRotate.value_or(0);
    const double final = tween.FinalRotation.value_or(0);
    // The angle is accumulated in the tween state and not read back from the clip, so it can be
    // compared with a target beyond a full turn. At 80 with a delta of 15 and a target of 90 it
    // becomes 95, and the clip is set to 90.
    tween.CurRotation = tween.CurRotation.value_or(0) + delta;
    const bool arrived = delta > 0 ? *tween.CurRotation >= final : *tween.CurRotation <= final;
    if (clip) clip->setRotation(arrived ? final : *tween.CurRotation);
    if (arrived) t.FinishTask();
}

TargetStep StepTowardTarget(Task& t) {
    TweenState& tween = t.Tween();
    tween.CurrentY += t.DeltaY;
    tween.CurrentX += t.DeltaX;
    // An axis without a target takes its current value as target and so counts as done at once.
    const double tx = tween.TargetX.value_or(tween.CurrentX), ty = tween.TargetY.value_or(tween.CurrentY);
    TargetStep s;
    s.xDone = t.DeltaX < 0 ? tween.CurrentX <= tx : tween.CurrentX >= tx;
    s.yDone = t.DeltaY < 0 ? tween.CurrentY <= ty : tween.CurrentY >= ty;
    // Only the reported value is held at the target. With CurrentX 95, delta 10 and target 100,
    // CurrentX becomes 105 and x is 100; CurrentX runs on while the other axis catches up, and
    // xDone stays true.
    s.x = s.xDone ? tx : tween.CurrentX;
    s.y = s.yDone ? ty : tween.CurrentY;
    if (t.UpdateDepthOrder) Engine.CheckVisibilityEnterFrame = true;
    return s;
}

// Here x is the width and y the height. Without a clip the values still advance, so the task can
// finish.
void ProcessResize(Task& t) {
    const TargetStep s = StepTowardTarget(t);
    if (rt::Clip* clip = t.Tween().MovingClip) {
        clip->setWidth(s.x);
        clip->setHeight(s.y);
    }
    if (s.xDone && s.yDone) t.FinishTask();
}
