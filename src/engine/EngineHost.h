#pragma once
// What the engine needs of the application around it: the root clip and the
// stage, the build switches and the game's registration hooks. The document
// class installs its own host; until then (and in tests) a plain default
// serves, with every hook doing nothing.

#include <string>
#include <string_view>

namespace rt {
class Clip;
class Stage;
class Clock;
}  // namespace rt

class EngineHost {
  public:
    virtual ~EngineHost() = default;

    virtual rt::Clip* Root() { return nullptr; }
    virtual rt::Stage* Stage() { return nullptr; }
    // The clock that time slices and the autosave read.
    virtual const rt::Clock& Clock();

    // Build switches and root settings.
    virtual bool TestVersion() { return false; }
    virtual bool ShowTaskLog() { return false; }
    bool TestBuild() { return TestVersion() || ShowTaskLog(); }
    virtual bool IsWindows() { return false; }
    virtual bool IsMac() { return false; }
    virtual bool Velmora() { return true; }
    virtual bool StandaloneApp() { return true; }
    virtual bool WebBuild() { return false; }
    virtual bool DirectStart() { return false; }
    virtual bool SkipAudioDetect() { return true; }
    virtual bool FastTesting() { return false; }
    virtual bool IsLocal() { return false; }
    virtual std::string VersionText() { return ""; }
    virtual std::string Language() { return "Spanish"; }
    // The device's two-letter language code.
    virtual std::string DeviceLanguageCode() { return "es"; }
    virtual bool TestModeActive() { return false; }
    // Advertising is on unless the provider's extension is missing.
    virtual bool AdsEnabled() { return true; }
    // The language the engine start-up found on the device.
    virtual std::string SystemLanguage() { return ""; }
    // Turns a language clip to the current language's frame (or "English");
    // nothing before the root's globals are linked.
    virtual void GotoLanguage(rt::Clip*) {}

    // The game's tables.
    virtual void RegisterSceneMovies() {}
    virtual void SetStartScene() {}
    virtual void SetSceneLists() {}
    virtual void RegisterSceneExtras() {}
    virtual void SetSaveKeyLists() {}

    // Sets the stage frame rate (and remembers it as the game's rate).
    virtual void SetFrameRate(double fps);
    // Begins play once the load is done: a new game enters its start scene.
    virtual void StartGame();
    // Application fields that the engine start-up writes.
    virtual void SetSystemLanguage(const std::string&) {}
    virtual void ExitApplication(int) {}
};

EngineHost& Host();
// Installs a host (none: back to the default). The host must outlive its use.
void SetEngineHost(EngineHost* host);

// The system's pointer shows over the stage (a menu, a screen or a dialog
// waits for the player).
void ShowSystemPointer();

// A direct child of the host's root clip by instance name; null when there is
// no root or no such child.
rt::Clip* RootChild(std::string_view name);
