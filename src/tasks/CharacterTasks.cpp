/*
 * Carries out the tasks that place, turn, move and zoom characters and scenes. A task names its
 * character by clip name or by item; the functions resolve that to an Item, a MovieCharacter or a
 * Scene, change it through the shared world functions and finish the task. Calls that turn a
 * character or change its face can end the game, so Engine.GameOver is tested after them and the
 * task is then left unfinished. Depth sorting is only requested, through a flag in Engine. A zoom
 * alone spans frames: ExecZoom computes targets and steps, and ProcessZoom applies them.
 */
#include "tasks/CharacterTasks.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "config/MainConfig.h"
#include "engine/CharacterPlacement.h"
#include "engine/CharacterRegistry.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/Flags.h"
#include "engine/HaltEngine.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "tasks/ClipFrames.h"
#include "tasks/Task.h"
#include "tasks/TaskExecution.h"
#include "world/ClipUtilities.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/SortRule.h"
#include "world/ViewState.h"
#include "world/VisibilityConditions.h"
#include "world/WalkGrid.h"
#include "world/Walking.h"

namespace {

// Only ever sets the flag: a task without UpdateDepthOrder must not cancel a request that another
// task has made.
void DepthRequest(const Task& t) {
    if (t.UpdateDepthOrder) Engine.CheckVisibilityEnterFrame = true;
}

Scene* CharacterScene(const std::string& clipName) {
    MovieCharacter* c = FindMovieCharacter(clipName);
    return c ? c->CurrentScene : nullptr;
}

// Gives a plain pointer that does not own the clip, or null when the scene, its movie, the name or
// the child is missing. Callers rely on this and pass unchecked scenes and names.
rt::Clip* ChildOf(const Scene* scene, const std::string& name) {
    if (!scene || !scene->Movie || name.empty()) return nullptr;
    return scene->Movie->childByName(name).get();
}

// The face an object shows when nothing overrides it.
void ShowNormalFace(Task& t, Item* object, bool keep) {
    if (!object || !object->mc) return;
    const std::string face = object->NormalExpresion;
    ApplyExpression(t, &face, keep, object);
}

// START sets one direction on each item and clears the opposite one, so an item never has both. A
// value other than START clears both on the items.
void SetAlways(Task& t, const std::vector<Item*>& objects, bool forward) {
    const bool on = TaskValueText(t.val) == "START";
    (forward ? Engine.CharacterAlwaysForward : Engine.CharacterAlwaysBackward) = on;
    for (Item* item : objects) {
        if (on) {
            item->AlwaysForward = forward;
            item->AlwaysBackward = !forward;
        } else {
            item->AlwaysForward = item->AlwaysBackward = false;
        }
    }
}

// Makes the character current in the scenes of its items, then releases the character that was
// active before from other scenes. It does nothing unless the current scene holds the clip;
// without a scene of its own it works on the scene activated earlier.
void Activate(Task& t, const std::string& name, Scene* scene, const std::vector<Item*>& objects) {
    if (!ChildOf(Engine.curScene, name)) return;
    if (scene) Engine.ActivatedScene = scene;
    Scene* active = Engine.ActivatedScene;
    if (!active) return;
    std::string previous;
    // Must be read before SetCurrentCharacter below, which may replace the current item. It stays
    // empty when the same character is activated again, and then nothing is released.
    if (Item* cur = active->CurCharacterItem; cur && cur->mc && cur->mc->name() != name)
        previous = cur->mc->name();
    std::vector<Scene*> touched;
    for (Item* item : objects) {
        if (!item->Scene) continue;
        item->Scene->SetCurrentCharacter(item->ID, true, true);
        touched.push_back(item->Scene);
    }
    if (!previous.empty()) {
        for (int k = 1; k <= Engine.nScenes; ++k) {
            Scene* s = Engine.Scenes[k].get();
            // Only scenes still showing the previous character are released. Scenes in touched
            // have just received the new one and are left alone, even if their Personaje still has
            // the old name.
            if (!s || !s->Personaje || s->Personaje->name() != previous) continue;
            bool mine = false;
            for (Scene* m : touched) mine = mine || m == s;
            if (!mine) s->ReleaseCharacter();
        }
    }
    Inventario.RefreshBoxes();
    (void)t;
}

}  // namespace

