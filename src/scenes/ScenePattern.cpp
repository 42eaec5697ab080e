/*
 * Lays the common ground of a scene script and fetches its texts. BeginSceneScript has to come
 * first, because the objects and texts that follow belong to the current scene it selects.
 * AddFixedObjects then makes the standard objects, and Text looks up keys in the table named after
 * that scene.
 */
#include "scenes/ScenePattern.h"

#include "app/Main.h"
#include "app/SceneTable.h"
#include "config/Language.h"
#include "engine/HaltEngine.h"
#include "runtime/Texts.h"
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
    // Object names mix two spellings of the scene: CUARTO_DOOR gives DELAY_CUARTO_DOOR here but
    // InventoryCuartoDoor below. Scripts that fire a delay list must use the first form.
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

SceneText Text(const std::string& key) {
    std::string ref = key;
    // A bare key takes the scene's table: PLAYING in CUARTO_ZOOM_VCR becomes
    // CuartoZoomVcr.PLAYING. The first dot ends the table name.
    if (key.find('.') == std::string::npos) {
        Scene* scene = Main::curScene();
        ref = (scene ? CamelCaseScene(scene->Name) : std::string()) + "." + key;
    }
    SceneText out;
    const rt::TextEntry* entry = rt::Texts().find(ref);
    if (!entry) {
        // A known table reports the file it was read from; for an unknown one the path is put
        // together from the table's name.
        const std::string table = ref.substr(0, ref.find('.'));
        const rt::TextTable* t = rt::Texts().table(table);
        HaltEngine((t ? t->sourceFile : "assets/texts/" + table + ".json") + ": no text \"" +
                   ref.substr(ref.find('.') + 1) + "\"");
        return out;
    }
    const std::vector<std::string> codes = TranslationCodes();
    // Slots are filled by position, so the codes must come in SceneText's order. A language the
    // entry lacks leaves its slot empty and does not halt the engine.
    for (size_t i = 0; i < out.size() && i < codes.size(); ++i) {
        auto it = entry->find(codes[i]);
        if (it != entry->end()) out[i] = it->second;
    }
    return out;
}
