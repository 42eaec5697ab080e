/*
 * Handles three separate kinds of task: ending the game, jumping to another item's event list, and
 * masking one scene clip with another. Each finishes its task within the same call. The masks are
 * kept in two parallel lists, Engine.MaskTargets and Engine.MaskClips, counted by nMasks and used
 * from index 1, so both lists and the count must change together.
 */
#include "tasks/EndJumpMaskTasks.h"

#include "engine/BeginFinish.h"
#include "engine/Engine.h"
#include "engine/Factories.h"
#include "engine/Flows.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "runtime/TextUtil.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskExecution.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

rt::Clip* SceneClip(Task& t, const TaskValue& path) {
    if (!Engine.curScene) return nullptr;
    const std::string text = ResolveText(TaskValueText(path), &t);
    if (text.empty()) return nullptr;
    return Engine.curScene->FindMovie(text);
}

void RemoveMaskEntry(int index) {
    // Slot 0 is not an entry, so the -1 of a failed lookup is turned away here too.
    if (index < 1 || index > Engine.nMasks) return;
    Engine.MaskClips.erase(Engine.MaskClips.begin() + index);
    Engine.MaskTargets.erase(Engine.MaskTargets.begin() + index);
    --Engine.nMasks;
}

int FindEntry(const std::vector<rt::ClipRef>& list, const rt::Clip* clip) {
    if (!clip) return -1;
    const std::string path = clip->path();
    // Clips are compared by path, so a different clip object at the same path matches too; empty
    // references are skipped.
    for (int k = 1; k <= Engine.nMasks && k < static_cast<int>(list.size()); ++k) {
        if (list[k] && list[k]->path() == path) return k;
    }
    return -1;
}

}  // namespace

int FindMaskedClip(const rt::Clip* clip) {
    return FindEntry(Engine.MaskTargets, clip);
}

int FindMaskClip(const rt::Clip* clip) {
    return FindEntry(Engine.MaskClips, clip);
}

void ExecFinishGame(Task& t) {
    t.FinishTask();
    // Empty fields fall back to fixed names; PlayFinalMusic is changed only when the task gives a
    // value.
    Engine.EndFrame = t.SceneChange().EndFrame.empty() ? "Ganaste" : t.SceneChange().EndFrame;
    Engine.SceneRef = t.SceneChange().SceneRef.empty() ? "Scene2" : t.SceneChange().SceneRef;
    if (t.SceneChange().PlayFinalMusic) Engine.PlayFinalMusic = *t.SceneChange().PlayFinalMusic;
    AbortFlows();
    FinishGame(t.StopAllAudio);
}

void ExecJumpFriend(Task& t) {
    t.Walk().TargetItemName = rt::text::Upper(t.Walk().TargetItemName);
    t.Call().TargetFriendName = rt::text::Upper(t.Call().TargetFriendName);
    Item* object = FindItem(t.Walk().TargetItemName, &t);
    Friend* target = object ? object->FindFriend(t.Call().TargetFriendName) : nullptr;
    Friend* own = t.ParentFriend;
    t.FinishTask();
    // The running list ends even when the jump target turns out to be missing, disabled or already
    // running.
    EndFlow(own);
    // Ready when the list exists, is enabled and is not running already.
    if (!target || !target->FriendEnabled || target->State == 1) return;
    if (own) {
        target->DragItem = own->DragItem;
        target->TargetItem = own->TargetItem;
    }
    if (t.Call().EventStartTask.empty())
        Run(target);
    else
        Run(target, t.Call().EventStartTask);
}

void ExecMask(Task& t) {
    rt::Clip* clip = SceneClip(t, t.val);
    if (!clip) {
        t.FinishTask();
        return;
    }
    if (t.Action == "START") {
        rt::Clip* maskClip = SceneClip(t, TaskValue(t.MovieName));
        if (maskClip) {
            const int byMasked = FindMaskedClip(clip);
            // Both lookups must give the same entry; a pair matched in two different entries
            // counts as new.
            const bool registered = byMasked != -1 && byMasked == FindMaskClip(maskClip);
            rt::Clip* previous = nullptr;
            int previousEntry = -1;
            for (int k = 1; k <= Engine.nMasks; ++k) {
                // The mask is matched by name here, to find the clip it served before.
                if (Engine.MaskClips[k] && Engine.MaskClips[k]->name() == maskClip->name()) {
                    previousEntry = k;
                    previous = Engine.MaskTargets[k];
                    break;
                }
            }
            rt::Clip* parent = maskClip->parent();
            // Without a parent the mask becomes null, and the check below then registers nothing.
            clip->setMask(parent ? parent->childByName(maskClip->name()) : nullptr);
            if (clip->mask()) {
                // The earlier target's entry goes only if that clip no longer has a mask.
                if (previous && previous != clip && !previous->mask()) RemoveMaskEntry(previousEntry);
                if (!registered) {
                    Engine.MaskTargets.push_back(clip);
                    Engine.MaskClips.push_back(maskClip);
                    ++Engine.nMasks;
                }
            }
        }
    } else if (t.Action == "END") {
        if (clip->mask()) {
            const int entry = FindMaskedClip(clip);
            if (entry >= 1) RemoveMaskEntry(entry);
            clip->setMask(nullptr);
        }
    }
    t.FinishTask();
}
