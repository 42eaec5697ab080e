#pragma once
// Plays of the television wall and its close-ups. Some items used there are
// found in scenes whose scripts do not make them yet (the keys, the plug,
// the cassette); each of those is made, with a picture of the fixtures, in
// its own scene right after that scene's script, unless the script made it.

#include <string>

#include "RoomPlay.h"
#include "app/Main.h"
#include "runtime/Assets.h"

struct TvWallPlay : RoomPlay {
    struct StandIn {
        const char* scene;
        const char* id;
        const char* picture;
    };
    static constexpr StandIn kStandIns[] = {
        {"CUARTO_WINDOW", "HEX_KEY", "mcStandInHexKey_Item"},
        {"CUARTO_WINDOW", "PLUG", "mcStandInPlug_Item"},
        {"CUARTO_ZOOM_CHAIR_OUTLET", "SQUARE_KEY", "mcStandInSquareKey_Item"},
        {"CUARTO_VAMPIRE", "OVAL_KEY", "mcStandInOvalKey_Item"},
        {"CUARTO_DRESSER_ZOOM", "VIDEO_CASSETTE", "mcStandInCassette_Item"},
    };

    void RegisterScripts() override {
        RoomPlay::RegisterScripts();
        rt::AssetSet pictures =
            rt::LoadAssetFile(std::string(THIMBRAL_FIXTURE_DIR) + "/scenes10/stand_in_items.json");
        for (auto& [name, def] : pictures.symbols) library.define(def);
        for (const StandIn& s : kStandIns) {
            const std::string className = SceneScriptClassName(s.scene);
            const SceneScripts::Build* script = SceneScripts::Find(className);
            if (!script) {
                ADD_FAILURE() << "no scene script " << className;
                continue;
            }
            SceneScripts::Register(className, [this, build = *script, s] {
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
};
