#pragma once
// A stage with the small root timeline of tests/fixtures/app on the manual
// clock, and the document class wired to it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/EngineRegistries.h"
#include "app/Lifecycle.h"
#include "app/Main.h"
#include "app/ScreenClips.h"
#include "config/AppSettings.h"
#include "config/MainConfig.h"
#include "engine/Engine.h"
#include "engine/FrameLoop.h"
#include "engine/TraceLog.h"
#include "runtime/Assets.h"
#include "runtime/Library.h"
#include "runtime/Stage.h"
#include "screens/PointerDispatcher.h"

struct AppFixture : ::testing::Test {
    rt::ManualClock clock;
    rt::Stage stage;
    rt::Library library;
    rt::ClipPtr root;
    double loaded = 1, total = 1;
    std::function<void()> loadComplete;

    static std::string ReadFixture(const std::string& name) {
        std::ifstream in(std::string(THIMBRAL_FIXTURE_DIR) + "/app/" + name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    void SetUp() override {
        ResetEngine();
        ClearTraceLog();
        Main::Reset();
        ResetAppSettings();
        ResetRegistries();
        rt::AssetSet set = rt::ParseAssetText(ReadFixture("root.json"), "root.json");
        for (auto& [name, def] : set.symbols) library.define(def);
        BindScreenClips(library);
        root = library.instantiate(set.root);
        stage.attachManualClock(&clock);
        MainState& s = Main::State();
        s.Platform.LoadProgress = [this](double& l, double& t) {
            l = loaded;
            t = total;
        };
        s.Platform.OnLoadComplete = [this](std::function<void()> fn) { loadComplete = std::move(fn); };
        s.Platform.DeviceLanguage = [] { return std::string("es"); };
        s.Platform.GameClock = &clock;
    }

    void TearDown() override {
        DetachPointerHandlers();
        ClearControlHandlers();
        ResetLifecycle();
        RemoveSecondFrameHandlers();
        Main::Reset();
        ResetEngine();
    }

    // The runtime creates the document instance, then places the root.
    void Start() {
        Main::Construct(stage, *root);
        stage.setRoot(root);
    }

    void Ticks(int n) {
        for (int i = 0; i < n; ++i) stage.tick();
    }

    rt::ClipPtr Child(const char* name) const { return root->childByName(name); }
    // The engine's set-up ran: this small root lacks the clips that play
    // needs, so it halts there and says so.
    static bool EngineInitRan() {
        for (const std::string& line : TraceLogLines())
            if (line.find("EngineInit: the root clip lacks") != std::string::npos) return true;
        return false;
    }
};
