#include "tasks/WalkTasks.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Flows.h"
#include "engine/HaltEngine.h"
#include "engine/TraceLog.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/WalkGrid.h"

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

    if (!t.CharacterMovieName.empty()) {
        const std::string name = ResolveText(t.CharacterMovieName, &t);
        rt::Clip* clip = scene->FindMovie(name);
        Item* owner = clip ? clip->ref<Item>("ParentItem") : nullptr;
        if (!owner) {
            StopEngine("WALK " + t.ID + ": no walker " + name + " in scene " + scene->Name);
            return;
        }
        t.Item = owner;
    } else if (!scene->Personaje) {
        AbortFlows(t.ParentFriend);
        return;
    } else {
        t.Item = scene->CurCharacterItem;
    }

    // Walking characters start their walk here once they are built; until
    // then the walk ends at once where the walker stands.
    TraceLog("WALK " + t.ID + ": walking characters are not built; the walk ends at once");
    t.FinishTask();
}

void FinishWalk(Task& t) {
    if (t.CanStop() && t.ParentFriend) t.ParentFriend->LastWalkTask = true;
}
