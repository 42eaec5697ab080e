#include "app/GameApp.h"

#include "world/Inventario.h"

#include "app/AdProvider.h"
#include "app/AnimationClips.h"
#include "app/CodeLocks.h"
#include "app/DebugLog.h"
#include "app/EngineRegistries.h"
#include "app/Lifecycle.h"
#include "app/Main.h"
#include "app/SavedGames.h"
#include "app/ScreenClips.h"
#include "app/SolutionClues.h"
#include "config/AppSettings.h"
#include "config/MainConfig.h"
#include "config/WebLink.h"
#include "engine/AmbientMusic.h"
#include "engine/BeginFinish.h"
#include "engine/Engine.h"
#include "engine/FrameLoop.h"
#include "engine/HaltEngine.h"
#include "engine/RandomDraws.h"
#include "engine/SceneScriptTable.h"
#include "engine/SoundEffects.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "runtime/Services.h"
#include "runtime/Texts.h"
#include "save/SettingsFiles.h"
#include "save/StateSerializer.h"
#include "screens/Notice.h"
#include "screens/PointerDispatcher.h"
#include "screens/ScreenServices.h"
#include "screens/TaskScreens.h"
#include "screens/TitleScreen.h"
#include "tasks/AppTasks.h"
#include "world/InventoryCalls.h"
#include "world/TerrainUpload.h"

void BindGameClips(rt::Library& library) {
    Inventario.SymbolLibrary = &library;  // box graphics are made from the items' symbols
    BindScreenClips(library);
    BindAnimationClips(library);
    BindCodeLockClips(library);
    BindSolutionClueClips(library);
}

namespace {

std::unique_ptr<rt::LogFile> gTraceFile;

// From here on every trace line also goes to the trace file; without one
// the log stays in memory only.
void OpenTraceFile(rt::Storage& storage) {
    gTraceFile.reset();
    SetTraceLogSink(nullptr);
    std::string error;
    rt::StorageResult made = storage.createFolder(rt::StorageRoot::Application, "");
    if (made.ok)
        gTraceFile = storage.openLog(rt::StorageRoot::Application, kTraceLogFile, kTraceLogBytes, &error);
    if (!gTraceFile) {
        TraceLog("no trace file: " + (made.ok ? error : made.error));
        return;
    }
    SetTraceLogSink([](const std::string& line) {
        if (gTraceFile) gTraceFile->write(line);
    });
}

}  // namespace

