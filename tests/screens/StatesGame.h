#pragma once
// The whole game from the authored assets on headless services, with the
// game states, screens and settings files wired in, stopped on the title.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/EngineRegistries.h"
#include "app/GameApp.h"
#include "app/Lifecycle.h"
#include "app/Main.h"
#include "config/AppSettings.h"
#include "config/WebLink.h"
#include "engine/AmbientMusic.h"
#include "engine/Engine.h"
#include "engine/FrameLoop.h"
#include "engine/GameStates.h"
#include "engine/SceneScriptTable.h"
#include "engine/TraceLog.h"
#include "frontend/ScriptPlayer.h"
#include "runtime/Assets.h"
#include "runtime/Library.h"
#include "runtime/Services.h"
#include "runtime/Stage.h"
#include "save/SettingsFiles.h"
#include "scenes/SceneScripts.h"
#include "screens/PointerDispatcher.h"
#include "screens/TitleScreen.h"
#include "world/Inventario.h"

struct StatesGame : ::testing::Test {
    std::string dir;
    std::unique_ptr<rt::Services> services;
    rt::Stage stage;
    rt::Library library;
    rt::ClipPtr root;

    // Files to place in the game folder before start-up, by relative name.
    virtual void PrepareFiles() {}

    void SetUp() override {
        ResetEngine();
        Main::Reset();
        ResetAppSettings();
        ResetRegistries();
        ResetTitleScreen();
        ResetLifecycle();
        ResetAmbientMusic();
        ResetInventario();
        DetachPointerHandlers();
        ClearControlHandlers();
        WebLink::Reset();
        SceneScripts::Clear();
        ClearTraceLog();
        dir = ::testing::TempDir() + "/states_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "/Thimbral/Player1");
        PrepareFiles();
        rt::ServicesOptions options;
        options.dataDir = dir;
        options.language = "es";
        options.soundsPath = THIMBRAL_ASSET_DIR "/sounds.json";
        services = rt::MakeHeadlessServices(options);
        stage.attachManualClock(services->manualClock);
        rt::AssetSet assets = rt::LoadAssetDir(THIMBRAL_ASSET_DIR);
        rt::InstallAssets(assets, library);
        // The panel and the second frame handlers serve the title too.
        for (rt::ChildDef& child : assets.root->children) {
            if (child.name == "mcExit" && child.symbol == "mcExitMovie") child.fromFrame = 5;
            if (child.name == "mcMain2") child.fromFrame = 1;
        }
        BindGameClips(library);
        root = library.instantiate(assets.root);
        InstallGameStates(*services);
        ConstructGame(stage, *root, *services, {RegisterSceneScripts, SetSceneScriptTests, {}, {}});
        stage.setRoot(root);
        Ticks(8);
        ASSERT_EQ(root->currentLabel(), "BeginGame2");
    }
    void TearDown() override {
        DetachPointerHandlers();
        ClearControlHandlers();
        RemoveMainFrameHandlers();
        RemoveSecondFrameHandlers();
        ResetLifecycle();
        ResetTitleScreen();
        SetSettingsStorage(nullptr);
        ResetAmbientMusic();
        Main::Reset();
        ResetEngine();
        std::filesystem::remove_all(dir);
    }

    void Ticks(int n) {
        for (int k = 0; k < n; ++k) {
            services->pollAll();
            services->queue.drain();
            stage.deliverPending();
            stage.tick();
        }
    }
    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(dir + "/Thimbral/" + name, std::ios::binary) << text;
    }
    std::string ReadFile(const std::string& name) {
        std::ifstream in(dir + "/Thimbral/" + name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    rt::ClipPtr Title() { return root->childByName("mcPresentation"); }
    rt::ClipPtr Panel() { return root->childByName("mcExit"); }

    // A finger's press and release on the centre of what is drawn of a clip,
    // found by a dotted path from the root: refused when the clip is hidden
    // or something in front of it takes the pointer there.
    void Tap(const std::string& path) {
        std::ostringstream out, err;
        frontend::ScriptPlayer player(
            stage, [this] { Ticks(1); }, out, err);
        auto refused = player.tapPath(path);
        ASSERT_FALSE(refused) << "cannot tap " << path << ": " << *refused;
        Ticks(1);
    }
    // A press and release at a stage point.
    void TapAt(double x, double y) {
        stage.postPointer(rt::PointerEventType::Move, x, y);
        stage.postPointer(rt::PointerEventType::Down, x, y);
        stage.postPointer(rt::PointerEventType::Up, x, y);
        stage.deliverPending();
        Ticks(1);
    }
};