// ---- POSITION, ALIGN, EXPRESION ----------------------------------------

void ExecPosition(Task& t) {
    // Without a character name the current scene's character is meant. With a name, only the
    // task's own item counts, and a missing one finishes the task without turning anybody.
    Item* item = t.CharacterName.empty() ? (Engine.curScene ? Engine.curScene->CurCharacterItem : nullptr)
                                         : t.ItemCharacter;
    if (!item || !item->Scene) {
        t.FinishTask();
        return;
    }
    // A walk sets the orientation itself, so a turn in the middle of it is treated as a script
    // error and stops the engine.
    if (item->MovieCharacter && item->MovieCharacter->WalkTask) {
        HaltEngine("POSITION " + t.ID + ": " + item->ID + " is walking");
        return;
    }
    // Turns the character against the way the named item last faced: RIGHT gives LEFT and LEFT
    // gives RIGHT. Another or an empty orientation keeps the position the task already had.
    if (t.Action == "DYNAMIC" && std::as_const(t).Seldom().PositionType.value_or("") == "LATERAL_OPPOSITE" &&
        t.ItemName) {
        Item* looked = FindItem(ResolveText(*t.ItemName, &t), &t);
        const std::string last = looked && looked->mc ? looked->mc->get("LastOrientation").asString() : "";
        if (last == "RIGHT") t.Position = "LEFT";
        if (last == "LEFT") t.Position = "RIGHT";
    }
    UpdateWalkBase(*item->Scene, *item, false);
    item->ReScanBase = true;
    SetOrientation(*item->Scene, t.Position, item, true, "Stand", &t);
    // Turning can end the game. The task must then stay unfinished, or its event list would go on
    // in a game that is over.
    if (Engine.GameOver) return;
    DepthRequest(t);
    ApplyExpression(t, nullptr, false, item);
    if (Engine.GameOver) return;
    t.FinishTask();
}

// The first clip is the model and the second is the one that changes. With the first at 120, 80
// and the second at 300, 200, action X gives 120, 200, Y gives 300, 80 and XY gives 120, 80. The
// two POSITION actions copy the orientation and leave the coordinates alone.
void ExecAlign(Task& t) {
    rt::Clip* first = nullptr;
    rt::Clip* second = nullptr;
    if (t.Action == "POSITION_ITEM") {
        Item* a = t.ItemName ? FindItem(ResolveText(*t.ItemName, &t), &t) : nullptr;
        Item* b = FindItem(ResolveText(t.Walk().TargetItemName, &t), &t);
        if (!a || !b || !a->IsCharacter || !b->IsCharacter || !a->mc || !b->mc || !b->Scene) {
            t.FinishTask();
            HaltEngine("ALIGN " + t.ID + ": POSITION_ITEM needs two characters");
            return;
        }
        SetOrientation(*b->Scene, a->mc->get("LastOrientation").asString(), b, false, "Stand", &t);
        first = a->mc;
        second = b->mc;
    } else {
        first = FindClipByPath(ResolveText(t.MovieName, &t));
        second = FindClipByPath(ResolveText(t.Walk().TargetClipPath.value_or(""), &t));
        if (t.Action == "POSITION_MOVIE_CHAR") {
            MovieCharacter* a = first ? FindMovieCharacter(first->name()) : nullptr;
            MovieCharacter* b = second ? FindMovieCharacter(second->name()) : nullptr;
            if (!a || !b) {
                t.FinishTask();
                HaltEngine("ALIGN " + t.ID + ": POSITION_MOVIE_CHAR needs two characters' clips");
                return;
            }
            const std::string last = first->get("LastOrientation").asString();
            // A character without a recorded orientation, or a second one without an item in a
            // scene, leaves the second as it stands.
            if (!last.empty() && b->CurItem && b->CurItem->Scene)
                SetOrientation(*b->CurItem->Scene, last, b->CurItem, false, "Stand", &t);
        }
    }
    // A path that finds no clip moves nothing.
    if (first && second) {
        if (t.Action == "X" || t.Action == "XY") second->setX(first->x());
        if (t.Action == "Y" || t.Action == "XY") second->setY(first->y());
    }
    t.FinishTask();
    DepthRequest(t);
    if (!second) return;
    Item* owner = second->ref<Item>("ParentItem");
    // An unset choice is settled by whether the moved clip belongs to a character, and is kept in
    // the task for its next run. A clip without an owner leaves it unset, which counts as no.
    if (!t.Walk().ProcessProximity && owner) t.Walk().ProcessProximity = owner->IsCharacter;
    if (t.Walk().ProcessProximity.value_or(false)) ProcessProximity(second, true);
}

