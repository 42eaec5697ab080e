/*
 * Groups scenes into named sets of rows, each row pairing a scene with a character and an intro
 * flag. AddSceneGroup creates a group when its first row arrives, SetCurrentScene records where
 * the group stands, and the free functions search the engine's list in order of creation.
 * BindSceneGroups copies group IDs onto the scenes, so both groups and scenes must be registered
 * before it runs.
 */
#include "world/SceneGroup.h"

#include "runtime/Clip.h"
#include "world/Scene.h"

SceneGroup::SceneGroup(const std::string& id) : ID(id) {}

void SceneGroup::AddScene(const std::string& sceneName, const std::string& characterName,
                          bool callDelayIntro) {
    // The three lists grow together, so index k means the same row in all of them; a new column
    // must be pushed here too.
    ++nScenes;
    Scenes.push_back(sceneName);
    SortCharacters.push_back(characterName);
    CallDelayIntros.push_back(callDelayIntro);
    // The first scene added becomes the current one until SetCurrentScene is called.
    if (!CurrentScene) CurrentScene = sceneName;
}

bool SceneGroup::HasScene(const std::string& sceneName) const {
    for (int k = 1; k <= nScenes; ++k) {
        if (Scenes[k] == sceneName) return true;
    }
    return false;
}

bool SceneGroup::HasRow(const std::string& characterName, const std::string& sceneName) const {
    for (int k = 1; k <= nScenes; ++k) {
        // Both names must match in the same row; a scene and a character from different rows do
        // not count.
        if (Scenes[k] == sceneName && SortCharacters[k] == characterName) return true;
    }
    return false;
}

bool SceneGroup::HasCharacter(const std::string& characterName) const {
    for (int k = 1; k <= nScenes; ++k) {
        if (SortCharacters[k] == characterName) return true;
    }
    return false;
}

bool SceneGroup::CallDelayIntroOf(const std::string& sceneName) const {
    for (int k = 1; k <= nScenes; ++k) {
        // The first row with the scene decides, even if a later row for another character holds a
        // different flag.
        if (Scenes[k] == sceneName) return CallDelayIntros[k];
    }
    return false;
}

void SceneGroup::ClearCallDelayIntro(const std::string& sceneName) {
    for (int k = 1; k <= nScenes; ++k) {
        // No early return: a scene may have several rows, one per character, and all their flags
        // are cleared.
        if (Scenes[k] == sceneName) CallDelayIntros[k] = false;
    }
}

bool SceneGroup::CurrentCallDelayIntro() const {
    return CurrentScene && CallDelayIntroOf(*CurrentScene);
}

void SceneGroup::SetCurrentScene(const std::string& sceneName) {
    // The old scene has to be saved before it is overwritten. Setting the same scene twice in a
    // row leaves previous and current equal.
    PreviousScene = CurrentScene;
    CurrentScene = sceneName;
    Engine.LastSceneGroupUsed = ID;
}

void AddSceneGroup(const std::string& groupId, const std::string& sceneName, const std::string& characterName,
                   bool callDelayIntro) {
    SceneGroup* group = FindSceneGroup(groupId);
    if (!group) {
        auto made = std::make_shared<SceneGroup>(groupId);
        ++Engine.nSceneGroups;
        Engine.SceneGroupNamesText += groupId + "|";
        made->Index = Engine.nSceneGroups;
        Engine.SceneGroups.push_back(made);
        group = made.get();
    }
    // Runs for new and existing groups alike; repeated rows are not filtered out.
    group->AddScene(sceneName, characterName, callDelayIntro);
}

SceneGroup* FindSceneGroup(const std::string& id) {
    for (int k = 1; k <= Engine.nSceneGroups; ++k) {
        if (Engine.SceneGroups[k]->ID == id) return Engine.SceneGroups[k].get();
    }
    return nullptr;
}

SceneGroup* FindSceneGroupOf(const std::string& characterName, const std::string& sceneName) {
    for (int k = 1; k <= Engine.nSceneGroups; ++k) {
        if (Engine.SceneGroups[k]->HasRow(characterName, sceneName)) {
            return Engine.SceneGroups[k].get();
        }
    }
    return nullptr;
}

SceneGroup* FindSceneGroupForScene(const std::string& sceneName) {
    if (Engine.curScene && Engine.curScene->Personaje) {
        // With an active character clip, its instance name is used as the character name and this
        // result is final: the last used group is not tried when no row matches.
        return FindSceneGroupOf(Engine.curScene->Personaje->name(), sceneName);
    }
    if (Engine.LastSceneGroupUsed.empty()) return nullptr;
    SceneGroup* group = FindSceneGroup(Engine.LastSceneGroupUsed);
    // The last used group counts only if it contains the scene.
    return group && group->HasScene(sceneName) ? group : nullptr;
}

std::optional<std::string> SceneGroupCurrentScene(const std::string& id) {
    SceneGroup* group = FindSceneGroup(id);
    // Callers get no value both for an unknown group and for a group without a current scene.
    if (!group) return std::nullopt;
    return group->CurrentScene;
}

SceneGroup* FindSceneGroupOfCharacter(const std::string& characterName) {
    for (int k = 1; k <= Engine.nSceneGroups; ++k) {
        if (Engine.SceneGroups[k]->HasCharacter(characterName)) return Engine.SceneGroups[k].get();
    }
    return nullptr;
}

SceneGroup* FindSceneGroupWithScene(const std::string& sceneName) {
    for (int k = 1; k <= Engine.nSceneGroups; ++k) {
        if (Engine.SceneGroups[k]->HasScene(sceneName)) return Engine.SceneGroups[k].get();
    }
    return nullptr;
}

void BindSceneGroups() {
    for (int k = 1; k <= Engine.nSceneGroups; ++k) {
        SceneGroup& group = *Engine.SceneGroups[k];
        for (int r = 1; r <= group.nScenes; ++r) {
            for (int s = 1; s <= Engine.nScenes; ++s) {
                if (Engine.Scenes[s]->Name == group.Scenes[r]) {
                    // The loops run on after a match, so the last group listing a scene wins. If
                    // groups A and B, added in that order, both list Hall, it is bound to B, while
                    // FindSceneGroupWithScene returns A.
                    Engine.Scenes[s]->SceneGroupName = group.ID;
                }
            }
        }
    }
}
