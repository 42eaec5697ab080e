#include "scenes/ScenePattern.h"

#include "app/Main.h"
#include "app/SceneTable.h"
#include "tasks/Friend.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {
// An event list with a group head that does nothing, so that the event can
// be started before its scene's content fills it.
void AddEmptyEvent(Item* item, const std::string& name) {
    if (!item) return;
    if (Friend* f = item->AddFriend(name, "", "")) f->AddTask("DUMMY", "DUMMY", "", std::string(), "START");
}
}  // namespace

bool BeginSceneScript(const std::string& sceneName) {
    Main::curScene(Main::FindScene(sceneName));
    Scene* scene = Main::curScene();
    if (!scene) return false;
    scene->ReleaseNearBases = false;
    scene->FreeTargetPointIfBlocked = false;
    return true;
}

void AddFixedObjects(const std::string& sceneName, const std::vector<std::string>& delayLists) {
    const std::string words = CamelCaseScene(sceneName);
    AddEmptyEvent(Main::AddItem(std::monostate{}, "STARTGAME", "S"), "STARTGAME");
    Item* delay = Main::AddItem(std::monostate{}, "DELAY_" + sceneName, "D");
    for (const std::string& name : delayLists)
        if (delay) delay->AddFriend(name, "", "");
    AddEmptyEvent(delay, "DELAY_" + sceneName + "_INTRO");
    Main::AddItem(std::monostate{}, "Inventory" + words, "I");
    Main::AddItem(std::monostate{}, "Mouse" + words, "M");
    if (Item* terrain = Main::AddItem(std::string("mcWalkRange"), "Terreno" + words, "T")) {
        if (Friend* f = terrain->AddFriend("Mouse" + words, "", ""))
            f->AddTask("CAMINAR", "WALK", "MOUSE", std::string(), "START");
    }
}
