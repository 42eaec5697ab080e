#pragma once
// The real game (the sixty scenes of the authored assets) on headless
// services in a folder of its own under /tmp, played by a script of the
// headless player with the game's commands.

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "frontend/App.h"
#include "frontend/ScriptPlayer.h"
#include "runtime/Assets.h"
#include "runtime/Library.h"
#include "runtime/Services.h"
#include "runtime/Stage.h"
#include "scenes/SceneScripts.h"

struct RealGame {
    std::string dir;
    std::unique_ptr<rt::Services> services;
    rt::Stage stage;
    rt::Library library;
    rt::ClipPtr root;

    explicit RealGame(const std::string& script) {
        char folder[] = "/tmp/thimbral_bench_XXXXXX";
        dir = mkdtemp(folder) ? folder : "/tmp";
        rt::ServicesOptions options;
        options.dataDir = dir;
        options.language = "es";
        options.soundsPath = THIMBRAL_ASSET_DIR "/sounds.json";
        services = rt::MakeHeadlessServices(options);
        stage.attachManualClock(services->manualClock);
        rt::AssetSet assets = rt::LoadAssetDir(THIMBRAL_ASSET_DIR);
        rt::InstallAssets(assets, library);
        BindGameClips(library);
        root = library.instantiate(assets.root);
        ConstructGame(stage, *root, *services, {RegisterSceneScripts, SetSceneScriptTests, {}, {}});
        stage.setRoot(root);
        std::ostringstream out, err;
        frontend::ScriptPlayer player(
            stage,
            [this] {
                services->pollAll();
                services->queue.drain();
                stage.deliverPending();
                stage.tick();
            },
            out, err);
        frontend::AddGameCommands(player.commands());
        if (player.run(script, "bench") != 0)
            std::fprintf(stderr, "%s\n%s", out.str().c_str(), err.str().c_str());
    }
};
