// Walking characters: starting, stepping and ending a walk.

#include "world/Walking.h"

#include <cmath>

#include "engine/CharacterRegistry.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Flags.h"
#include "engine/Flows.h"
#include "runtime/Clip.h"
#include "runtime/TextUtil.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/ViewState.h"

namespace {

int Round(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Sets the sign outright instead of flipping it, so repeated calls are harmless and the size that
// perspective scaling gave the clip is kept.
void SetScaleSign(rt::Clip& clip, bool negative) {
    const double sx = std::abs(clip.scaleX());
    clip.setScaleX(negative ? -sx : sx);
}

// Plays a walk label, with the costume suffix when the clip has it.
void PlayWalk(MovieCharacter& c, rt::Clip& clip, const std::string& label) {
    if (c.WalkAlias.empty() || !clip.gotoAndPlay(label + "@" + c.WalkAlias)) clip.gotoAndPlay(label);
    clip.set("IsPlaying", true);
}

// A walk of an exit arrow's list places the character at once, unless the
// list also moves inventory items.
bool IsInstantWalk(Task& task) {
    // An answer already stored on the walk wins over the rules below. Only a true result is stored
    // there; a false one is worked out again on the next call.
    if (task.Walk().InstantWalk) return *task.Walk().InstantWalk;
    Friend* list = task.ParentFriend;
    if (!list || !list->TargetItem || !StartsWith(list->TargetItem->ID, "FLECHA") ||
        StartsWith(list->Name, "DELAY"))
        return false;
    for (const char* action : {"ADD", "DROP", "INSERT"}) {
        if (list->HasTask(TaskKind::Inventory, std::string(action))) return false;
    }
    task.Walk().InstantWalk = true;
    return true;
}

Scene* SceneOf(MovieCharacter& c) {
    if (c.CurItem && c.CurItem->Scene) return c.CurItem->Scene;
    return c.CurrentScene ? c.CurrentScene : Engine.curScene;
}

}  // namespace

bool WalkCharacterTo(double x, double y, MovieCharacter* character) {
    Scene* scene = Engine.curScene;
    if (!character && scene && scene->Personaje) character = FindMovieCharacter(scene->Personaje->name());
    if (!character || !scene) return false;
    MovieCharacter& c = *character;
    if (c.swWalking) return false;
    rt::Clip* clip = c.CurMovie ? c.CurMovie : (c.CurItem ? c.CurItem->mc : nullptr);
    if (!clip) return false;
    Task* task = c.WalkTask;

    if ((Engine.InstantArrowWalks && task && IsInstantWalk(*task)) || Host().FastTesting()) {
        clip->setX(x);
        clip->setY(y);
        if (task && !task->Position.empty() && c.CurItem) SetOrientation(*scene, task->Position, c.CurItem);
        // The task is taken off the character before it finishes, so a walk that finishing might
        // start can set its own WalkTask without having it cleared here.
        c.WalkTask = nullptr;
        if (task) task->FinishTask();
        UpdateDepthOrder();
        ProcessProximity(clip, true);
        return true;
    }

    // The exact target is kept apart from the route, whose points are cell centres or midpoints
    // between them; PlaceAtWalkTarget uses it for the last step.
    c.MouseX = x;
    c.MouseY = y;
    const SceneRect wr = scene->WalkRangeRect.value_or(SceneRect{});
    const GridCell end = PointToGridCell(x, y, wr.left, wr.top, scene->CellWidth, scene->CellHeight);
    Engine.EndRow = end.row;
    Engine.EndCol = end.col;
    // The bounds are inclusive. A scene without a walk range is refused here as well, since wr is
    // then only a default rectangle.
    if (!scene->WalkRangeRect || x < wr.left || x > wr.right || y < wr.top || y > wr.bottom) {
        c.swWalking = false;
        RemoveWalkingCharacter(&c, "WALK_OUTSIDE");
        c.curWalking = -1;
        if (c.curWalkMode.empty()) c.curWalkMode = c.LastWalkMode.value_or("");
        if (!c.curWalkMode.empty() && c.CurItem) SetOrientation(*scene, c.curWalkMode, c.CurItem);
        RefuseWalk(c);
        return false;
    }
    // Clearing the mode makes the first step see a change and play its label, even when the
    // previous walk ended in the same mode. The old mode is saved first, so that a walk ending
    // without a step still has a pose.
    if (!c.curWalkMode.empty()) c.LastWalkMode = rt::text::Upper(c.curWalkMode);
    c.curWalkMode.clear();
    const GridCell start =
        PointToGridCell(clip->x(), clip->y(), wr.left, wr.top, scene->CellWidth, scene->CellHeight);
    Engine.StartRow = start.row;
    Engine.StartCol = start.col;

    // The scene's active character, when it is another one, stands in the way.
    Item* obstacle = nullptr;
    if (rt::Clip* other = scene->Personaje; other && other != clip && other->visible()) {
        Item* otherItem = scene->CurCharacterItem;
        auto range = scene->Movie ? scene->Movie->childByName("mcWalkRange") : nullptr;
        // A base that is already blocked is left alone; otherwise the unblocking after planning
        // would free cells this call did not block.
        if (otherItem && !otherItem->BaseBlocked && FindMovieCharacter(other->name()) != &c &&
            !other->hitTestObject(*clip) && range && other->hitTestObject(*range)) {
            UpdateWalkBase(*scene, *otherItem, true, true);
            obstacle = otherItem;
        }
    }
    PlanWalkPath(c);
    // The base is blocked only while the route is planned, so it shapes this route and does not
    // stay in the grid. It must be freed before the early return below.
    if (obstacle) UpdateWalkBase(*scene, *obstacle, false, true);

    if (!c.PathPoints || c.PathPoints->empty()) {
        RefuseWalk(c);
        return false;
    }
    return true;
}

// A walk that cannot start: the task finishes with the flag "NOT_WALKABLE",
// or its flow is aborted when it asks for that.
void RefuseWalk(MovieCharacter& c) {
    Task* task = c.WalkTask;
    // Cleared before the task finishes or its flow is aborted, so neither can meet this refused
    // walk still attached to the character.
    c.WalkTask = nullptr;
    if (!task) return;
    if (task->Walk().AbortIfUnreachable) {
        // The walk's own flow: aborting "every flow" for a walk of a free flow
        // would end flows that have nothing to do with it.
        AbortFlows(task->ParentFriend ? task->ParentFriend : Engine.curFlowFriend);
    } else {
        AddAction("NOT_WALKABLE");
        task->FinishTask();
    }
}

void ProcessWalkingCharacters() {
    // Steps run over a copy because a walk that ends calls RemoveWalkingCharacter during the loop.
    // Entries start at index 1, so slot 0 is skipped.
    const std::vector<MovieCharacter*> walking(Engine.WalkingMovieCharacters.begin() + 1,
                                               Engine.WalkingMovieCharacters.end());
    for (MovieCharacter* c : walking) {
        if (c) ProcessWalkingCharacter(*c);
    }
    for (int k = 1; k <= Engine.nWalkingMovieCharacters; ++k) {
        MovieCharacter* c = Engine.WalkingMovieCharacters[k];
        if (!c) continue;
        if (c->CurItem && c->CurItem->mc) ProcessProximity(c->CurItem->mc);
        Engine.CheckVisibilityEnterFrame = true;
    }
}

// The route is stored from target to start, and curWalking counts down to 0. With 5 points it
// starts at 4, the next four frames step to points 3, 2, 1 and 0, and the fifth ends the walk.
void ProcessWalkingCharacter(MovieCharacter& c) {
    if (c.swWalking && c.curWalking > 0 && c.PathPoints &&
        c.curWalking < static_cast<int>(c.PathPoints->size())) {
        StepAlongPath(c);
    } else {
        StopWalkingCharacter(c);
    }
}

void StepAlongPath(MovieCharacter& c) {
    rt::Clip* clip = c.CurMovie;
    if (!clip || !c.PathPoints) return;
    const auto& path = *c.PathPoints;
    // Decremented first, because the current index is the point where the walker already stands;
    // path[curWalking - 1] below is then the point after this step.
    --c.curWalking;
    const auto [px, py] = path[c.curWalking];
    Engine.DeltaX = Round(px - clip->x());
    Engine.DeltaY = Round(py - clip->y());
    bool vertical = false;
    if (Engine.DeltaX == 0) {
        vertical = true;
        c.HWalkCounter = 0;
        // A sideways step keeps the front or back animation after two vertical steps, or when the
        // following step is vertical, which avoids a flicker on staircase routes. Both counters
        // then become 1, so a second sideways step in a row turns lateral unless a vertical one
        // follows it.
        ++c.VWalkCounter;
    } else if (c.VWalkCounter >= 2 || (c.curWalking > 0 && Round(path[c.curWalking - 1].first - px) == 0)) {
        vertical = true;
        c.HWalkCounter = c.VWalkCounter = 1;
    } else {
        ++c.HWalkCounter;
        c.VWalkCounter = 0;
    }
    if (vertical) {
        if (!c.KeepMirror) SetScaleSign(*clip, false);
        // Stage y grows downwards, so a positive difference shows the front. The label is played
        // only when the mode changes, as replaying it each frame would restart the animation.
        if (Engine.DeltaY > 0) {
            if (c.curWalkMode != "Front") {
                PlayWalk(c, *clip, "Walk_Front");
                c.curWalkMode = "Front";
            }
        } else if (c.curWalkMode != "Back") {
            PlayWalk(c, *clip, "Walk_Back");
            c.curWalkMode = "Back";
        }
    } else {
        const bool left = c.LateralFacing == "LEFT";
        // LateralFacing says which way the unmirrored clip looks. For "LEFT", moving right needs a
        // negative scale and moving left a positive one; otherwise the signs swap.
        SetScaleSign(*clip, Engine.DeltaX > 0 ? left : !left);
        if (c.curWalkMode != "Lateral") {
            std::string label = "Walk_Lateral";
            if (!c.SingleLateral) {
                const bool negative = clip->scaleX() < 0;
                // Reads the sign set just above. Moving right makes negative equal to left and
                // picks Walk_Lateral_D, moving left picks Walk_Lateral_I, whichever way the clip
                // is drawn.
                label = negative == left ? "Walk_Lateral_D" : "Walk_Lateral_I";
            }
            PlayWalk(c, *clip, label);
            c.curWalkMode = "Lateral";
        }
    }
    if (c.curWalking == 0) {
        PlaceAtWalkTarget(c);
    } else {
        clip->setX(px);
        clip->setY(py);
    }
}

void PlaceAtWalkTarget(MovieCharacter& c) {
    if (!c.CurMovie) return;
    c.CurMovie->setX(c.MouseX);
    c.CurMovie->setY(c.MouseY);
}

void StopWalkingCharacter(MovieCharacter& c) {
    c.swWalking = false;
    RemoveWalkingCharacter(&c, "STOP_WALKING");
    c.curWalking = -1;
    // The mode is still empty when no step was taken, so the pose of the previous walk is used.
    if (c.curWalkMode.empty()) c.curWalkMode = c.LastWalkMode.value_or("");
    if (!c.curWalkMode.empty()) {
        c.LastWalkMode = rt::text::Upper(c.curWalkMode);
        if (Scene* scene = Engine.curScene; scene && c.CurItem)
            SetOrientation(*scene, c.curWalkMode, c.CurItem);
    }
    if (Task* task = c.WalkTask) {
        // The task's mirroring comes after SetOrientation so that it has the last word on the sign
        // of the scale.
        if (task->Orientation && c.CurMovie) SetScaleSign(*c.CurMovie, *task->Orientation != "POSITIVE");
        c.WalkTask = nullptr;
        task->FinishTask();
    }
}

void PauseWalkingCharacters(bool stop) {
    for (int k = 1; k <= Engine.nMovieCharacters; ++k) {
        MovieCharacter* c = Engine.MovieCharacters[k].get();
        // Only the clip's playback changes here; swWalking and the route position stay as they
        // are, so the walk can resume where it was.
        if (!c || !c->swWalking || !c->CurMovie) continue;
        if (stop) {
            c->CurMovie->stop();
        } else {
            c->CurMovie->play();
        }
    }
}

void StoreWalkPaths() {
    for (int k = 1; k <= Engine.nMovieCharacters; ++k) {
        MovieCharacter* c = Engine.MovieCharacters[k].get();
        if (c && c->swWalking) c->PathToArrays();
    }
}

void RebuildWalkPaths() {
    for (int k = 1; k <= Engine.nMovieCharacters; ++k) {
        MovieCharacter* c = Engine.MovieCharacters[k].get();
        // swWalking must already hold its restored value, since characters not marked as walking
        // are passed over.
        if (c && c->swWalking) c->ArraysToPath();
    }
}

void MovieCharacter::StopAllWalking() {
    StopWalkingCharacter(*this);
}
