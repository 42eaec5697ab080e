#pragma once
// The document class of the root timeline: start-up, the root timeline's frame
// scripts, the preloader, the configuration and language operations, the
// engine facade that scene scripts call and the game's scene-table hooks.
//
// Everything is class-wide. The state is one record (MainState) that
// Main::Reset() returns to its initial values, so every test starts afresh.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Factories.h"
#include "runtime/Clip.h"
#include "runtime/ClipRef.h"
#include "runtime/Clock.h"
#include "runtime/Stage.h"
#include "tasks/PathEval.h"

class MovieCharacter;
class ReplyPool;
class BlockAdmin;
class IAdProvider;

namespace rt {
class Library;
class TimerService;
class NetworkMonitor;
class Clipboard;
class HttpClient;
}  // namespace rt

// What the document class needs of the platform. Every member may be left
// empty; the defaults are those of a desktop run with everything loaded.
struct MainPlatform {
    std::function<std::string()> OsName;          // "Linux 6.1", "Windows 10", "Mac OS 14"
    std::function<std::string()> DeviceLanguage;  // two-letter code, "" when unknown
    std::function<void()> StopAllSounds;
    // Bytes of the application loaded so far and in all; a total of 0 means
    // the platform does not know (the preloader then counts slowly).
    std::function<void(double& loaded, double& total)> LoadProgress;
    // Registers the one handler of the load-complete event.
    std::function<void(std::function<void()>)> OnLoadComplete;
    std::function<rt::LocalTime()> LocalTime;
    const rt::Clock* GameClock = nullptr;   // the clock of time slices and the autosave
    rt::TimerService* Timers = nullptr;     // the engine's one-shot timers
    rt::NetworkMonitor* Network = nullptr;  // the connectivity monitor
    std::function<void(int code)> Exit;     // asks the front-end to end the process
    rt::Clipboard* Clipboard = nullptr;     // the log copy and the game-data export and import
    rt::HttpClient* Http = nullptr;         // the tester uploads to the development host
};

// The advertising provider as the start-up sees it. The provider's own
// module fills it; without one the desktop behaviour holds: advertising is
// on and its consent step ends at once.
struct AdsStartUp {
    // Makes the provider; may clear Main's AdsEnabled (extension unsupported)
    // and sets ConsentFinished when its consent step is over.
    std::function<void()> Create;
    // The provider's set-up for the start-up step; may throw, which is ignored.
    std::function<void()> EnsureAdsSetUp;
    // True while an interstitial or a rewarded video is on screen.
    std::function<bool()> Showing;
};

struct MainState {
    // ---- references and stage
    // Held, not owned: the front-end owns the stage and the stage the root.
    rt::ClipRef Root;  // also `_root`
    rt::StageRef StageInstance;
    double AuthoredFrameRate = 0;
    bool IsWindows = false;
    bool IsMac = false;

    // ---- start-up and advertising
    bool AdsEnabled = true;
    bool ConsentFinished = false;
    bool ShowPreRollAd = false;
    bool StartAdsDone = false;
    bool InternetAvailable = false;
    std::optional<double> LoadPercent;
    bool ChainStarted = false;  // the engine holds the root clip: StartUp has run its chain
    bool PreloaderCounting = false;
    int PreloaderPasses = 0;
    bool LoadCompleteRegistered = false;

    // ---- configuration filled at start-up
    std::string TitleMusic;  // "" until the first frame
    std::string SystemLanguage;
    std::string DevServerHost;
    std::string LogBuffer;

    MainPlatform Platform;
    AdsStartUp Ads;
    std::shared_ptr<IAdProvider> AdsManager;  // the one advertising provider, once made

    // ---- scenes beyond the scene table (a test build's fixture game)
    std::function<void()> AddExtraScenes;          // run once the table's scenes are registered
    std::function<void(int)> SetSceneScriptTests;  // the scene scripts' tester switch (lose screen)
    std::string StartSceneOverride;                // "" for the table's start scene
};

class Main {
  public:
    static MainState& State();
    // Back to the initial values (class set-up); the configuration records of
    // MainConfig.h are reset too.
    static void Reset();

    // ---- start-up (the runtime's construction of the document instance)
    // Registers the root timeline's frame scripts and runs the stage set-up.
    // The caller then places the root on the stage, which enters frame 1.
    static void Construct(rt::Stage& stage, rt::Clip& root);
    static void initStage();
    static void StartUp();
    static void InitGlobals();
    static void CreateAdsManager();
    static void StartEngine();
    static void RequestStartAds();
    static void ContinueAfterAd();
    static void OnAdsCreated();
    static void IMA_HandleAdsError();
    static void InitAppListeners();
    static void UpdatePreloader();
    static void CheckPreloaderDone();
    static void OnLoadComplete();
    static void BeforeLoadGame();
    static void AfterLoadGameFixes();

    // ---- root properties and operations
    static bool isLocal() { return false; }
    static bool GlobalsLinked();
    static std::string Language();  // the root clip's current language name
    static std::string LanguageCode(const std::string& name);
    // Turns a clip to the current language's frame (or "English"); nothing
    // before the globals are linked.
    static void GotoLanguage(rt::Clip* clip);

    // ---- engine facade: plain forwards
    static Item* AddItem(const ItemClipArg& clip, const std::string& id, const std::string& tipo,
                         const std::optional<std::string>& caption = {});
    static Scene* FindScene(const std::string& name);
    static Scene* curScene();
    static void curScene(Scene* scene);
    static std::string StartSceneName();
    static void StartSceneName(const std::string& name);
    static Scene* AddScene(const std::string& name, rt::Clip* clip, const std::string& music,
                           double volume = 1);
    static MovieCharacter* FindMovieCharacter(const std::string& name);
    // The reply pool of that name, made when there is none.
    static ReplyPool* GetReplyPool(const std::string& name);
    // The engine's dialog controller (none before the first frame is processed).
    static BlockAdmin* DialogAdmin();
    static void AddSceneGroup(const std::string& name, const std::string& startScene,
                              const std::string& character, bool flag = false);
    // A row of the hint table: the hint's flag and up to two further values.
    static void AddHint(const std::string& name, const std::optional<std::string>& second = {},
                        const std::optional<std::string>& third = {});
    // A tip of the tip button: its key, the Spanish and English texts, the
    // flag that retires it and the flag that marks it used (that flag by default).
    static void AddTip(const std::string& id, const std::string& spanish, const std::string& english,
                       const std::string& eventName, const std::optional<std::string>& doneFlag = {});
    // The clip, operation or field that a path names, from a start clip.
    static PathTarget eval(rt::Clip* start, const std::string& path, bool flag = false);
    static rt::Stage* GameStage() { return State().StageInstance; }
    static std::string TimeStamp();
    // Before the globals are linked, test builds append the line to txtLog
    // and LogBuffer; afterwards it goes to the engine's trace log.
    static void TraceLog(const std::string& message);

    // ---- scene table hooks, called by the engine's start-up load and frame loop
    static void RegisterSceneMovies();
    static void SetStartScene();
    static void SetSceneLists();
    static void RegisterSceneExtras() {}
    static void BeforePerformFrame() {}
    static void AfterPerformFrame() {}

    // ---- root timeline frame scripts
    static void RootFrame1();
    static void RootFrame2();
    static void RootFrame4();
    static void RootFrame5();
    static void RootFrame7();
    static void RootFrame36();
};
