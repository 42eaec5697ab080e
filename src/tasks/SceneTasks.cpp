/*
 * Runs SCENE tasks: changes of scene and the scene-music actions. `ExecScene` sorts them by
 * action; a change goes to `ChangeScene`, which chooses the target, swaps the scenes through
 * `SwitchScenes`, poses the character and then finishes, cuts or leaves the transition to be
 * stepped. Engine.curScene, PrevScene, NewScene and SceneChangeTask are the shared state. Order
 * matters: the character is carried over while curScene still names the old scene, and placed once
 * it names the new one.
 */
#include "tasks/SceneTasks.h"

#include <cmath>
#include <utility>

#include "engine/CharacterPlacement.h"
#include "engine/CharacterRegistry.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/Flags.h"
#include "engine/Flows.h"
#include "engine/HaltEngine.h"
#include "engine/SceneMusic.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "tasks/ClipFrames.h"
#include "tasks/Task.h"
#include "tasks/TaskExecution.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/SceneGroup.h"
#include "world/ViewState.h"
#include "world/Walking.h"

namespace {

bool IsChange(const std::string& a) {
    return a == "CHANGE" || a == "CHANGE_FAMILY" || a == "CHANGE_PREVIOUS" || a == "CHANGE_ACTIVATED";
}

void ChangeMusic(Task& t) {
    const std::string sound = ResolveText(t.SoundName, &t);
    const std::string target = ValueAsText(t.SceneName);
    if (t.SceneChange().SetAsPreviousMusic) Engine.PrevAmbSound = sound;
    // Naming a scene other than the current one overrides ApplyToCurrentScene: the sound is then
    // set as that scene's ambient sound rather than played now.
    if (!target.empty() && (!Engine.curScene || target != Engine.curScene->Name))
        t.SceneChange().ApplyToCurrentScene = false;
    if (!t.SceneChange().ApplyToCurrentScene) {
        if (Scene* s = FindScene(target)) SetAmbientalSound(*s, sound);
    } else if (Engine.curScene) {
        PlaySceneMusic(*Engine.curScene, sound, t.SceneChange().KeepAsSceneMusic, true);
    }
    t.FinishTask();
}

// Carries the old scene's character into the new scene when the new scene's
// clip holds a clip of the same name.
void CarryCharacter(Task& t, Scene& from, Scene& to) {
    std::string name;
    if (from.Personaje) {
        name = from.Personaje->name();
        if (MovieCharacter* c = FindMovieCharacter(name)) Engine.LastActiveMovieChar = c;
    } else if (Engine.LastActiveMovieChar) {
        // The old scene shows no character, so the one last active is looked for in the new scene
        // instead.
        name = Engine.LastActiveMovieChar->MovieName;
    }
    // Relies on the caller having checked that the new scene has a clip.
    rt::Clip* child = name.empty() ? nullptr : to.Movie->childByName(name).get();
    if (child && t.SceneChange().MigrateCurChar) {
        Item* owner = child->ref<Item>("ParentItem");
        if (!owner) owner = child->ref<Item>("Parent");
        if (!owner) {
            t.FinishTask();
            // The change cannot go on without an owner item; SwitchScenes tests Engine.GameOver
            // right after this function and returns before curScene is changed.
            HaltEngine("SCENE " + t.ID + ": character clip " + name + " in " + to.Name +
                       " belongs to no item");
            return;
        }
        to.SetCurrentCharacter(owner->ID, false, true, true);
        if (owner->MovieCharacter) {
            Engine.LastActiveMovieChar = owner->MovieCharacter;
            MoveCharacterToScene(name, &to);
        }
        // The new scene has its own clip for the character, so the old clip's alpha must be copied
        // for a faded character to stay faded.
        if (t.SceneChange().KeepCharacterAlpha && from.Personaje) child->setAlpha(from.Personaje->alpha());
    } else if (!t.SceneChange().MigrateCurChar && to.Personaje) {
        MovieCharacter* c = FindMovieCharacter(to.Personaje->name());
        // Without migration the new scene's own figure is hidden when its character is at present
        // in another scene.
        if (c && c->CurrentScene != &to) to.Personaje->setVisible(false);
    }
}

void SwitchScenes(Task& t, Scene& from, Scene& to) {
    // Starting values for a fade: old scene opaque, new one clear. CutToScene sets both to their
    // end values when there is no fade.
    from.Movie->setAlpha(1);
    to.Movie->setAlpha(0);
    CarryCharacter(t, from, to);
    if (Engine.GameOver) return;
    to.Movie->setVisible(true);
    if (!to.AnimatedMovieName.empty()) {
        if (auto a = to.Movie->childByName(to.AnimatedMovieName)) a->gotoAndStop(2);
    }
    // During a transition the old scene is still on screen, so its animated clip is sent back to
    // frame 1 only when there is none.
    if (!t.SceneChange().Transition && !from.AnimatedMovieName.empty()) {
        if (auto a = from.Movie->childByName(from.AnimatedMovieName)) a->gotoAndStop(1);
    }
    Engine.curScene = &to;
    Engine.curSceneIndex = to.Index;
    if (t.SceneChange().ShowCurrentCharacter && to.Personaje) {
        MovieCharacter* c = FindMovieCharacter(to.Personaje->name());
        // A figure without a registered character has no other scene to be in and is shown too.
        if (!c || c->CurrentScene == &to) to.Personaje->setVisible(true);
    }
    if (!Engine.ScreenTask) RestoreViewState(to);
}

void PlaceAndPose(Task& t, Scene& scene) {
    rt::Clip* person = scene.Personaje;
    rt::Clip* arrival = nullptr;
    // An item name takes precedence over MovieName. If the item or its "mcTarget" is not found,
    // the character stays where it is; MovieName is not tried.
    if (t.ItemName) {
        if (Item* item = FindItem(ResolveText(*t.ItemName, &t), &t); item && item->mc)
            arrival = item->mc->childByName("mcTarget").get();
    } else if (!t.MovieName.empty()) {
        arrival = FindClipByPath(t.MovieName);
        if (!arrival) arrival = scene.FindMovie(t.MovieName);
    }
    if (arrival && person) {
        // Bounds are taken in the scene clip's coordinates, and the character goes to their
        // centre: x 100 and width 41 give 100 + round(20.5) = 121.
        const rt::Rect r = arrival->getBounds(scene.Movie);
        person->setX(r.x + std::round(r.width / 2));
        person->setY(r.y + std::round(r.height / 2));
        if (scene.CurCharacterItem) scene.CurCharacterItem->ReScanBase = true;
    }
    if (!person) return;
    // A new frame or a flipped scale changes the figure's outline, so its item is told to scan its
    // base again.
    auto rescan = [&] {
        if (scene.CurCharacterItem) scene.CurCharacterItem->ReScanBase = true;
    };
    if (!t.FrameLabel.empty()) {
        if (GotoClipFrame(*person, ResolveText(t.FrameLabel, &t), false)) MarkPlaying(*person, false);
        rescan();
    }
    if (t.Orientation && (*t.Orientation == "POSITIVE" || *t.Orientation == "NEGATIVE")) {
        // The absolute value keeps a repeated order from flipping the figure back: from -0.8,
        // "POSITIVE" gives 0.8 and "NEGATIVE" stays at -0.8.
        const double sx = std::fabs(person->scaleX());
        person->setScaleX(*t.Orientation == "POSITIVE" ? sx : -sx);
        rescan();
    }
    rt::Clip* head = person->childByName("mcCabeza").get();
    std::string face;
    // The task's own face comes first, then the one stored on the clip, then the item's normal
    // one.
    if (t.Expresion) {
        face = *t.Expresion;
    } else if (!person->get("Expresion").asString().empty()) {
        face = person->get("Expresion").asString();
    } else if (scene.CurCharacterItem) {
        face = scene.CurCharacterItem->NormalExpresion;
    }
    if (!face.empty()) {
        // Stored on the clip, so that a later change without a face of its own finds it again.
        person->set("Expresion", face);
        if (head) head->gotoAndStop(face);
    }
}

// The scene name the task gives, its variables resolved; a name written
// with variables is kept so that every run resolves it again.
std::string TargetSceneName(Task& t) {
    const std::string written = ValueAsText(t.SceneName);
    const std::optional<std::string>& kept = std::as_const(t).Seldom().SceneNameVar;
    if (!kept && (written.find('<') != std::string::npos || (!written.empty() && written[0] == '*')))
        t.Seldom().SceneNameVar = written;
    // After the first run SceneName holds the resolved name, so the kept text must win. If
    // "<room>" gave "Hall" once, resolving "Hall" again would miss a new value of the variable.
    const std::string& source = kept ? *kept : written;
    std::string targetName = ResolveText(source, &t);
    t.SceneName = targetName;
    return targetName;
}

// The scene to change to: the activated one, the previous one, or the one
// named (a group's current scene for a group). None after aborting the
// flows, or halting on a scene without a named clip.
Scene* ChooseTargetScene(Task& t, std::string targetName, const std::string& group) {
    Scene* target = nullptr;
    if (t.Action == "CHANGE_ACTIVATED") {
        target = Engine.ActivatedScene;
    } else if (t.Action == "CHANGE_PREVIOUS") {
        // Without a named previous scene the target is the current scene, which ChangeScene treats
        // as a change to the same scene.
        target = Engine.PrevScene && !Engine.PrevScene->Name.empty() ? Engine.PrevScene : Engine.curScene;
    } else {
        if (!group.empty()) {
            // A group without a current scene leaves the name given by the task in force.
            if (auto name = SceneGroupCurrentScene(group)) targetName = *name;
        }
        target = FindScene(targetName);
        if (target && (!target->Movie || target->Movie->name().empty())) {
            HaltEngine("SCENE " + t.ID + ": scene " + target->Name + " has no named clip");
            return nullptr;
        }
    }
    if (!target) AbortFlows();
    return target;
}

// Without a transition the old scene keeps its view and goes at once.
void CutToScene(Task& t, Scene* old, Scene& now) {
    if (old && old->Movie) {
        // The view is saved before the clip is hidden and its alpha cleared.
        SaveViewState(*old);
        old->Movie->setVisible(false);
        old->Movie->setAlpha(0);
    }
    now.Movie->setVisible(true);
    now.Movie->setAlpha(1);
    t.SceneChange().Transition = false;
}

// The scene group of the character, else the last one used, takes the new
// scene as its current one.
void KeepGroupScene(const Scene& now) {
    SceneGroup* g = nullptr;
    if (now.CurCharacter) g = FindSceneGroupOf(*now.CurCharacter, now.Name);
    if (!g && !Engine.LastSceneGroupUsed.empty()) g = FindSceneGroup(Engine.LastSceneGroupUsed);
    // A group that does not list the scene keeps its current one.
    if (g && g->HasScene(now.Name)) g->SetCurrentScene(now.Name);
}

void ChangeScene(Task& t) {
    std::string group;
    if (!t.SceneChange().SceneGroupName.empty()) group = ResolveText(t.SceneChange().SceneGroupName, &t);
    Scene* cur = Engine.curScene;
    Scene* target = ChooseTargetScene(t, TargetSceneName(t), group);
    if (!target) return;

    Engine.SceneChangeTask = &t;
    const bool same = target == cur;
    Engine.NewScene = target;
    // A change to the same scene keeps the older PrevScene: after A to B and then B to B, it is
    // still A. Only when none is set does the current scene fill it.
    if (!same || !Engine.PrevScene) Engine.PrevScene = cur;

    if (!same && cur && cur->Movie && target->Movie) {
        SwitchScenes(t, *cur, *target);
        if (Engine.GameOver) return;
    } else if (!cur) {
        // The first scene of a game has nothing to be swapped with and simply becomes current.
        Engine.curScene = target;
    }
    // Read after the switch, so this is the new scene, with the character SetCurrentCharacter may
    // have given it.
    Scene& now = *Engine.curScene;
    PlaceAndPose(t, now);
    if (now.Personaje) ProcessProximity(now.Personaje, true);
    if (!same && t.SceneChange().ApplyToCurrentScene) now.StartScene(t.SceneChange().WithSceneMusic);
    if (t.UpdateDepthOrder) Engine.CheckVisibilityEnterFrame = true;

    // A change to the same scene ends here. The other branches call no FinishTask; the task stays
    // reachable through Engine.SceneChangeTask.
    if (same) {
        t.FinishTask();
    } else if (!t.SceneChange().Transition || Host().FastTesting()) {
        CutToScene(t, cur, now);
    } else if (t.SceneChange().TransitionFade) {
        t.SceneChange().BlackFadeStep = "ON";
    }

    RefreshClipConditions("SCENE", true);
    // A change made through a group leaves the groups' current scenes as they are.
    if (group.empty()) KeepGroupScene(now);
    if (Inventario.DisplayOwner) Inventario.RefreshBoxes(0, 0);
}

}  // namespace

void ExecScene(Task& t) {
    const std::string& a = t.Action;
    if (IsChange(a)) {
        // A character still walking would be moved between scenes in the middle of its path, so
        // the engine is stopped before anything has been changed.
        if (Engine.nWalkingMovieCharacters > 0 || AnyCharacterWalking()) {
            StopEngine("SCENE " + t.ID + ": scene change while a character walks");
            return;
        }
        ChangeScene(t);
        return;
    }
    Scene* cur = Engine.curScene;
    if (a == "RESUME_MUSIC") {
        if (cur) PlaySceneMusic(*cur, std::nullopt, false, true);
    } else if (a == "STOP_MUSIC") {
        if (cur) StopSceneMusic(*cur);
    } else if (a == "CHANGE_MUSIC") {
        ChangeMusic(t);
        // ChangeMusic has already finished the task; going on would finish it twice.
        return;
    } else if (a == "CANCEL_FAMILY_CURRENT_SCENE_CALL_INTRO") {
        if (SceneGroup* g = FindSceneGroup(ResolveText(t.SceneChange().FamilyName, &t)))
            g->ClearCallDelayIntro(ResolveText(ValueAsText(t.SceneName), &t));
        return;
    }
    t.FinishTask();
}
