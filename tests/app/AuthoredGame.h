#pragma once
// The whole game from the authored assets on headless services, each test in
// a fresh data folder, stepped frame by frame as the headless front-end
// steps it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/EngineRegistries.h"
#include "app/GameApp.h"
#include "app/Main.h"
#include "config/AppSettings.h"
#include "config/WebLink.h"
#include "engine/Engine.h"
#include "engine/SceneScriptTable.h"
#include "frontend/FixtureGames.h"
#include "runtime/Assets.h"
#include "runtime/Library.h"
#include "runtime/Services.h"
#include "runtime/Stage.h"
#include "scenes/SceneScripts.h"

struct AuthoredGame : ::testing::Test {
    std::string dir;
    std::unique_ptr<rt::Services> services;
    rt::Stage stage;
    rt::Library library;
    rt::ClipPtr root;
    std::ostringstream out, err;
    std::optional<uint64_t> seed;  // the services' random seed; none: the headless default

    // The game ends as the front-end ends it, while its stage and services live.
    ~AuthoredGame() override { EndGame(); }

    // Files the player kept before this start (settings, saved games).
    virtual void PrepareFiles() {}

    // Builds the game in <temp>/<prefix><test name>, the Spanish device's,
    // from the scene scripts that `registerScripts` puts in the table; a
    // fixture game (tests/fixtures/<fixture>) in its place when one is named.
    void StartGame(const std::string& prefix,
                   const std::function<void()>& registerScripts = RegisterSceneScripts,
                   const std::string& fixture = "") {
        EndGame();  // a game this test started before ends first
        dir = ::testing::TempDir() + "/" + prefix +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        PrepareFiles();
        rt::ServicesOptions options;
        options.dataDir = dir;
        options.language = "es";
        options.randomSeed = seed;
        options.soundsPath = THIMBRAL_ASSET_DIR "/sounds.json";
        services = rt::MakeHeadlessServices(options);
        stage.attachManualClock(services->manualClock);
        rt::AssetSet assets = rt::LoadAssetDir(THIMBRAL_ASSET_DIR);
        rt::InstallAssets(assets, library);
        SceneLayer scenes{registerScripts, SetSceneScriptTests, {}, {}};
        if (!fixture.empty()) {
            const fixture_games::FixtureGame* game = fixture_games::Find(fixture);
            if (!game) throw std::runtime_error("no fixture game " + fixture);
            fixture_games::Install(*game, library, *services, scenes);
        }
        BindGameClips(library);
        root = library.instantiate(assets.root);
        ConstructGame(stage, *root, *services, scenes);
        stage.setRoot(root);
    }

    // One frame: the services' input and timers, the queued work, the pending
    // pointer events, then the stage's tick.
    void Step() {
        services->pollAll();
        services->queue.drain();
        stage.deliverPending();
        stage.tick();
    }
};
