/*
 * Moves a clip to a destination at once, or prepares a tween and takes its first step. ExecMove
 * settles the mode and distance, finds the clip and its object, and updates the ground under the
 * object before anything moves. The tween state on the task carries the clip, target and current
 * position on to later steps and to FinishMove. A direct move finishes its task in the same call,
 * while a tween hands it to the per-frame state.
 */
#include "tasks/MoveTasks.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/HaltEngine.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "runtime/Stage.h"
#include "tasks/Friend.h"
#include "tasks/PathEval.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/TerrainUpload.h"
#include "world/WalkGrid.h"
#include "world/Walking.h"

namespace {

// The returned pointer does not own the child. A null clip gives null, so callers can pass a
// missing scene clip straight in.
rt::Clip* Child(rt::Clip* clip, const std::string& name) {
    return clip ? clip->childByName(name).get() : nullptr;
}

// A path that leads to something other than a clip counts as not found.
rt::Clip* PathClip(rt::Clip* start, const std::string& path) {
    if (!start) return nullptr;
    PathTarget t = PathEval::eval(start, path);
    return t.IsClip() ? t.clip : nullptr;
}

// The destination's point: its mcTarget child when asked for and present.
rt::Clip* AimedAt(rt::Clip* destination, const Task& t) {
    if (!destination) return nullptr;
    if (rt::Clip* target = Child(destination, "mcTarget"); target && t.Walk().UseTargetPoint) return target;
    return destination;
}

// The origin of a clip in the coordinates of another.
rt::Point OriginIn(const rt::Clip& clip, const rt::Clip* space) {
    // Going through stage coordinates lets the two clips have different parents and scales. With
    // no space given, the result stays in stage coordinates.
    const rt::Point stage = clip.localToGlobal({0, 0});
    return space ? space->globalToLocal(stage) : stage;
}

// The facing a DIRECT move towards an object takes from the object's ID; the
// last word found wins.
std::string FacingFromId(const std::string& id) {
    // The order of the checks decides, not the order in the ID: "ARRIBA_DERECHA" gives RIGHT first
    // and then BACK.
    std::string facing;
    if (id.find("DERECHA") != std::string::npos) facing = "RIGHT";
    if (id.find("IZQUIERDA") != std::string::npos) facing = "LEFT";
    if (id.find("ARRIBA") != std::string::npos) facing = "BACK";
    if (id.find("ABAJO") != std::string::npos) facing = "FRONT";
    return facing;
}

struct Moved {
    rt::Clip* clip = nullptr;
    Item* object = nullptr;
    bool character = false;
};

// The clip the task moves, marked as moving; none finishes the task.
Moved FindMoved(Task& t) {
    Moved m;
    const std::string& a = t.Action;
    Scene* scene = Engine.curScene;
    if (a == "ITEM") {
        m.object = t.ItemName ? FindItem(ResolveText(*t.ItemName, &t), &t) : nullptr;
        m.clip = m.object ? m.object->mc : nullptr;
    } else if (a == "MOVIE") {
        const std::string path = ResolveText(t.MovieName, &t);
        m.clip = PathClip(Host().Root(), path);
        if (!m.clip && scene) m.clip = PathClip(scene->Movie, path);
        // A MOVIE move returns here, without an object and without the Moving flag, and asks for
        // no terrain refresh.
        if (m.clip) t.pRefreshTerrain = false;
        return m;
    } else if (a == "CHARACTER") {
        const std::string name = ResolveText(t.CharacterMovieName, &t);
        // An empty name means the current scene's Personaje; any other name must be a direct child
        // of the scene's clip.
        m.clip = name.empty() ? (scene ? scene->Personaje.get() : nullptr)
                              : Child(scene ? scene->Movie : nullptr, name);
        m.object = m.clip ? m.clip->ref<Item>("ParentItem") : nullptr;
        m.character = true;
    }
    if (m.clip) m.clip->set("Moving", true);
    return m;
}

// Runs while the clip still stands at its old place. Unless RefreshTerrainState is 2, the refresh
// choice is worked out again: the scene's current character is just marked for a new base scan,
// and any other object gets the full refresh. With state 2 the task's own pRefreshTerrain stands.
void FreeBase(Task& t, Moved& m) {
    Item* object = m.object;
    if (!object) return;
    Scene* scene = object->Scene;
    if (t.RefreshTerrainState != 2) {
        const bool current = scene && scene->CurCharacterItem == object;
        t.pRefreshTerrain = !current;
        if (current) object->ReScanBase = true;
    }
    if (!t.pRefreshTerrain) return;
    if (scene) UpdateWalkBase(*scene, *object, false);
    object->ReScanBase = true;
    RedrawTerrainMap();
}

// The perspective scale at the clip's new place (a character's by default)
// and the object's hit rectangle there.
void AfterMove(Task& t, const Moved& m) {
    // The first test asks whether the task has a setting, the second what it says. An explicit
    // false therefore holds for a character too, while an unset value becomes true for characters
    // and false for the rest.
    if (!t.Walk().ProcessProximity) t.Walk().ProcessProximity = m.character;
    if (*t.Walk().ProcessProximity) ProcessProximity(m.clip, true);
    if (m.object) m.object->RefreshHitRect();
}

void Direct(Task& t, Moved& m) {
    TweenState& tween = t.Tween();
    rt::Clip* clip = m.clip;
    rt::Clip* parent = clip->parent();
    if (t.Walk().TargetItemName == "TARGET" && t.ParentFriend && t.ParentFriend->Item) {
        Item* owner = t.ParentFriend->Item;
        // TARGET becomes an ordinary path for the branch below: an owner clip named "mcDoor" gives
        // "mcDoor.mcTarget". A path already on the task wins, and then Position is not derived
        // either.
        if (rt::Clip* target = Child(owner->mc, "mcTarget"); target && !t.Walk().TargetClipPath) {
            t.Walk().TargetClipPath = owner->mc->name() + "." + target->name();
            if (t.Position.empty()) t.Position = FacingFromId(owner->ID);
        }
    }
    if (!clip->visible() && m.object && Child(m.object->mc, "mcBase") && !m.object->AlwaysWalkable)
        clip->set("mcMoveInvisibleFrameCounter", Engine.NewVersion);

    if (t.Walk().FollowPointer) {
        rt::Stage* stage = Host().Stage();
        const rt::Point p = stage ? stage->pointer() : rt::Point{};
        // The pointer is in stage coordinates, but x and y are relative to the parent, so it is
        // converted when there is one.
        const rt::Point local = parent ? parent->globalToLocal(p) : p;
        clip->setX(local.x);
        clip->setY(local.y);
    } else if (t.Walk().TargetClipPath) {
        const std::string path = ResolveText(*t.Walk().TargetClipPath, &t);
        // Tried from the root, then from the clip's parent, then as the plain name of a sibling.
        rt::Clip* destination = PathClip(Host().Root(), path);
        if (!destination) destination = PathClip(parent, path);
        if (!destination) destination = Child(parent, path);
        if (!destination) {
            // FindMoved may have raised this flag, so it is lowered before giving up; the clip
            // keeps its place.
            clip->set("Moving", false);
            t.FinishTask();
            return;
        }
        tween.TargetMovie = destination;
        const rt::Point p = OriginIn(*AimedAt(destination, t), parent);
        // A kept axis ignores the offset as well. Otherwise a target at 200 with an offset of -15
        // puts the clip at 185.
        if (!t.KeepX) clip->setX(p.x + t.Walk().MoveOffsetX);
        if (!t.KeepY) clip->setY(p.y + t.Walk().MoveOffsetY);
    } else {
        clip->setX(clip->x() + tween.DistanceX);
        clip->setY(clip->y() + tween.DistanceY);
    }
    clip->set("Moving", false);
    AfterMove(t, m);
    if (m.character) UpdateDepthOrder();
    t.FinishTask();
}

void Tween(Task& t, Moved& m) {
    TweenState& tween = t.Tween();
    rt::Clip* clip = m.clip;
    Scene* scene = Engine.curScene;
    rt::Clip* sceneClip = scene ? scene->Movie : nullptr;
    if (t.Walk().TargetClipPath) {
        const std::string path = ResolveText(*t.Walk().TargetClipPath, &t);
        rt::Clip* destination = PathClip(Host().Root(), path);
        if (!destination) destination = Child(sceneClip, path);
        if (!destination) {
            StopEngine("MOVE task " + t.ID + ": no clip " + path + " to move to");
            return;
        }
        tween.TargetMovie = destination;
        // Measured in the scene clip's coordinates, which match the moved clip's x and y when it
        // sits directly in the scene clip.
        const rt::Point p = OriginIn(*AimedAt(destination, t), sceneClip);
        tween.TargetX = t.KeepX ? clip->x() : p.x + t.Walk().MoveOffsetX;
        tween.TargetY = t.KeepY ? clip->y() : p.y + t.Walk().MoveOffsetY;
        // The distance is derived again from the target, replacing any distance the task brought.
        tween.DistanceX = *tween.TargetX - clip->x();
        tween.DistanceY = *tween.TargetY - clip->y();
    } else {
        tween.TargetX = clip->x() + tween.DistanceX;
        tween.TargetY = clip->y() + tween.DistanceY;
    }
    // A distance of 120 over 24 frames gives steps of 5. With no frame count, or zero, the task's
    // own deltas stay and the division is skipped.
    if (t.Movie().AlphaFrames && *t.Movie().AlphaFrames != 0) {
        t.DeltaX = tween.DistanceX / *t.Movie().AlphaFrames;
        t.DeltaY = tween.DistanceY / *t.Movie().AlphaFrames;
    }
    // The first step is taken here, so the clip has already moved when the per-frame state begins.
    tween.CurrentX = clip->x() + t.DeltaX;
    tween.CurrentY = clip->y() + t.DeltaY;
    clip->setX(tween.CurrentX);
    clip->setY(tween.CurrentY);
    // From here every step points towards the target.
    t.DeltaX = *tween.TargetX > clip->x() ? std::fabs(t.DeltaX) : -std::fabs(t.DeltaX);
    t.DeltaY = *tween.TargetY > clip->y() ? std::fabs(t.DeltaY) : -std::fabs(t.DeltaY);
    AfterMove(t, m);
    // An axis with a zero step would never arrive, so it is put on its target now.
    if (t.DeltaX == 0) {
        tween.CurrentX = *tween.TargetX;
        clip->setX(tween.CurrentX);
    }
    if (t.DeltaY == 0) {
        tween.CurrentY = *tween.TargetY;
        clip->setY(tween.CurrentY);
    }
    t.State = Task::StatePerFrame;
}

}  // namespace