// Collects the items first and changes their faces afterwards. A named item gives one target;
// otherwise the clip name is taken from the task, then from its character item, then from the
// current scene's character.
void ExecExpresion(Task& t) {
    std::vector<Item*> targets;
    if (t.ItemName) {
        Item* item = FindItem(ResolveText(*t.ItemName, &t), &t);
        if (!item) {
            HaltEngine("EXPRESION " + t.ID + ": no item " + *t.ItemName);
            return;
        }
        targets.push_back(item);
    } else {
        std::string clipName = ResolveText(t.CharacterMovieName, &t);
        if (clipName.empty() && t.ItemCharacter && t.ItemCharacter->mc)
            clipName = t.ItemCharacter->mc->name();
        if (clipName.empty() && Engine.curScene && Engine.curScene->Personaje)
            clipName = Engine.curScene->Personaje->name();
        // Items are counted from 1. Several items can share one clip name, and all of them are
        // taken, so that the face agrees wherever the character appears.
        for (int k = 1; k <= Engine.nItems && k < static_cast<int>(Engine.Items.size()); ++k) {
            Item* item = Engine.Items[k].get();
            if (item && item->mc && !clipName.empty() && item->mc->name() == clipName)
                targets.push_back(item);
        }
    }
    // LOCK with "Angry" stores that face as both the locked and the normal one. UNLOCK stores
    // "Normal" and empties the lock, as does LOCK with the value "Normal".
    if (t.Action == "LOCK" || t.Action == "UNLOCK") {
        const std::string face = t.Action == "UNLOCK" ? "Normal" : TaskValueText(t.val);
        for (Item* item : targets) {
            item->LockedExpresion = face == "Normal" ? "" : face;
            item->NormalExpresion = face;
            if (item->mc) item->mc->set("Expresion", face);
        }
        // Makes the loop below show the normal face at once, instead of an expression the task may
        // still carry.
        if (face == "Normal") t.Expresion = "Normal";
    }
    for (Item* item : targets) {
        if (!item->mc) continue;
        ApplyExpression(t, t.Expresion ? &*t.Expresion : nullptr, false, item);
        if (Engine.GameOver) return;
    }
    t.FinishTask();
}

// ---- CHARACTER and friends ---------------------------------------------

