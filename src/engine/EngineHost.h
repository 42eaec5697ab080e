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
class TimerService;
class NetworkMonitor;
}  // namespace rt

class EngineHost {
  public:
    virtual ~EngineHost() = default;

    virtual rt::Clip* Root() { return nullptr; }
    virtual rt::Stage* Stage() { return nullptr; }
    // The clock that time slices and the autosave read.
    virtual const rt::Clock& Clock();
    // The device's timers and connectivity monitor; null where there are none
    // (then the engine's timed waits and probes do not run).
    virtual rt::TimerService* Timers() { return nullptr; }
    virtual rt::NetworkMonitor* Network() { return nullptr; }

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
    // The test view draws no terrain map.
    virtual bool NoTerrainMap() { return false; }
    // Advertising is on unless the provider's extension is missing.
    virtual bool AdsEnabled() { return true; }
    // The connectivity monitor's last answer (offline until the first one).
    virtual bool InternetAvailable() { return internet_; }
    virtual void SetInternetAvailable(bool available) { internet_ = available; }
    // The language the engine start-up found on the device.
    virtual std::string SystemLanguage() { return ""; }
    // Turns a language clip to the current language's frame (or "English");
    // nothing before the root's globals are linked.
    virtual void GotoLanguage(rt::Clip*) {}

    // Music: the title's, and the scene music that comes back with the
    // music switched off.
    virtual std::string TitleMusic();
    virtual bool IsForcedAmbientSound(const std::string& /*name*/) { return false; }
    // Writes the settings file (the sound button's volume among them).
    virtual void SaveSettings() {}

    // The game's tables.
    virtual void RegisterSceneMovies() {}
    virtual void SetStartScene() {}
    virtual void SetSceneLists() {}
    virtual void RegisterSceneExtras() {}
    virtual void SetSaveKeyLists() {}

    // The stage's frame rate when the program started.
    virtual double OriginalFrameRate() { return 25; }
    // Sets the stage frame rate (and remembers it as the game's rate).
    virtual void SetFrameRate(double fps);
    // Begins play once the load is done: a new game enters its start scene.
    virtual void StartGame();
    // Application fields that the engine start-up writes.
    virtual void SetSystemLanguage(const std::string&) {}
    virtual void ExitApplication(int) {}
    // The document class's resume after an advertisement (its preloader's
    // pre-roll mark, then the resume); the default is the engine's own.
    virtual void ContinueAfterAd();

    // Tells the player something about the game's own files (a damaged file
    // kept aside, a write that failed); the default only logs it.
    virtual void ShowNotice(const std::string& text);

    // Test builds: the bug-report window (after the bug button's save), and
    // the debug log's file where a log is worth keeping.
    virtual void BugReport() {}
    virtual void SaveLog() {}

  private:
    bool internet_ = false;
};

// A text of the catalogue ("Screens.KEY") in the game's language, with
// "<FILE>" replaced by file.
std::string NoticeText(std::string_view ref, const std::string& file);

EngineHost& Host();
// Installs a host (none: back to the default). The host must outlive its use.
void SetEngineHost(EngineHost* host);

// The system's pointer shows over the stage (a menu, a screen or a dialog
// waits for the player).
void ShowSystemPointer();

// A direct child of the host's root clip by instance name; null when there is
// no root or no such child.
rt::Clip* RootChild(std::string_view name);
