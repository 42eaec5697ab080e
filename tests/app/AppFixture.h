#pragma once
// A stage with the small root timeline of tests/fixtures/app on the manual
// clock, and the document class wired to it with recording hooks.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/EngineRegistries.h"
#include "app/Main.h"
#include "app/ScreenClips.h"
#include "app/ShellCalls.h"
#include "config/AppSettings.h"
#include "config/MainConfig.h"
#include "engine/Engine.h"
#include "runtime/Assets.h"
#include "runtime/Library.h"
#include "runtime/Stage.h"
#include "support/FreshGame.h"

struct AppFixture : ::testing::Test {
    rt::ManualClock clock;
    rt::Stage stage;
    rt::Library library;
    rt::ClipPtr root;
    std::vector<std::string> calls;  // the engine and screen operations in the order they ran
    double loaded = 1, total = 1;
    std::function<void()> loadComplete;

    static std::string ReadFixture(const std::string& name) {
        std::ifstream in(std::string(THIMBRAL_FIXTURE_DIR) + "/app/" + name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    void SetUp() override {
        StartFresh();  // also between the rows of a test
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
        Record(Shell().EngineStartup, "EngineStartup");
        Record(Shell().InitSaveSystem, "InitSaveSystem");
        Record(Shell().SetupFrame, "SetupFrame");
        Record(Shell().InitAppListeners, "InitAppListeners");
        Shell().InitStorage = [this] {
            calls.push_back("InitStorage");
            Engine.StorageReady = true;
        };
        Record(Shell().RegisterHints, "RegisterHints");
        Record(Shell().TimeMonitorOff, "TimeMonitorOff");
        Record(Shell().EngineInit, "EngineInit");
        Record(Shell().SetSaveKeyLists, "SetSaveKeyLists");
        Record(Shell().ShowEndScreen, "ShowEndScreen");
    }

    // Wraps a call so that its name is recorded before the default (if any) runs.
    template <class R>
    void Record(std::function<R()>& fn, const char* name) {
        auto inner = fn;
        fn = [this, inner, name]() -> R {
            calls.push_back(name);
            if constexpr (std::is_same_v<R, bool>)
                return inner ? inner() : true;
            else if (inner)
                inner();
        };
    }

    // The runtime creates the document instance, then places the root.
    void Start() {
        Main::Construct(stage, *root);
        stage.setRoot(root);
    }

    void Ticks(int n) {
        for (int i = 0; i < n; ++i) stage.tick();
    }

    int Count(const std::string& name) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }
    rt::ClipPtr Child(const char* name) const { return root->childByName(name); }
};
