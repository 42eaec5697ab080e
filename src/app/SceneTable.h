#pragma once
// The game's scene table: the sixty scenes in the order that numbers them,
// runs their scene scripts and orders the scene names of a saved game.

#include <array>
#include <string>
#include <string_view>

struct SceneRow {
    std::string_view Name;   // upper-case key, "CUARTO_INTRO"
    std::string_view Music;  // library sound that loops while the scene is current
};

constexpr int kSceneCount = 60;
const std::array<SceneRow, kSceneCount>& SceneTable();

inline constexpr std::string_view kStartSceneName = "CUARTO_INTRO";

// Every underscore-separated word with its first letter upper-case and the
// rest lower-case, joined: "CUARTO_ZOOM_TABLE1" -> "CuartoZoomTable1".
std::string CamelCaseScene(std::string_view sceneName);
// "mc" + CamelCaseScene: the root child that is the scene's clip.
std::string SceneClipName(std::string_view sceneName);