namespace {

// The character a task names, its scene, and the character items the task
// works on.
struct Cast {
    std::string name;  // the character's clip name
    Scene* scene = nullptr;
    // Plain pointers to items owned by Engine.Items. The list may be empty, so the actions must
    // cope with having nothing to work on.
    std::vector<Item*> objects;
};

// By clip name: a character not yet placed is placed in the current scene
// when that scene holds its clip. False when the engine stopped.
bool CastByClipName(Task& t, Cast& c) {
    c.name = ResolveText(t.CharacterMovieName, &t);
    c.scene = CharacterScene(c.name);
    // The scene is looked up again after the move, because the character had none before it. If
    // the lookup still fails, the check further down stops the engine.
    if (!c.scene && ChildOf(Engine.curScene, c.name)) {
        MoveCharacterToScene(c.name, Engine.curScene, false);
        if (MovieCharacter* mc = FindMovieCharacter(c.name)) RefreshVisibility(*mc);
        c.scene = CharacterScene(c.name);
    }
    // Takes the character's items from all scenes. This succeeds even when no item matches, and it
    // does not need a scene that holds the clip now.
    if (t.Call().AllCharacterScenes) {
        for (int k = 1; k <= Engine.nItems && k < static_cast<int>(Engine.Items.size()); ++k) {
            Item* item = Engine.Items[k].get();
            if (item && item->mc && item->IsCharacter && item->mc->name() == c.name)
                c.objects.push_back(item);
        }
        return true;
    }
    rt::Clip* child = ChildOf(c.scene, c.name);
    if (!child) {
        StopEngine("CHARACTER " + t.ID + ": no scene holds character " + c.name);
        return false;
    }
    Item* item = child->ref<Item>("ParentItem");
    if (item && item->IsCharacter) {
        // Points the task at the item of the scene where the character is now, so later steps on
        // this task do not use one from another scene.
        t.ItemCharacter = item;
        c.objects.push_back(item);
    }
    return true;
}

// By the task's character item, else, for the actions that allow it, the
// current character. False when the engine stopped.
bool CastByItem(Task& t, Cast& c) {
    const std::string& a = t.Action;
    Item* item = t.ItemCharacter;
    if (!item) {
        // Only these three actions may fall back on the current character. There may be none even
        // then, and the cast is returned with an empty name and no items.
        if (a != "ALWAYS_FORWARD" && a != "ALWAYS_BACKWARD" && a != "STOP_WALK") {
            StopEngine("CHARACTER " + t.ID + ": no character for " + a);
            return false;
        }
        item = Engine.curScene ? Engine.curScene->CurCharacterItem : nullptr;
    }
    if (item) {
        c.objects.push_back(item);
        if (item->mc) c.name = item->mc->name();
    }
    c.scene = CharacterScene(c.name);
    return true;
}

// A costume: the walk animations are probed again under the new alias.
void SetWalkAlias(Task& t, MovieCharacter* character) {
    if (!character) return;
    character->WalkAlias = TaskValueText(t.val);
    // Without a current clip there is nothing to probe, and only the alias is stored.
    if (character->CurMovie) {
        ProbeKeepMirror(*character, *character->CurMovie);
        ProbeSingleLateral(*character, *character->CurMovie);
    }
}

// The character moves to the task's scene and shows its face there. False
// when the engine stopped.
bool ChangeCharacterScene(Task& t, const std::string& name, MovieCharacter* character) {
    MoveItemToScene(name, ResolveText(TaskValueText(t.SceneName), &t), t.RefreshTerrain(),
                    t.Call().HideInOldScene);
    if (Engine.GameOver) return false;
    // Read only after the move, so that the face goes to the item the character has in its new
    // scene.
    Item* now = character ? character->CurItem : nullptr;
    // The normal face fills in only where the clip has no expression yet. An expression given by
    // the task is applied after it and so wins.
    if (now && now->mc && now->mc->get("Expresion").asString().empty()) ShowNormalFace(t, now, false);
    if (now && now->mc && t.Expresion) ApplyExpression(t, &*t.Expresion, false, now);
    return !Engine.GameOver;
}

// False when the engine stopped.
bool StopWalk(Task& t, MovieCharacter* character) {
    // No character means no walk to stop, which counts as success, so the caller still finishes
    // the task.
    if (!character) return true;
    character->StopAllWalking();
    ShowNormalFace(t, character->CurItem, true);
    if (Engine.GameOver) return false;
    RefreshClipConditions("STOP_WALK", false, character);
    return true;
}

}  // namespace

