#include "app/GameApp.h"

#include "world/Inventario.h"

#include "app/AnimationClips.h"
#include "app/EngineRegistries.h"
#include "app/Lifecycle.h"
#include "app/Main.h"
#include "app/ScreenClips.h"
#include "app/ShellCalls.h"
#include "config/AppSettings.h"
#include "config/MainConfig.h"
#include "config/WebLink.h"
#include "engine/AmbientMusic.h"
#include "engine/SoundEffects.h"
#include "engine/TraceLog.h"
#include "runtime/Services.h"
#include "screens/ScreenServices.h"

void BindGameClips(rt::Library& library) {
    Inventario.SymbolLibrary = &library;  // box graphics are made from the items' symbols
    BindScreenClips(library);
    BindAnimationClips(library);
}

void ConstructGame(rt::Stage& stage, rt::Clip& root, rt::Services& services, const SceneLayer& scenes) {
    if (scenes.RegisterScripts) scenes.RegisterScripts();

    if (services.storage) {
        rt::ReadResult r = services.storage->readText(rt::StorageRoot::Application, kBuildSettingsFile,
                                                      kMaxBuildSettingsBytes);
        if (r.ok)
            for (const std::string& bad : Settings().Apply(r.data))
                TraceLog(std::string(kBuildSettingsFile) + ": line not understood: " + bad);
    }

    rt::Services* s = &services;
    SetSoundMixer(s->mixer.get());
    MusicHooks().TitleMusic = kTitleMusic;
    MusicHooks().IsForcedAmbientSound = IsForcedAmbientSound;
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
        if (s->mixer) s->mixer->stopAll();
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
    p.OnLoadComplete = [s](std::function<void()> fn) {
        if (s->loadProgress.done()) fn();
    };
    p.LocalTime = [s] { return s->clock ? s->clock->localTime() : rt::LocalTime{}; };
    p.GameClock = s->clock.get();
    p.Exit = [s](int code) {
        if (s->app) s->app->requestExit(code);
    };

    InstallGameStates(services);
    Shell().SetSceneScriptTests = scenes.SetScriptTests;
    Main::State().AddExtraScenes = scenes.AddExtraScenes;
    Main::State().StartSceneOverride = scenes.StartScene;
    InstallScreenServices(stage);
    Main::Construct(stage, root);
}
