#include "tasks/TweenSteps.h"

#include "engine/Engine.h"
#include "engine/Factories.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "tasks/ClipFrames.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"

namespace {

Item* StepItem(Task& t) {
    if (t.ItemName && !t.ItemName->empty()) return FindItem(ResolveText(*t.ItemName, &t), &t);
    return t.ParentFriend ? t.ParentFriend->Item : nullptr;
}

void GraphFrame(Task& t, Item& item) {
    const std::string frame = ResolveText(ValueAsText(t.ItemValue), &t);
    item.curGraphFrame = frame;
    t.CurrentMovie = item.mc;
    if (item.mc) item.mc->setRef<Item>("ParentItem", &item);
    rt::Clip* graph = item.Graph();
    rt::Clip* boxCopy = item.InInventory ? item.InventoryGraph : nullptr;
    if (t.GraphFrameMode == "STOP") {
        if (graph) GotoClipFrame(*graph, frame, false);
        if (boxCopy) GotoClipFrame(*boxCopy, frame, false);
        if (graph && !boxCopy) MarkPlaying(*graph, false);
    } else if (item.InventoryGraph) {
        GotoClipFrame(*item.InventoryGraph, frame, true);
    } else if (graph && GotoClipFrame(*graph, frame, true)) {
        MarkPlaying(*graph, true);
    }
    if (t.PlayMode == "SYNC" && graph) {
        graph->setRef<Task>("Task", &t);
        t.AniMovieTarget = graph;
    }
}

}  // namespace

void ItemInfoStep(Task& t) {
    Item* item = StepItem(t);
    if (!item) return;
    if (t.ItemAction == "INFO") {
        item->nMessages = t.nMessages;
        if (static_cast<int>(item->Messages.size()) <= t.nMessages) item->Messages.resize(t.nMessages + 1);
        for (int k = 1; k <= t.nMessages && k < static_cast<int>(t.Messages.size()); ++k)
            item->Messages[k] = t.Messages[k];
        t.FinishTask();
    } else if (t.ItemAction == "GRAPH_FRAME") {
        GraphFrame(t, *item);
    }
}

void ItemOwnerStep(Task& t) {
    if (t.Item) t.Item->Owner = ValueAsText(t.val);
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
    const double end = t.AlphaTo / 100;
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
    rt::Clip* clip = t.CurrentMovie;
    const double delta = t.DeltaRotate.value_or(0);
    const double final = t.FinalRotation.value_or(0);
    t.CurRotation = t.CurRotation.value_or(0) + delta;
    const bool arrived = delta > 0 ? *t.CurRotation >= final : *t.CurRotation <= final;
    if (clip) clip->setRotation(arrived ? final : *t.CurRotation);
    if (arrived) t.FinishTask();
}

void ProcessResize(Task& t) {
    rt::Clip* clip = t.MovingClip;
    t.CurrentY += t.DeltaY;
    t.CurrentX += t.DeltaX;
    const double tx = t.TargetX.value_or(t.CurrentX), ty = t.TargetY.value_or(t.CurrentY);
    const bool xDone = t.DeltaX < 0 ? t.CurrentX <= tx : t.CurrentX >= tx;
    const bool yDone = t.DeltaY < 0 ? t.CurrentY <= ty : t.CurrentY >= ty;
    if (clip) {
        clip->setWidth(xDone ? tx : t.CurrentX);
        clip->setHeight(yDone ? ty : t.CurrentY);
    }
    if (t.UpdateDepthOrder) Engine.CheckVisibilityEnterFrame = true;
    if (xDone && yDone) t.FinishTask();
}