void ExecMove(Task& t) {
    TweenState& tween = t.Tween();
    std::string mode = t.Walk().MoveMode;
    // The local copy changes, not the task's MoveMode. Fast testing turns a tween into a single
    // jump.
    if (mode == "TWEEN" && Host().FastTesting()) mode = "DIRECT";
    // A delta doubles as the distance when none is given: a delta of 5 with no target clip moves
    // the clip by 5.
    if (t.DeltaX != 0 && tween.DistanceX == 0) tween.DistanceX = t.DeltaX;
    if (t.DeltaY != 0 && tween.DistanceY == 0) tween.DistanceY = t.DeltaY;
    Moved m = FindMoved(t);
    if (!m.clip) {
        t.FinishTask();
        return;
    }
    // Stored before the move, because Direct can finish the task and FinishMove looks the object
    // up through this clip.
    tween.MovingClip = m.clip;
    if (t.Action != "MOVIE") FreeBase(t, m);
    if (mode == "DIRECT")
        Direct(t, m);
    else if (mode == "TWEEN")
        Tween(t, m);
    // Any other mode leaves the task running without moving anything.
}

// Does nothing for a clip without a ParentItem, or when no clip was ever found.
void FinishMove(Task& t) {
    rt::Clip* clip = t.Tween().MovingClip;
    Item* object = clip ? clip->ref<Item>("ParentItem") : nullptr;
    if (!object) return;
    object->ComputeFrontLine();
    object->RefreshHitRect();
}
