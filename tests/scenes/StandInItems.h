#pragma once
// Items that the scenes under test take from scenes whose scripts do not
// make them yet: each is made, with a picture of the fixtures, in its own
// scene right after that scene's script, unless the script made it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Main.h"
#include "engine/SceneScriptTable.h"
#include "engine/ValueResolution.h"
#include "runtime/Assets.h"
#include "runtime/Library.h"
#include "world/Scene.h"

struct StandIn {
    const char* scene;
    const char* id;
    const char* picture;  // a symbol of the pictures file
};

// Defines the pictures of tests/fixtures/scenes10/<picturesFile> and wraps
// the scene scripts of the stand-ins; call it once the game's scripts are in
// the table.
inline void AddStandIns(rt::Library& library, const std::string& picturesFile,
                        const std::vector<StandIn>& standIns) {
    rt::AssetSet pictures =
        rt::LoadAssetFile(std::string(THIMBRAL_FIXTURE_DIR) + "/scenes10/" + picturesFile);
    for (auto& [name, def] : pictures.symbols) library.define(def);
    for (const StandIn& s : standIns) {
        const std::string className = SceneScriptClassName(s.scene);
        const SceneScripts::Build* script = SceneScripts::Find(className);
        if (!script) {
            ADD_FAILURE() << "no scene script " << className;
            continue;
        }
        SceneScripts::Register(className, [&library, build = *script, s] {
            build();
            Scene* scene = Main::curScene();
            if (FindItemByName(s.id) || !scene || !scene->Movie) return;
            rt::ClipPtr clip = library.instantiate(s.picture);
            const std::string name = std::string("mc") + s.picture;
            clip->setName(name);
            clip->setX(-300);  // off the stage, as the game's inventory pictures
            scene->Movie->addChild(clip);
            Main::AddItem(name, s.id, "W", std::string());
        });
    }
}
