#pragma once
// The scene scripts, found by class name. src/scenes/ registers one build
// operation per scene ("QV_CuartoIntroTasks" -> its Run); the start-up load
// forms the class name from the scene name and calls what it finds.

#include <functional>
#include <map>
#include <string>

class SceneScripts {
  public:
    using Build = std::function<void()>;

    // Adds or replaces the build operation of a class name.
    static void Register(const std::string& className, Build build);
    // The build operation of a class name, or nullptr when none is registered.
    static const Build* Find(const std::string& className);
    static void Clear();

  private:
    static std::map<std::string, Build>& Table();
};

// The scene script's class name of a scene name: "CUARTO_DRESSER_ZOOM" gives
// "QV_CuartoDresserZoomTasks"; a name with "_ROOM" after its first character
// that does not begin with "CUARTO_" keeps its underscores ("BONUS_ROOM" gives
// "QV_Bonus_roomTasks"); any other name only has its first letter kept.
std::string SceneScriptClassName(const std::string& sceneName);
