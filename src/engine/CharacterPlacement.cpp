/*
 * Puts walking characters into scenes and keeps the links between character, clip, item and scene
 * in step. At start-up PlaceMovieCharacters settles the start scene and the current scenes first;
 * LinkCharacterClips then relies on that start scene while it binds the clips scene by scene.
 * Later moves enter through MoveItemToScene, which hands the character's own links to
 * MoveCharacterToScene and handles visibility and walk bases itself. Item clips without a
 * character pass through the same path, but just the visibility and base steps affect them.
 */
#include "engine/CharacterPlacement.h"

#include "engine/CharacterRegistry.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/HaltEngine.h"
#include "runtime/Clip.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/SceneGroup.h"
#include "world/ViewState.h"
#include "world/WalkGrid.h"
#include "world/Walking.h"

namespace {

// With the alias "B", "Walk_Front" becomes "Walk_Front@B"; without an alias the label is used as
// it is.
std::string WalkLabel(const MovieCharacter& c, const std::string& label) {
    return c.WalkAlias.empty() ? label : label + "@" + c.WalkAlias;
}

// A direct clip of the scene of that name, or none.
rt::Clip* ClipIn(const Scene* scene, const std::string& name) {
    if (!scene || !scene->Movie || name.empty()) return nullptr;
    return scene->Movie->childByName(name).get();
}

}  // namespace

void ProbeSingleLateral(MovieCharacter& character, rt::Clip& clip) {
    const int before = clip.currentFrame();
    const bool playing = clip.isPlaying();
    // The jump itself is the test: if the clip has no such label, SingleLateral becomes true.
    character.SingleLateral = !clip.gotoAndStop(WalkLabel(character, "Walk_Lateral_D"));
    clip.gotoAndStop(before);
    // gotoAndStop leaves the clip stopped, so one that was playing has to be started again.
    if (playing) clip.play();
}

// Does nothing unless SingleLateral is already true. It compares the frame reached after the
// Walk_Back jump with the lateral one: if both are frame 12, KeepMirror is set. It is not cleared
// here in the other case.
void ProbeKeepMirror(MovieCharacter& character, rt::Clip& clip) {
    if (!character.SingleLateral) return;
    const int before = clip.currentFrame();
    const bool playing = clip.isPlaying();
    clip.gotoAndStop(WalkLabel(character, "Walk_Lateral"));
    const int lateral = clip.currentFrame();
    clip.gotoAndStop(WalkLabel(character, "Walk_Front"));
    clip.gotoAndStop(WalkLabel(character, "Walk_Back"));
    if (clip.currentFrame() == lateral) character.KeepMirror = true;
    clip.gotoAndStop(before);
    if (playing) clip.play();
}

void MoveCharacterToScene(const std::string& name, Scene* scene, bool alsoGroup) {
    if (name.empty() || !scene) return;
    MovieCharacter* c = FindMovieCharacter(name);
    if (!c) return;
    rt::Clip* clip = scene->FindMovie(name);
    if (!clip) return;
    // The checks above come before this first change, so a refused move leaves the counts alone. A
    // move within the same scene takes one off here and adds it back at the end.
    if (c->CurrentScene) --c->CurrentScene->nVisibleChars;
    c->CurrentScene = scene;
    c->CurMovie = clip;
    c->CurItem = clip->ref<Item>("ParentItem");
    if (c->CurItem) c->CurItem->MovieCharacter = c;
    if (alsoGroup) {
        // The scene group that holds this clip name and scene follows the character, so both name
        // the same current scene.
        if (SceneGroup* group = FindSceneGroupOf(name, scene->Name)) group->SetCurrentScene(scene->Name);
    }
    ++scene->nVisibleChars;
}

void PlaceMovieCharacters() {
    // A start scene that is already set wins, then the root clip's value, then the first start
    // character whose scene exists. PremiumNewGame skips the root clip's value.
    if (!Engine.PremiumNewGame && !Engine.StartSceneName) {
        if (rt::Clip* root = Host().Root(); root && root->get("StartSceneName").isString())
            Engine.StartSceneName = root->get("StartSceneName").asString();
    }
    for (int k = 1; k <= Engine.nMovieCharacters; ++k) {
        MovieCharacter* c = Engine.MovieCharacters[k].get();
        if (!c) continue;
        Scene* scene = FindScene(c->StartScene);
        if (c->StartCharacter && scene && !Engine.StartSceneName) Engine.StartSceneName = scene->Name;
        // Groups are left alone during this first placement.
        if (scene) MoveCharacterToScene(c->MovieName, scene, false);
    }
}

