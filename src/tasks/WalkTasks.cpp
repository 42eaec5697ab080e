/*
 * Starts the walk a task asks for and tidies up once it ends. ExecWalk settles who walks, stores
 * that item in the task, and passes both to one of three handlers chosen by the task's Action. A
 * handler works out a point in the scene's coordinates, hangs the task on the walker, frees the
 * walker's own base if it stands blocked, and only then asks WalkCharacterTo for the walk. Calls
 * that can stop the engine are followed by a look at Engine.GameOver before more work is done.
 * FinishWalk later reads what the CHARACTER handler left in the task and its item to turn the two
 * characters.
 */
#include "tasks/WalkTasks.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/CharacterPlacement.h"
#include "engine/CharacterRegistry.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/Flags.h"
#include "engine/Flows.h"
#include "engine/GameScreens.h"
#include "engine/HaltEngine.h"
#include "engine/TraceLog.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskExecution.h"
#include "world/InventoryCalls.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/TerrainUpload.h"
#include "world/ViewState.h"
#include "world/WalkGrid.h"
#include "world/Walking.h"

namespace {

// WalkCharacterTo gets points in the scene's own coordinates, while IsPointWalkable gets stage
// points, so conversion happens just before a walk starts. A scene without a clip gets the stage
// point unchanged.
rt::Point InScene(const Scene& scene, rt::Point stage) {
    return scene.Movie ? scene.Movie->globalToLocal(stage) : stage;
}

// Clips can sit in different parents, so their x and y cannot be compared directly; their origins
// on the stage can.
rt::Point OriginOnStage(const rt::Clip& clip) {
    return clip.localToGlobal(rt::Point{0, 0});
}

// Takes stage coordinates. The flag is always true here, so the scene's walk blockers count,
// whereas ExecWalk makes them depend on the event for a tap.
bool Walkable(Scene& scene, double x, double y) {
    const bool withBlockers = true;
    return IsPointWalkable(scene, x, y, &withBlockers);
}

// A destination that the walk cannot take: the task finishes with the flag
// "NOT_WALKABLE", or its flow is aborted when it asks for that.
void Refuse(Task& t, MovieCharacter& walker) {
    // RefuseWalk receives only the walker, so the task must be hung on it first.
    walker.WalkTask = &t;
    RefuseWalk(walker);
}

// MOUSE: the tapped point.
void WalkToPointer(Task& t, Scene& scene, MovieCharacter& walker) {
    walker.WalkTask = &t;
    const rt::Point p = InScene(scene, rt::Point{Engine.ReleaseXMouse, Engine.ReleaseYMouse});
    t.Tween().TargetX = p.x;
    t.Tween().TargetY = p.y;
    // The order matters: the walker's own base may be what blocks its cells. Only if they are
    // still blocked after it has been freed is the walk refused.
    ReleaseWalkerBase(*t.Item, t);
    if (IsWalkerBlocked(*t.Item)) {
        // Nothing else would ever finish the task and free the pointer.
        TraceLog("WALK " + t.ID + ": " + walker.MovieName + " stands on blocked cells");
        Refuse(t, walker);
    } else {
        WalkCharacterTo(p.x, p.y, &walker);
    }
    // An unset ReleaseNearBases counts as true. This runs after a refusal too, so lifted bases do
    // not stay lifted.
    if (t.ReleaseNearBases.value_or(true)) RestoreLiftedBases(&scene);
}

// Whether a spot is free: walkable, and with a margin walkable a little
// farther out as well.
struct Spot {
    rt::Point at;
    bool nearFree = false;
    bool free = false;
};

Spot Probe(Scene& scene, rt::Point at, rt::Point farther, bool margin) {
    Spot s{at};
    s.nearFree = Walkable(scene, at.x, at.y);
    // Without a margin the farther point is not tested, and free equals nearFree.
    s.free = s.nearFree && (!margin || Walkable(scene, farther.x, farther.y));
    return s;
}

// The square is enough for comparing two distances, so no root is taken.
double Distance2(rt::Point a, rt::Point b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Picks one of two spots: the free ones, else the near-free ones; the
// nearer to the walker, the second on a tie. 0 none, 1 the first, 2 the second.
int Choose(Spot first, Spot second, rt::Point walker) {
    // The margin is given up only when neither spot has it. If the first spot is near-free and the
    // second has its margin, the second wins even when it is farther away.
    if (!first.free && !second.free) {
        first.free = first.nearFree;
        second.free = second.nearFree;
    }
    // With the walker 30 from the first spot and 50 from the second, 900 < 2500 gives 1. At equal
    // distances the comparison fails and gives 2.
    if (first.free && second.free) return Distance2(first.at, walker) < Distance2(second.at, walker) ? 1 : 2;
    if (first.free) return 1;
    if (second.free) return 2;
    return 0;
}

// CHARACTER: a spot beside the other character.
void WalkBesideCharacter(Task& t, Scene& scene, MovieCharacter& walker) {
    if (Host().TestModeActive()) DrawTerrainMap(true);
    SeldomFields& target = t.Seldom();
    const std::string otherName = ResolveText(target.TargetCharacterMovieName, &t);
    target.TargetCharMovie = !otherName.empty() ? scene.Movie->childByName(otherName).get()
                                                : (t.ItemCharacter ? t.ItemCharacter->mc.get() : nullptr);
    if (!target.TargetCharMovie) {
        StopEngine("WALK " + t.ID + ": no character " + otherName + " to walk to in " + scene.Name);
        return;
    }
    target.TargetMovieCharacter = FindMovieCharacter(target.TargetCharMovie->name());
    // Direction flags of an earlier approach go first, so that at most the one set by pick below
    // remains.
    for (const char* flag :
         {"WALK_CHARACTER_RIGHT", "WALK_CHARACTER_LEFT", "WALK_CHARACTER_UP", "WALK_CHARACTER_DOWN"})
        RemoveAction(flag);
    if (t.MovieName.empty()) t.MovieName = "mcTarget";
    // The guide is a child of the other character's clip. Its offset from that clip's origin sets
    // how far away the walker will stand.
    rt::Clip* guide = target.TargetCharMovie->childByName(ResolveText(t.MovieName, &t)).get();
    if (!guide) {
        t.FinishTask();
        return;
    }
    walker.WalkTask = &t;
    ReleaseWalkerBase(*t.Item, t);

    // All three points are on the stage, as Probe and Choose need them.
    const rt::Point W = OriginOnStage(*walker.CurMovie);
    const rt::Point T = OriginOnStage(*target.TargetCharMovie);
    const rt::Point G = OriginOnStage(*guide);
    // Absolute values let the guide lie on either side. With T.x 300 and G.x 360, dx is 60: the
    // side spots are x 240 and 360, and their margins are tested at 228 and 372.
    const double dx = std::abs(G.x - T.x);
    const double dy = std::abs(G.y - T.y);
    rt::Point dest = G;
    bool chosen = false;
    // The flag is kept in two places: as an action for conditions, and in the walker's item, where
    // FinishWalk reads which side was taken.
    auto pick = [&](rt::Point at, const char* flag) {
        dest = at;
        chosen = true;
        AddAction(flag);
        t.Item->FaceToFaceAction = flag;
    };
    if (t.Walk().ApproachFromSide) {
        const Spot left = Probe(scene, {T.x - dx, T.y}, {T.x - 1.2 * dx, T.y}, t.Walk().ApproachMargin);
        const Spot right = Probe(scene, {T.x + dx, T.y}, {T.x + 1.2 * dx, T.y}, t.Walk().ApproachMargin);
        const int side = Choose(left, right, W);
        if (side == 1) pick(left.at, "WALK_CHARACTER_LEFT");
        if (side == 2) pick(right.at, "WALK_CHARACTER_RIGHT");
    }
    // Spots above and below are tried only when no side spot was picked. They ask for the margin
    // whatever ApproachMargin says.
    if (t.Walk().ApproachFromAbove && !chosen) {
        const Spot up = Probe(scene, {T.x, T.y - dy}, {T.x, T.y - 1.2 * dy}, true);
        const Spot down = Probe(scene, {T.x, T.y + dy}, {T.x, T.y + 1.2 * dy}, true);
        const int side = Choose(up, down, W);
        if (side == 1) pick(up.at, "WALK_CHARACTER_UP");
        if (side == 2) pick(down.at, "WALK_CHARACTER_DOWN");
    }
    // With nothing picked, dest is still the guide's own point and no direction flag has been
    // added.
    if (!chosen) RedrawTerrainMap();
    rt::Point p = InScene(scene, dest);
    // Applied after the conversion, because the walker's x and y are scene coordinates as well.
    if (t.KeepX) p.x = walker.CurMovie->x();
    if (t.KeepY) p.y = walker.CurMovie->y();
    if (IsWalkerBlocked(*t.Item) || !WalkCharacterTo(p.x, p.y, &walker)) {
        // An engine already stopped during the walk call is not stopped again with a second
        // message.
        if (Engine.GameOver) return;
        StopEngine("WALK " + t.ID + ": " + walker.MovieName + " cannot walk to " +
                   target.TargetCharMovie->name());
        return;
    }
    if (t.ReleaseNearBases.value_or(true)) RestoreLiftedBases(&scene);
}

// TARGET, ITEM, MOVIE: a target point.
void WalkToTarget(Task& t, Scene& scene, MovieCharacter& walker) {
    rt::Clip* dest = nullptr;
    if (t.Action == "TARGET") {
        Item* target = t.ParentFriend ? t.ParentFriend->TargetItem : nullptr;
        dest = target && target->mc ? target->mc->childByName("mcTarget").get() : nullptr;
        if (!dest) {
            StopEngine("WALK " + t.ID + ": the target has no mcTarget");
            return;
        }
    } else if (t.Action == "ITEM") {
        Item* target = t.ItemName ? FindItem(ResolveText(*t.ItemName, &t), &t) : nullptr;
        if (target && target->mc) {
            if (!t.Walk().UseTargetPoint) {
                dest = target->mc;
            } else if (auto mark = target->mc->childByName("mcTarget")) {
                // An mcTarget nested inside the mcTarget is preferred; otherwise the outer one is
                // the point.
                auto inner = mark->childByName("mcTarget");
                dest = inner ? inner.get() : mark.get();
            }
        }
    } else {
        dest = scene.FindMovie(ResolveText(t.MovieName, &t));
    }
    // This has to come before WalkTask is assigned, or the walk under way would lose the task it
    // must finish.
    if (walker.swWalking) {
        // The walk under way goes on and finishes its own task; this one
        // cannot start.
        TraceLog("WALK " + t.ID + ": " + walker.MovieName + " is walking already");
        t.FinishTask();
        return;
    }
    walker.WalkTask = &t;
    // Without a destination clip this point goes on to WalkCharacterTo, apart from a coordinate
    // replaced by KeepX or KeepY.
    rt::Point p{100000, 100000};
    if (dest) {
        p = InScene(scene, OriginOnStage(*dest));
        // Already there: the task hangs on the walker while StopWalkingCharacter runs and is taken
        // off afterwards. The comparison is exact and uses the point before KeepX and KeepY change
        // it.
        if (p.x == walker.CurMovie->x() && p.y == walker.CurMovie->y()) {
            StopWalkingCharacter(walker);
            walker.WalkTask = nullptr;
            return;
        }
    }
    if (t.KeepX) p.x = walker.CurMovie->x();
    if (t.KeepY) p.y = walker.CurMovie->y();
    const bool openCross =
        !Engine.SkipWalkGrids && (t.FreeTargetPointIfBlocked.value_or(false) || Host().FastTesting());
    // Cells opened here are closed again by RestoreFreedCells at the end. A return added in
    // between would leave them open.
    if (openCross) FreeCrossAtPoint(scene, p.x, p.y);
    ReleaseWalkerBase(*t.Item, t);
    if (IsWalkerBlocked(*t.Item)) {
        TraceLog("WALK " + t.ID + ": " + walker.MovieName + " stands on blocked cells");
        // The task is detached from the walker before it is finished directly, with no refusal as
        // in the MOUSE case.
        walker.WalkTask = nullptr;
        t.FinishTask();
    } else if (!WalkCharacterTo(p.x, p.y, &walker)) {
        // A failure is only logged here, while the CHARACTER case stops the engine for it.
        TraceLog("WALK " + t.ID + ": " + walker.MovieName + " cannot walk to " + std::to_string(p.x) + "," +
                 std::to_string(p.y));
    }
    if (t.ReleaseNearBases.value_or(true) && t.Item->Scene) RestoreLiftedBases(t.Item->Scene);
    if (openCross) RestoreFreedCells(scene);
}

}  // namespace

// False when there is no current scene or the item has no clip. The test uses the current scene's
// grid even if the item belongs to another scene.
bool IsWalkerBlocked(const Item& item) {
    Scene* scene = Engine.curScene;
    return scene && item.mc && IsPointBlocked(*scene, item.mc->x(), item.mc->y());
}

// Does nothing for a walker on open cells. Callers test IsWalkerBlocked again afterwards, since
// freeing its own base need not clear what other objects block.
void ReleaseWalkerBase(Item& item, const Task& t) {
    if (!IsWalkerBlocked(item) || !item.Scene) return;
    item.BaseBlocked = true;
    UpdateWalkBase(*item.Scene, item, false, true, t.ReleaseNearBases.value_or(true));
    item.ReScanBase = true;
}

// Runs in a fixed order: the scene, the tapped point, the walker, then the handler. The handlers
// rely on it, because they use t.Item and the walker's CurMovie without testing them.
void ExecWalk(Task& t) {
    Scene* scene = Engine.curScene;
    if (!scene || !scene->Movie || !scene->Movie->childByName("mcWalkRange")) {
        StopEngine("WALK " + t.ID + ": scene " + (scene ? scene->Name : std::string("(none)")) +
                   " has no mcWalkRange");
        return;
    }
    // The scene's walk blockers stop a tap only on the terrain's own event.
    const bool terrainEvent = t.ParentFriend && t.ParentFriend->Item && t.ParentFriend->Item->Tipo == "T";
    if (t.Action == "MOUSE" &&
        !IsPointWalkable(*scene, Engine.ReleaseXMouse, Engine.ReleaseYMouse, &terrainEvent)) {
        AbortFlows(t.ParentFriend);
        return;
    }

    MovieCharacter* walker = nullptr;
    if (!t.CharacterMovieName.empty()) {
        const std::string name = ResolveText(t.CharacterMovieName, &t);
        rt::Clip* clip = scene->FindMovie(name);
        // The clip leads to its item through "ParentItem" and the name leads to the registered
        // character; a named walker needs both.
        Item* owner = clip ? clip->ref<Item>("ParentItem") : nullptr;
        walker = FindMovieCharacter(name);
        if (!owner || !walker) {
            StopEngine("WALK " + t.ID + ": no walker " + name + " in scene " + scene->Name);
            return;
        }
        t.Item = owner;
    } else {
        walker = scene->Personaje ? FindMovieCharacter(scene->Personaje->name()) : nullptr;
        // Without a walker in the scene the walk ends its event list.
        if (!walker || !scene->CurCharacterItem) {
            AbortFlows(t.ParentFriend);
            return;
        }
        t.Item = scene->CurCharacterItem;
    }
    t.ItemCharacter = t.Item;
    // For "ITEM" the name is the destination and must survive; for the other actions it becomes
    // the walker's ID.
    if (t.ItemName && t.Action != "ITEM") t.ItemName = t.Item->ID;
    // Comes before the CurMovie test, since a walker from another scene is moved into this one
    // first.
    if (t.Walk().BringCharacterToScene && walker->CurrentScene != scene) {
        MoveItemToScene(walker->MovieName, "", true, true);
        if (Engine.GameOver) return;
    }
    if (!walker->CurMovie) {
        AbortFlows(t.ParentFriend);
        return;
    }

    if (t.Action == "MOUSE") {
        WalkToPointer(t, *scene, *walker);
    } else if (t.Action == "CHARACTER") {
        WalkBesideCharacter(t, *scene, *walker);
    } else if (t.Action == "TARGET" || t.Action == "ITEM" || t.Action == "MOVIE") {
        WalkToTarget(t, *scene, *walker);
    } else {
        t.FinishTask();
        return;
    }
    if (Engine.GameOver) return;

    // The handlers return nothing, so this also runs after a walk that was refused or ended at
    // once.
    Item* face = t.CharacterMovieName.empty() ? scene->CurCharacterItem : walker->CurItem;
    if (face && face->mc) {
        const std::string normal = face->NormalExpresion;
        ApplyExpression(t, &normal, true, face);
        if (Engine.GameOver) return;
    }
    RefreshClipConditions("INIT_WALK", false, walker);
}

void FinishWalk(Task& t) {
    if (t.CanStop() && t.ParentFriend) t.ParentFriend->LastWalkTask = true;
    Screens().UpdateHoverCaption();
    rt::Clip* otherMovie = std::as_const(t).Seldom().TargetCharMovie.get();
    // Only sideways approaches turn anyone. A walker that ended on the right looks left and the
    // other character looks right; after an approach from above or below both keep their
    // orientation.
    if (t.Action == "CHARACTER" && t.Walk().FaceEachOther && t.Item && otherMovie) {
        const std::string& side = t.Item->FaceToFaceAction;
        const bool right = side == "WALK_CHARACTER_RIGHT";
        if (right || side == "WALK_CHARACTER_LEFT") {
            if (t.Item->Scene) SetOrientation(*t.Item->Scene, right ? "LEFT" : "RIGHT", t.Item);
            Item* other = otherMovie->ref<Item>("ParentItem");
            const std::string otherFaces = right ? "RIGHT" : "LEFT";
            if (t.Walk().TurnTargetCharacter && other && other->Scene) {
                SetOrientation(*other->Scene, otherFaces, other);
            } else if (MovieCharacter* c = FindMovieCharacter(otherMovie->name())) {
                // Mirrored so that the lateral frames face that way.
                const double sx = std::abs(otherMovie->scaleX());
                // The absolute value keeps a clip that is already mirrored from being flipped
                // back. With scale 0.8 and LateralFacing "RIGHT", facing left gives -0.8.
                otherMovie->setScaleX(c->LateralFacing == otherFaces ? sx : -sx);
            }
        }
    }
    // The base is updated with true, where ReleaseWalkerBase passed false. The current scene's own
    // current character is left out.
    Scene* cur = Engine.curScene;
    if (t.Item && t.Item->Scene && !(cur && cur->CurCharacterItem == t.Item))
        UpdateWalkBase(*t.Item->Scene, *t.Item, true);
}
