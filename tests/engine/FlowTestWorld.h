#pragma once
// A small world for the flow tests: a stage with the root children the engine
// needs, one scene with items, and event lists built through the task
// language, on a manual clock.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/FrameLoop.h"
#include "engine/HaltEngine.h"
#include "engine/SceneScriptTable.h"
#include "engine/StartupLoad.h"
#include "engine/TraceLog.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "runtime/Clock.h"
#include "runtime/EventQueue.h"
#include "runtime/Library.h"
#include "runtime/Network.h"
#include "runtime/Stage.h"
#include "runtime/Timer.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/Scene.h"

class TestHost : public EngineHost {
  public:
    rt::Stage stage;
    rt::ManualClock clock;
    rt::EventQueue queue;  // the timers' expiries; Advance delivers them
    rt::TimerService timers{clock, queue};
    rt::NetworkMonitor network{queue, true};
    bool adsEnabled = true;
    bool velmora = true;
    rt::ClipPtr root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
    bool testVersion = false;
    bool windows = false;
    bool testView = false;      // the tester's design view
    bool noTerrainMap = false;  // and its map drawn only when a main flow ends
    bool local = false;
    std::string startScene = "CUARTO_TEST";
    std::vector<std::string> sceneNames = {"CUARTO_TEST"};
    int startGames = 0;
    std::string titleMusic;  // "": the game's
    std::function<bool(const std::string&)> forcedAmbient;
    int settingsSaves = 0;

    TestHost() {
        for (const char* n :
             {"mcMain", "mcMain2", "mcExit", "mcPopUp", "mcPopUp2", "mcDialogWindow", "mcGlobalDrag",
              "mcSkipIntroText", "mcTimer", "mcTimer2", "mcPerdiste", "mcScreen", "mcBlackFade"}) {
            root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, n));
        }
        // The load registers the inventory boxes; tests that need real ones replace these.
        for (int n = 1; n <= 28; ++n) {
            rt::ClipPtr box =
                root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcBox" + std::to_string(n)));
            for (const char* part : {"mcShowBox", "mcDragBox", "mcFondo", "mcBorde"})
                box->addChild(rt::Clip::create(rt::ClipKind::MovieClip, part));
        }
        root->childByName("mcExit")->setVisible(false);
        stage.setRoot(root);
        stage.attachManualClock(&clock);
    }

    rt::Clip* Root() override { return root.get(); }
    rt::Stage* Stage() override { return &stage; }
    const rt::Clock& Clock() override { return clock; }
    rt::TimerService* Timers() override { return &timers; }
    rt::NetworkMonitor* Network() override { return &network; }
    bool AdsEnabled() override { return adsEnabled; }
    bool Velmora() override { return velmora; }

    // The root becomes a timeline standing on its game frame (7, "BeginGame")
    // rather than a one-frame clip, which counts as the preloader's frame.
    void PlaceOnGameFrame() {
        static rt::Library library;
        if (!library.has("GameRootTimeline")) {
            rt::SymbolDef def;
            def.name = "GameRootTimeline";
            def.frames = 36;
            def.labels.insert({7, "BeginGame"});
            library.define(def);
        }
        rt::ClipPtr timeline = library.instantiate("GameRootTimeline");
        while (root->numChildren() > 0) timeline->addChild(root->childAt(0));
        timeline->gotoAndStop(7);
        root = timeline;
        stage.setRoot(root);
    }

    // Moves the clock on and delivers the timers that came due.
    void Advance(double ms) {
        clock.advance(ms);
        timers.poll();
        queue.drain();
    }
    bool TestVersion() override { return testVersion; }
    bool IsWindows() override { return windows; }
    bool TestModeActive() override { return testView; }
    bool NoTerrainMap() override { return noTerrainMap; }
    bool IsLocal() override { return local; }
    std::string TitleMusic() override { return titleMusic.empty() ? EngineHost::TitleMusic() : titleMusic; }
    bool IsForcedAmbientSound(const std::string& name) override {
        return forcedAmbient && forcedAmbient(name);
    }
    void SaveSettings() override { ++settingsSaves; }
    void RegisterSceneMovies() override {
        for (const auto& n : sceneNames) AddScene(n, SceneClip(n), "");
    }
    void SetStartScene() override { Engine.StartSceneName = startScene; }
    void StartGame() override {
        ++startGames;
        EngineHost::StartGame();
    }

    // A one-frame scene clip on the root, made on first use.
    rt::Clip* SceneClip(const std::string& sceneName) {
        const std::string clipName = "mc" + sceneName;
        if (auto c = root->childByName(clipName)) return c.get();
        return root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, clipName)).get();
    }
};

// Resets the engine and installs a fresh host for every test.
struct FlowTestWorld {
    std::unique_ptr<TestHost> host = std::make_unique<TestHost>();
    Scene* scene = nullptr;

    FlowTestWorld() {
        ResetEngine();
        ResetInventario();
        ClearTraceLog();
        SceneScripts::Clear();
        SetEngineHost(host.get());
        SetHaltHandlers(nullptr);
        Engine.NewVersion = 1;  // tasks started in play carry a start frame above 0
    }
    ~FlowTestWorld() {
        RemoveMainFrameHandlers();
        RemoveSecondFrameHandlers();
        SetHaltHandlers(nullptr);
        SetEngineHost(nullptr);
        SceneScripts::Clear();
        ResetEngine();
        ResetInventario();
    }

    // A scene made current, as a scene script finds it.
    Scene* MakeScene(const std::string& name = "CUARTO_TEST") {
        Scene* s = AddScene(name, host->SceneClip(name), "");
        scene = s;
        Engine.curScene = s;
        return s;
    }

    // A hotspot item with a clip of its own in the current scene.
    Item* MakeItem(const std::string& id) {
        rt::Clip* sceneClip = Engine.curScene->Movie;
        sceneClip->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mc" + id));
        return AddItem(std::string("mc" + id), id, "W", std::string(id));
    }

    // Links every event list and builds the item index, as the load does.
    void Link() {
        for (int k = 1; k <= Engine.nFriends; ++k) Engine.Friends[k]->ResolveTaskLinks();
        Engine.ResolveCacheText = "|";
        Engine.BatchIndex = 1;
        StartTimeSlice();
        while (!BuildItemIndex()) StartTimeSlice();
    }

    std::string LastTrace() const {
        const auto& lines = TraceLogLines();
        return lines.empty() ? std::string() : lines.back();
    }
};

// A whole small game: two scenes whose scripts the tests register, brought up
// through the engine set-up and the frame loop on the manual clock.
struct FlowTestGame : FlowTestWorld {
    FlowTestGame() { host->sceneNames = {"CUARTO_TEST", "CUARTO_OTHER"}; }

    // Registers a scene script that makes its scene current and adds the
    // start and delay objects, then runs body.
    template <class Body>
    void Script(const std::string& sceneName, Body body) {
        SceneScripts::Register(SceneScriptClassName(sceneName), [sceneName, body] {
            Engine.curScene = FindScene(sceneName);
            body(*Engine.curScene);
        });
    }

    void Tick(int frames = 1) {
        for (int k = 0; k < frames; ++k) host->stage.tick();
    }
};