// Resolves the cast by clip name if the task has one, else by item, and then runs the action. The
// helpers return false when the engine has stopped, and the task is then left unfinished. An
// action not listed here simply finishes.
void ExecCharacter(Task& t) {
    const std::string& a = t.Action;
    Cast c;
    if (!(t.CharacterMovieName.empty() ? CastByItem(t, c) : CastByClipName(t, c))) return;
    MovieCharacter* character = FindMovieCharacter(c.name);

    if (a == "WALK_ALIAS") {
        SetWalkAlias(t, character);
        t.FinishTask();
        return;
    }
    // Like WALK_ALIAS, this returns early and so makes no depth request, unlike the actions below.
    if (a == "ALWAYS_FORWARD" || a == "ALWAYS_BACKWARD") {
        SetAlways(t, c.objects, a == "ALWAYS_FORWARD");
        t.FinishTask();
        return;
    }
    if (a == "PROXIMITY_ENABLED" || a == "PROXIMITY_DISABLED") {
        if (character) character->ProcessProximity = a == "PROXIMITY_ENABLED";
    } else if (a == "ACTIVATE") {
        Activate(t, c.name, c.scene, c.objects);
    } else if (a == "CHANGE_SCENE") {
        if (!ChangeCharacterScene(t, c.name, character)) return;
    } else if (a == "STOP_WALK") {
        if (!StopWalk(t, character)) return;
    }
    t.FinishTask();
    DepthRequest(t);
}

// Brings the character in front of or behind a named clip of the scene by swapping their places in
// the child list, where a higher index is drawn on top.
void ExecCharacterPosition(Task& t) {
    Item* item = t.ItemCharacter;
    Scene* scene = item ? item->Scene : Engine.curScene;
    if (!item && scene) item = scene->CurCharacterItem;
    rt::Clip* clip = ChildOf(scene, t.MovieName);
    // Swapping needs two direct children of the same movie. A character clip nested elsewhere is
    // left where it is.
    if (item && item->mc && clip && scene->Movie && item->mc->parent() == scene->Movie) {
        const int other = scene->Movie->getChildIndex(clip);
        const int mine = scene->Movie->getChildIndex(item->mc);
        // The swap happens only when the order is wrong. With the clip at 5 and the character at
        // 3, FRONT exchanges them; running it again finds 3 and 5 and does nothing, where an
        // unconditional swap would undo the first.
        if ((t.Action == "FRONT" && other > mine) || (t.Action == "BACK" && other < mine))
            scene->Movie->swapChildren(clip->shared_from_this(), item->mc->shared_from_this());
    }
    t.FinishTask();
    DepthRequest(t);
}

void ExecProximity(Task& t) {
    const std::string& a = t.Action;
    if (a == "ENABLED" || a == "DISABLED") {
        // This switch holds for the whole engine, while the CHARACTER_ actions change a single
        // character and ignore an unknown name.
        Engine.CheckProximity = a == "ENABLED";
    } else if (a == "CHARACTER_ENABLED" || a == "CHARACTER_DISABLED") {
        if (MovieCharacter* c = FindMovieCharacter(ResolveText(t.CharacterMovieName, &t)))
            c->ProcessProximity = a == "CHARACTER_ENABLED";
    }
    t.FinishTask();
}

void ExecVisibility(Task& t) {
    if (t.Action == "ENABLED") Engine.VisibilityDisabled = false;
    if (t.Action == "DISABLED") Engine.VisibilityDisabled = true;
    if (t.Action == "PROCESS") Engine.CheckVisibilityEnterFrame = true;
    t.FinishTask();
}