namespace {

// Binds a character to its clip in one scene and places it there; the
// first clip found is probed for its walk animations.
void LinkCharacterItem(MovieCharacter& c, Scene& scene, Item& item, bool& probed) {
    // The flag belongs to the caller's loop over the scenes, so the probes run once per character,
    // on the first clip that matches.
    if (!probed) {
        ProbeKeepMirror(c, *item.mc);
        ProbeSingleLateral(c, *item.mc);
        probed = true;
    }
    if (scene.Name == c.StartScene) {
        item.StartScene = true;
        c.CurrentScene = &scene;
        c.CurMovie = item.mc;
        c.CurItem = &item;
    }
    if (item.StartScene && c.StartCharacter) {
        item.StartCharacter = true;
        // Needs the start scene name that PlaceMovieCharacters settled earlier.
        if (Engine.StartSceneName && scene.Name == *Engine.StartSceneName)
            Engine.StartCharacterClipName = item.mc->name();
    }
    // The start point is looked up again in each scene, because the clip of that name is a
    // different one there, or null.
    if (!c.StartPointName.empty()) c.StartPoint = ClipIn(&scene, c.StartPointName);
    PlaceCharacter(item.ID, c.Expresion, c.Position, c.StartPoint, c.StartScaleSign);
}

// The character items of one scene; false once the engine has stopped.
bool LinkCharacterInScene(MovieCharacter& c, Scene& scene, bool& probed) {
    for (int i = 1; i <= scene.nItems && i < static_cast<int>(scene.Items.size()); ++i) {
        Item* item = scene.Items[i];
        if (!item || !item->IsCharacter || !item->mc) continue;
        // Comes before the name test, so it runs for active character items whose clip belongs to
        // another character too.
        if (scene.Active && item->Active) ProcessProximity(item->mc);
        if (item->mc->name() != c.MovieName) continue;
        LinkCharacterItem(c, scene, *item, probed);
        // Placing the character may end the game; the false result then stops the loops over
        // scenes and characters as well.
        if (Engine.GameOver) return false;
    }
    return true;
}

}  // namespace

void LinkCharacterClips() {
    for (int k = 1; k <= Engine.nMovieCharacters; ++k) {
        MovieCharacter* c = Engine.MovieCharacters[k].get();
        if (!c) continue;
        bool probed = false;
        for (int s = 1; s <= Engine.nScenes; ++s) {
            Scene* scene = Engine.Scenes[s].get();
            if (scene && !LinkCharacterInScene(*c, *scene, probed)) return;
        }
    }
}

void MoveItemToScene(const std::string& name, const std::string& sceneName, bool refreshTerrain,
                     bool hideInOld) {
    Scene* target = sceneName.empty() ? Engine.curScene : FindScene(sceneName);
    MovieCharacter* c = FindMovieCharacter(name);
    // Read before the move, which overwrites CurrentScene; the old scene is still needed to hide
    // the clip there.
    Scene* old = c ? c->CurrentScene : nullptr;
    const Scene* cur = Engine.curScene;
    const bool currentCharacter = cur && cur->Personaje && cur->Personaje->name() == name;
    // Without a character there is no old scene, so an unknown scene name does not halt but ends
    // at the missing clip below.
    if (old && !target) {
        HaltEngine("MoveItemToScene: no scene " + sceneName + " for " + name);
        return;
    }
    if ((!old && target) || (old && target && old != target)) {
        MoveCharacterToScene(name, target);
        if (hideInOld) {
            if (rt::Clip* was = ClipIn(old, name)) {
                was->setVisible(false);
                Item* item = was->ref<Item>("ParentItem");
                // The current character's own base is left out of the terrain update, here and in
                // the target scene.
                if (!currentCharacter && refreshTerrain && item) UpdateWalkBase(*old, *item, false, true);
            }
        }
    }
    rt::Clip* clip = ClipIn(target, name);
    if (!clip) return;
    Item* item = clip->ref<Item>("ParentItem");
    const bool targetsCharacter = item && target->CurCharacter && *target->CurCharacter == item->ID;
    if (!currentCharacter && !targetsCharacter && refreshTerrain && item)
        UpdateWalkBase(*target, *item, true, true);
    clip->setVisible(true);
    // A fully transparent clip would stay unseen although visible; an alpha such as 0.5 is kept.
    if (clip->alpha() == 0) clip->setAlpha(1);
}
