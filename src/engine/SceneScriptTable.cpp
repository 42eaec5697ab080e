/*
 * Maps class names to build operations and derives a class name from a scene name. The map is a
 * function-local static made on first use, so registration also works during static
 * initialisation, whatever the order.
 */
#include "engine/SceneScriptTable.h"

#include "runtime/TextUtil.h"

std::map<std::string, SceneScripts::Build>& SceneScripts::Table() {
    static std::map<std::string, Build> table;
    return table;
}

void SceneScripts::Register(const std::string& className, Build build) {
    Table()[className] = std::move(build);
}

const SceneScripts::Build* SceneScripts::Find(const std::string& className) {
    auto& t = Table();
    auto it = t.find(className);
    // An entry holding an empty function counts as unregistered, so a non-null result can be
    // called. The pointer leads into the map and is invalid after Clear.
    if (it == t.end() || !it->second) return nullptr;
    return &it->second;
}

void SceneScripts::Clear() {
    Table().clear();
}

std::string SceneScriptClassName(const std::string& sceneName) {
    const std::string& n = sceneName;
    const bool cuartoPrefix = n.rfind("CUARTO_", 0) == 0;
    const size_t room = n.find("_ROOM");
    if (room != std::string::npos && room > 0 && !cuartoPrefix) {
        return "QV_" + n.substr(0, 1) + rt::text::Lower(n.substr(1)) + "Tasks";
    }
    if (n.find("CUARTO_") != std::string::npos) {
        std::string joined;
        size_t start = 0;
        while (true) {
            const size_t us = n.find('_', start);
            joined += rt::text::Capitalized(
                n.substr(start, us == std::string::npos ? std::string::npos : us - start));
            if (us == std::string::npos) break;
            start = us + 1;
        }
        return "QV_" + joined + "Tasks";
    }
    // substr(1) throws on an empty string, hence the size test.
    return "QV_" + n.substr(0, 1) + rt::text::Lower(n.size() > 1 ? n.substr(1) : std::string()) + "Tasks";
}