// Finds who watches and what is watched, then turns the watcher towards it. A watcher given by
// character item also replaces the scene with its own, since the turn must happen where that item
// stands.
void ExecWatch(Task& t) {
    Scene* scene = Engine.curScene;
    Item* watcher = nullptr;
    if (!t.CharacterMovieName.empty()) {
        rt::Clip* clip = ChildOf(scene, ResolveText(t.CharacterMovieName, &t));
        watcher = clip ? clip->ref<Item>("ParentItem") : nullptr;
    } else if (!t.CharacterName.empty()) {
        watcher = t.ItemCharacter;
        if (watcher) scene = watcher->Scene;
    } else if (scene) {
        watcher = scene->CurCharacterItem;
    }
    rt::Clip* thing = nullptr;
    if (t.Action == "ITEM") {
        Item* item = t.ItemName ? FindItem(ResolveText(*t.ItemName, &t), &t) : nullptr;
        if (item && item->mc) {
            // The direction is measured to mcBase if there is one, then to mcGraph, and to the
            // whole clip only if both are missing.
            thing = item->mc->childByName("mcBase").get();
            if (!thing) thing = item->mc->childByName("mcGraph").get();
            if (!thing) thing = item->mc;
        }
    } else if (t.Action == "MOVIE") {
        const std::string name = ResolveText(t.MovieName, &t);
        // A child of the root takes precedence over one of the same name in the scene.
        if (rt::Clip* root = Host().Root()) thing = root->childByName(name).get();
        if (!thing) thing = ChildOf(scene, name);
    } else if (t.Action == "CHARACTER") {
        thing = ChildOf(scene, ResolveText(std::as_const(t).Seldom().TargetCharacterMovieName, &t));
        if (thing) {
            if (auto base = thing->childByName("mcBase")) thing = base.get();
        }
    }
    // With nobody to turn or nothing to look at, the task finishes without a turn rather than
    // holding up its event list.
    if (!watcher || !watcher->mc || !thing || !scene) {
        t.FinishTask();
        return;
    }
    SetOrientation(*scene, DirectionTo(*watcher->mc, *thing), watcher, true,
                   std::as_const(t).Seldom().OrientationAction.value_or("Stand"), &t);
    if (Engine.GameOver) return;
    ApplyExpression(t, nullptr, false, watcher);
    if (Engine.GameOver) return;
    t.FinishTask();
    DepthRequest(t);
}

void ExecSortRule(Task& t) {
    const std::string sceneName = ResolveText(TaskValueText(t.SceneName), &t);
    Scene* scene = sceneName == "CURRENT_SCENE" ? Engine.curScene : FindScene(sceneName);
    if (scene) {
        if (t.Action == "STATE") {
            if (SortRule* rule = scene->FindSortRule(ResolveText(t.Call().SortRuleName, &t))) {
                const std::string state = TaskValueText(t.val);
                if (state == "ENABLED") {
                    rule->Enabled = true;
                    // The rule claims its items before it is processed, so that this first pass
                    // already works on them. Disabling only clears the switch and leaves the
                    // present order as it is.
                    rule->ClaimItems();
                    rule->Process();
                } else if (state == "DISABLED") {
                    rule->Enabled = false;
                }
            }
        } else if (t.Action == "PROCESS") {
            if (SortRule* rule = scene->FindSortRule(t.Call().SortRuleName)) rule->Process();
        }
    }
    DepthRequest(t);
    t.FinishTask();
}

// ---- ZOOM ----------------------------------------------------------------

namespace {

// Records where the zoom left the scene's clip before the task finishes, so that whatever runs
// next reads the final placement.
void EndZoom(Task& t, Scene& scene, rt::Clip& clip) {
    scene.CurrentX = clip.x();
    scene.CurrentY = clip.y();
    scene.CurrentXScale = clip.scaleX();
    scene.CurrentYScale = clip.scaleY();
    t.FinishTask();
}

}  // namespace

