#pragma once
// Fixture games of the test build. A fixture game is the authored game with
// scenes of its own from tests/fixtures/<name>/ (their clips, texts and
// sounds) and the scene scripts the test build compiles for them; a new game
// starts in its first scene. The headless player of the test build loads one
// with --fixture NAME, and the tests load them the same way. The play build
// has none.

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Main.h"
#include "app/SceneTable.h"
#include "engine/SceneScriptTable.h"
#include "runtime/Assets.h"
#include "runtime/Clip.h"
#include "runtime/Library.h"
#include "runtime/Services.h"
#include "runtime/Texts.h"

namespace fixture_games {

struct FixtureScene {
    std::string Name;  // "CUARTO_TEST_TALK": clip mcCuartoTestTalk, script QV_CuartoTestTalkTasks
    void (*Build)() = nullptr;
};

struct FixtureGame {
    std::string Name;  // the folder under tests/fixtures
    std::vector<FixtureScene> Scenes;
};

// Defined by the fixture scene scripts (tests/fixtures/games/).
const std::vector<FixtureGame>& Games();

inline const FixtureGame* Find(const std::string& name) {
    for (const FixtureGame& g : Games())
        if (g.Name == name) return &g;
    return nullptr;
}

inline std::string Folder(const FixtureGame& game) {
    return std::string(THIMBRAL_FIXTURE_DIR) + "/" + game.Name;
}

// Adds the game's clips and texts to the library and the text catalogue, its
// sounds to the services' sound list, and its scenes and scripts to the scene
// layer. Call after the authored assets are installed; throws rt::AssetError
// on a bad fixture file.
inline void Install(const FixtureGame& game, rt::Library& library, rt::Services& services,
                    SceneLayer& layer) {
    const std::string folder = Folder(game);
    rt::AssetSet assets = rt::LoadAssetDir(folder);
    for (const auto& [name, def] : assets.symbols) library.define(def);
    rt::Texts().add(assets.texts);
    rt::SoundLibrary sounds;
    std::string error;
    if (sounds.loadFile(folder + "/sounds.json", &error)) {
        for (const std::string& name : sounds.names()) services.sounds.add(*sounds.find(name));
    }

    auto scripts = layer.RegisterScripts;
    layer.RegisterScripts = [scripts, &game] {
        if (scripts) scripts();
        for (const FixtureScene& s : game.Scenes)
            SceneScripts::Register(SceneScriptClassName(s.Name), s.Build);
    };
    // The scene clips go on the root just above the game's own scenes.
    layer.AddExtraScenes = [&game, &library] {
        rt::Clip* root = Main::State().Root;
        if (!root) return;
        size_t index = 0;
        for (const SceneRow& row : SceneTable()) {
            const int k = root->getChildIndex(root->childByName(SceneClipName(row.Name)));
            if (k >= 0) index = std::max(index, static_cast<size_t>(k) + 1);
        }
        for (const FixtureScene& s : game.Scenes) {
            const std::string clipName = SceneClipName(s.Name);
            rt::ClipPtr clip = library.instantiate(clipName);
            if (!clip) continue;
            clip->setName(clipName);
            root->addChildAt(clip, index++);
            Main::AddScene(s.Name, clip.get(), "");
        }
    };
    if (!game.Scenes.empty()) layer.StartScene = game.Scenes.front().Name;
}

}  // namespace fixture_games