void ConstructGame(rt::Stage& stage, rt::Clip& root, rt::Services& services, const SceneLayer& scenes) {
    if (scenes.RegisterScripts) scenes.RegisterScripts();

    if (services.storage) {
        OpenTraceFile(*services.storage);
        rt::ReadResult r = services.storage->readText(rt::StorageRoot::Application, kBuildSettingsFile,
                                                      kMaxBuildSettingsBytes);
        // A line not understood is named by its key only: a value may be an id or a key.
        if (r.ok)
            for (const std::string& bad : Settings().Apply(r.data))
                TraceLog(std::string(kBuildSettingsFile) +
                         ": line not understood: " + bad.substr(0, bad.find('=')));
        if (!r.ok && services.storage->exists(rt::StorageRoot::Application, kBuildSettingsFile))
            TraceLog(r.error + "; the build's own values hold");
    }
    if (!services.soundsError.empty()) TraceLog(services.soundsError + "; the game runs without sounds");

    rt::Services* s = &services;
    // Every draw of the run comes from the device generator as the options
    // seeded it; the engine keeps its own copy, so it outlives the services.
    SetRandomSource([rng = std::make_shared<rt::Random>(services.random)] { return rng->next(); });
    SetSoundMixer(s->mixer.get());
    // A recording that does not read is logged; its tone stands in.
    for (const std::string& problem : services.sounds.problems()) TraceLog(problem);
    if (s->mixer) s->mixer->setProblemSink([](const std::string& problem) { TraceLog(problem); });
    WebLink::SetOpener([s](const std::string& url, const std::string& target) {
        if (!s->webLinks) return false;
        rt::LinkResult r = s->webLinks->open(url, target.empty() ? "_blank" : target);
        if (!r.ok) TraceLog("WebLink: " + r.error);
        return r.ok;
    });
    WebLink::SetLogSink([](const std::string& line) { TraceLog(line); });

    MainPlatform& p = Main::State().Platform;
    p.OsName = [s] { return s->device.osName; };
    p.DeviceLanguage = [s] { return s->device.language; };
    p.StopAllSounds = [s] {
        if (s->mixer) s->mixer->stopAll(Engine.AudioProbeChannel.get());
    };
    p.LoadProgress = [s](double& loaded, double& total) {
        // A front-end with everything at hand reports the load complete.
        if (s->loadProgress.done()) {
            loaded = total = 1;
        } else {
            loaded = static_cast<double>(s->loadProgress.bytesLoaded());
            total = static_cast<double>(s->loadProgress.bytesTotal());
        }
    };
    p.OnLoadComplete = [s](const std::function<void()>& fn) {
        if (s->loadProgress.done()) fn();
    };
    p.LocalTime = [s] { return s->clock ? s->clock->localTime() : rt::LocalTime{}; };
    p.GameClock = s->clock.get();
    p.Timers = s->timers.get();
    p.Network = s->network.get();
    if (s->network) s->network->setProbeAddress(Settings().ConnectivityProbeUrl);
    p.Exit = [s](int code) {
        if (s->app) s->app->requestExit(code);
    };
    p.Clipboard = s->clipboard.get();
    p.Http = s->http.get();
    SetTesterHttpClient(s->http.get());

    InstallGameStates(services);
    InstallAdvertising(services.ads.get());
    Main::State().SetSceneScriptTests = scenes.SetScriptTests;
    Main::State().AddExtraScenes = scenes.AddExtraScenes;
    Main::State().StartSceneOverride = scenes.StartScene;
    InstallScreenServices(stage);
    InstallDebugLog();
    Main::Construct(stage, root);
}

void EndGame() {
    // What listens on the front-end's stage and clips, taken off those that
    // still live.
    RemoveScreenServices();
    ClearControlHandlers();
    ResetLifecycle();
    RemoveMainFrameHandlers();
    RemoveSecondFrameHandlers();
    ResetAppTasks();
    // Every hook into the front-end's services.
    SetSoundMixer(nullptr);
    SetRandomSource(nullptr);
    SetTesterHttpClient(nullptr);
    SetSettingsStorage(nullptr, nullptr);
    WebLink::Reset();
    SetTraceLogSink(nullptr);
    SetTraceLogEcho(nullptr);
    gTraceFile.reset();
    RemoveSavedGames();
    SetSavedGameEraser(nullptr);
    SetHaltHandlers(nullptr);
    // The game's own state, back to its start. Main's reset takes the host,
    // the advertising provider, the build switches and the shell's calls.
    Main::Reset();
    ResetRegistries();
    ResetAppSettings();
    ResetAmbientMusic();
    ResetTitleScreen();
    ResetNotices();
    ResetScreenSounds();
    ResetSolutionClues();
    DebugLog::Reset();
    StateSerializer::Reset();
    ResetInventario();
    ResetInventoryCalls();
    ResetEngine();
    SceneScripts::Clear();
    ClearTraceLog();
    rt::Clip::resetInstanceNames();
    // The texts stay loaded (a next game installs its own); their language
    // goes back to the first one's.
    rt::Texts().setLanguage(rt::TextCatalog().language());
}

void MakeTesterBuild(bool measureGrids) {
    MainSwitches& s = Switches();
    s.TestVersion = s.ShowTaskLog = s.LogToFile = s.BugReport = true;
    s.MeasureWalkGrids = measureGrids;
}