// Enlarges the scene's clip until the anchor clip inside it fills the stage's width, either at
// once or over ZoomFrames frames; the RESET modes return to the initial placement. To find the
// target it really resizes the clip, measures where the anchor lands and puts the size back, all
// within this call.
void ExecZoom(Task& t) {
    TweenState& tween = t.Tween();
    std::string mode = t.Action;
    if (Host().FastTesting()) {
        if (mode == "TWEEN") mode = "DIRECT";
        if (mode == "TWEEN_RESET") mode = "RESET";
    }
    // A tween of no frames would divide by zero: it takes effect at once.
    if (tween.ZoomFrames <= 0) {
        if (mode == "TWEEN") mode = "DIRECT";
        if (mode == "TWEEN_RESET") mode = "RESET";
    }
    const std::string sceneName = TaskValueText(t.SceneName);
    Scene* scene = sceneName.empty() ? Engine.curScene : FindScene(ResolveText(sceneName, &t));
    t.Scene = scene;
    if (!scene || !scene->Movie) {
        t.FinishTask();
        return;
    }
    rt::Clip& clip = *scene->Movie;
    // The initial size and scale are taken only when entering a zoom. A second zoom from inside
    // the first must not overwrite them, or RESET would return to the zoomed view.
    if ((mode == "DIRECT" || mode == "TWEEN") && !scene->InZoom) {
        scene->InitialSceneWidth = clip.width();
        scene->InitialSceneHeight = clip.height();
        scene->InitialXScale = clip.scaleX();
        scene->InitialYScale = clip.scaleY();
        scene->InZoom = true;
    } else if ((mode == "RESET" || mode == "TWEEN_RESET") && scene->InZoom) {
        scene->InZoom = false;
    }
    // A direct zoom is measured from the initial placement, not from an earlier zoom. A tween
    // skips this and starts from where the clip is now.
    if (mode == "DIRECT" || mode == "RESET") {
        clip.setX(scene->InitialX);
        if (scene == Engine.curScene) clip.setY(scene->InitialY);
        clip.setScaleX(scene->InitialXScale);
        clip.setScaleY(scene->InitialYScale);
    }
    if (mode == "RESET") {
        scene->CurrentX = scene->InitialX;
        scene->CurrentY = scene->InitialY;
        scene->CurrentXScale = clip.scaleX();
        scene->CurrentYScale = clip.scaleY();
        t.FinishTask();
        return;
    }
    rt::Clip* anchor = clip.childByName(ResolveText(t.MovieName, &t)).get();
    if (!anchor) {
        t.FinishTask();
        StopEngine("ZOOM " + t.ID + ": no clip " + t.MovieName + " in " + scene->Name);
        return;
    }
    const double width = clip.width();
    const double height = clip.height();
    const double anchorWidth = anchor->getBounds(nullptr).width;
    // With a stage 800 wide and an anchor 200 wide the factor is 4, so a clip 1000 wide grows to
    // 4000. An anchor without width gives 1, which avoids a division by zero.
    const double factor = anchorWidth > 0 ? Switches().StageWidth / anchorWidth : 1;
    clip.setWidth(width * factor);
    clip.setHeight(height * factor);
    rt::Point at = anchor->localToGlobal(rt::Point{0, 0});
    // For an anchor whose origin is its middle, going back half its width and height gives the top
    // left corner. Its x and y are in the parent's coordinates, so the parent does the conversion.
    if (tween.ZoomFromCentre && anchor->parent()) {
        at = anchor->parent()->localToGlobal(
            rt::Point{anchor->x() - anchor->width() / 2, anchor->y() - anchor->height() / 2});
    }
    if (mode == "TWEEN_RESET") {
        tween.TargetX = scene->InitialX;
        tween.TargetY = scene->InitialY;
        tween.TargetWidth = scene->InitialSceneWidth;
        tween.TargetHeight = scene->InitialSceneHeight;
        tween.TargetXScale = scene->InitialXScale;
        tween.TargetYScale = scene->InitialYScale;
    } else {
        // Shifts the clip so that the anchor's corner lands on the stage's origin: with the clip
        // at 50 and the corner at 350, the target is -300, a move of -350 that brings the corner
        // to 0.
        tween.TargetX = clip.x() - at.x;
        tween.TargetY = clip.y() - at.y;
        tween.TargetWidth = clip.width();
        tween.TargetHeight = clip.height();
        // Initial width divided by initial scale is the unscaled width. A width of 1000 at scale
        // 0.5 gives 2000, so a target width of 4000 means scale 2. If either initial value is
        // zero, the measured scale is used instead.
        tween.TargetXScale = scene->InitialXScale != 0 && scene->InitialSceneWidth != 0
                                 ? *tween.TargetWidth / (scene->InitialSceneWidth / scene->InitialXScale)
                                 : clip.scaleX();
        tween.TargetYScale = scene->InitialYScale != 0 && scene->InitialSceneHeight != 0
                                 ? *tween.TargetHeight / (scene->InitialSceneHeight / scene->InitialYScale)
                                 : clip.scaleY();
    }
    tween.MovingClip = &clip;
    // Undoes the trial enlargement. It has to come after the targets are read and before the steps
    // are worked out, which start from the clip's present size.
    clip.setWidth(width);
    clip.setHeight(height);
    if (mode == "DIRECT") {
        clip.setX(*tween.TargetX);
        clip.setY(*tween.TargetY);
        clip.setScaleX(tween.TargetXScale);
        clip.setScaleY(tween.TargetYScale);
        EndZoom(t, *scene, clip);
        return;
    }
    // Cannot be zero here, as tweens without frames were turned into DIRECT or RESET above. The
    // steps are start minus target, so they are subtracted later: from 0 to -300 in 10 frames
    // gives 30, and the first frame moves the clip to -30.
    const double frames = tween.ZoomFrames;
    t.DeltaX = (clip.x() - *tween.TargetX) / frames;
    t.DeltaY = (clip.y() - *tween.TargetY) / frames;
    tween.DeltaWidth = (clip.width() - *tween.TargetWidth) / frames;
    tween.DeltaHeight = (clip.height() - *tween.TargetHeight) / frames;
    tween.DeltaXScale = (clip.scaleX() - tween.TargetXScale) / frames;
    tween.DeltaYScale = (clip.scaleY() - tween.TargetYScale) / frames;
    tween.CurZoomFrame = 0;
    // The position is kept in the tween and not read back from the clip, so that rounding in the
    // clip cannot add up over the frames.
    tween.CurrentX = clip.x();
    tween.CurrentY = clip.y();
    // Leaves the task open; ProcessZoom now finishes it after the last step.
    t.State = Task::StatePerFrame;
}

