#pragma once
// The engine's view of the document class: the root, the stage, the clock,
// the build switches and root settings, and the game's table hooks.
// Main::Construct installs it.

#include "engine/EngineHost.h"

class MainHost : public EngineHost {
  public:
    rt::Clip* Root() override;
    rt::Stage* Stage() override;
    const rt::Clock& Clock() override;
    rt::TimerService* Timers() override;
    rt::NetworkMonitor* Network() override;
    bool TestVersion() override;
    bool ShowTaskLog() override;
    bool IsWindows() override;
    bool IsMac() override;
    bool Velmora() override;
    bool StandaloneApp() override;
    bool WebBuild() override;
    bool DirectStart() override;
    bool SkipAudioDetect() override;
    bool FastTesting() override;
    bool IsLocal() override;
    std::string VersionText() override;
    std::string Language() override;
    // The device's language as the code of a game language ("pt_BR" gives
    // "pt", a code of no game language "en").
    std::string DeviceLanguageCode() override;
    bool TestModeActive() override;
    bool AdsEnabled() override;
    bool InternetAvailable() override;
    void SetInternetAvailable(bool available) override;
    std::string SystemLanguage() override;
    void GotoLanguage(rt::Clip* clip) override;
    void RegisterSceneMovies() override;
    void SetStartScene() override;
    void SetSceneLists() override;
    void RegisterSceneExtras() override;
    void SetSaveKeyLists() override;
    double OriginalFrameRate() override;
    void SetFrameRate(double fps) override;
    void SetSystemLanguage(const std::string& language) override;
    void ExitApplication(int code) override;
    void ContinueAfterAd() override;
    void ShowNotice(const std::string& text) override;
    bool NoTerrainMap() override;
    bool IsForcedAmbientSound(const std::string& name) override;
    void SaveSettings() override;
    void BugReport() override;
    void SaveLog() override;
};

MainHost& TheMainHost();
