#pragma once
// A named set of scenes that stand for one place, each seen by one character.

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"

class SceneGroup {
  public:
    explicit SceneGroup(const std::string& id);

    std::string ID;
    int nScenes = 0;
    int Index = 0;
    std::optional<std::string> CurrentScene;   // saved
    std::optional<std::string> PreviousScene;  // saved
    std::vector<std::string> Scenes = OneBased<std::string>();
    std::vector<std::string> SortCharacters = OneBased<std::string>();
    std::vector<bool> CallDelayIntros = OneBased<bool>();  // saved

    // Appends a row; the first scene added becomes the current one.
    void AddScene(const std::string& sceneName, const std::string& characterName,
                  bool callDelayIntro = false);
    bool HasScene(const std::string& sceneName) const;
    bool HasRow(const std::string& characterName, const std::string& sceneName) const;
    bool HasCharacter(const std::string& characterName) const;
    bool CallDelayIntroOf(const std::string& sceneName) const;
    void ClearCallDelayIntro(const std::string& sceneName);
    bool CurrentCallDelayIntro() const;
    // Also records this group as the engine's LastSceneGroupUsed.
    void SetCurrentScene(const std::string& sceneName);
};

// Engine registry of scene groups.
void AddSceneGroup(const std::string& groupId, const std::string& sceneName, const std::string& characterName,
                   bool callDelayIntro = false);
SceneGroup* FindSceneGroup(const std::string& id);
SceneGroup* FindSceneGroupOf(const std::string& characterName, const std::string& sceneName);
SceneGroup* FindSceneGroupForScene(const std::string& sceneName);
std::optional<std::string> SceneGroupCurrentScene(const std::string& id);
SceneGroup* FindSceneGroupOfCharacter(const std::string& characterName);
SceneGroup* FindSceneGroupWithScene(const std::string& sceneName);
void BindSceneGroups();