// Takes one step of the tween at each call. Without a moving clip or a scene there is nothing left
// to animate, and the task finishes at once.
void ProcessZoom(Task& t) {
    TweenState& tween = t.Tween();
    rt::Clip* clip = tween.MovingClip;
    if (!clip || !t.Scene) {
        t.FinishTask();
        return;
    }
    if (tween.CurZoomFrame < tween.ZoomFrames) {
        ++tween.CurZoomFrame;
        // The last step sets the targets themselves instead of subtracting once more, so small
        // errors in the steps do not remain. With 10 frames, nine steps subtract and the tenth
        // lands exactly.
        if (tween.CurZoomFrame == tween.ZoomFrames) {
            clip->setScaleX(tween.TargetXScale);
            clip->setScaleY(tween.TargetYScale);
            clip->setX(tween.TargetX.value_or(clip->x()));
            clip->setY(tween.TargetY.value_or(clip->y()));
        } else {
            clip->setScaleX(clip->scaleX() - tween.DeltaXScale);
            clip->setScaleY(clip->scaleY() - tween.DeltaYScale);
            tween.CurrentX -= t.DeltaX;
            tween.CurrentY -= t.DeltaY;
            clip->setX(tween.CurrentX);
            clip->setY(tween.CurrentY);
        }
    }
    // Tested after the step, so the task finishes in the same call that reaches the target and not
    // one frame later.
    if (tween.CurZoomFrame >= tween.ZoomFrames) EndZoom(t, *t.Scene, *clip);
}
