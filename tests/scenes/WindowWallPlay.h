#pragma once
// Plays of the window wall and its close-ups. The plastic handle is an item
// of the television close-up; while that scene's script does not make it,
// it is made there, with a picture of the fixtures, right after the script.

#include <string>

#include "RoomPlay.h"
#include "app/Main.h"
#include "runtime/Assets.h"

struct WindowWallPlay : RoomPlay {
    void RegisterScripts() override {
        RoomPlay::RegisterScripts();
        rt::AssetSet pictures =
            rt::LoadAssetFile(std::string(THIMBRAL_FIXTURE_DIR) + "/scenes10/window_stand_ins.json");
        for (auto& [name, def] : pictures.symbols) library.define(def);
        const std::string className = SceneScriptClassName("CUARTO_ZOOM_TV");
        const SceneScripts::Build* script = SceneScripts::Find(className);
        ASSERT_TRUE(script) << className;
        SceneScripts::Register(className, [this, build = *script] {
            build();
            Scene* scene = Main::curScene();
            if (FindItemByName("PLASTIC_HANDLE") || !scene || !scene->Movie) return;
            rt::ClipPtr clip = library.instantiate("mcStandInPlasticHandle_Item");
            clip->setName("mcStandInPlasticHandle");
            clip->setX(-300);  // off the stage, as the game's inventory pictures
            scene->Movie->addChild(clip);
            Main::AddItem(std::string("mcStandInPlasticHandle"), "PLASTIC_HANDLE", "W", std::string());
        });
    }
};
