/*
 * Answers the engine's questions about the running program by forwarding to the shared state
 * behind Main::State(), the build switches, properties of the root clip, or free functions. The
 * object has no fields of its own, so an answer reflects the state at the moment of the call, and
 * the setters write into that same state. Several answers have a fallback for the time before the
 * root or a platform hook is set.
 */
#include "app/MainHost.h"

#include "app/BugWindow.h"
#include "app/DebugLog.h"
#include "app/EngineRegistries.h"
#include "app/Main.h"
#include "app/TestMode.h"
#include "config/Language.h"
#include "config/MainConfig.h"
#include "engine/AdGlue.h"
#include "save/SaveKeyLists.h"
#include "save/SettingsFiles.h"
#include "screens/Notice.h"

namespace {
// Reads a property of the root clip as a flag. With no root the answer is false, so Velmora,
// DirectStart, SkipAudioDetect and FastTesting all read as off until one is set.
bool RootFlag(const char* name) {
    rt::Clip* root = Main::State().Root;
    return root && root->get(name).asBool();
}
}  // namespace

rt::Clip* MainHost::Root() {
    return Main::State().Root;
}
rt::Stage* MainHost::Stage() {
    return Main::State().StageInstance;
}
// Returns a reference, so there must always be a clock to refer to. Without a platform clock the
// base class supplies its own; the qualified name is needed, since a plain Clock() would call this
// override again.
const rt::Clock& MainHost::Clock() {
    const rt::Clock* clock = Main::State().Platform.GameClock;
    return clock ? *clock : EngineHost::Clock();
}
rt::TimerService* MainHost::Timers() {
    return Main::State().Platform.Timers;
}
rt::NetworkMonitor* MainHost::Network() {
    return Main::State().Platform.Network;
}
bool MainHost::TestVersion() {
    return Switches().TestVersion;
}
bool MainHost::ShowTaskLog() {
    return Switches().ShowTaskLog;
}
bool MainHost::IsWindows() {
    return Main::State().IsWindows;
}
bool MainHost::IsMac() {
    return Main::State().IsMac;
}
bool MainHost::Velmora() {
    return RootFlag("Velmora");
}
bool MainHost::StandaloneApp() {
    return Switches().StandaloneApp;
}
bool MainHost::WebBuild() {
    return Switches().WebBuild;
}
bool MainHost::DirectStart() {
    return RootFlag("DirectStart");
}
bool MainHost::SkipAudioDetect() {
    return RootFlag("SkipAudioDetect");
}
bool MainHost::FastTesting() {
    return RootFlag("FastTesting");
}
bool MainHost::IsLocal() {
    return Main::isLocal();
}
std::string MainHost::VersionText() {
    rt::Clip* root = Main::State().Root;
    return root ? root->get("VersionText").asString() : std::string();
}
std::string MainHost::Language() {
    return Main::Language();
}
std::string MainHost::DeviceLanguageCode() {
    // The platform hook may be unset; an empty code then goes through the same mapping as a real
    // one.
    const auto& device = Main::State().Platform.DeviceLanguage;
    return LanguageCode(LanguageFromDeviceCode(device ? device() : std::string()));
}
bool MainHost::TestModeActive() {
    return TestMode::TestModeActive();
}
double MainHost::OriginalFrameRate() {
    const double rate = Main::State().AuthoredFrameRate;
    // Zero, a negative rate and NaN all fail the comparison and give 25, so callers get a positive
    // rate.
    return rate > 0 ? rate : 25;
}
bool MainHost::IsForcedAmbientSound(const std::string& name) {
    // The leading :: selects the free function of the same name. Without it the method would call
    // itself without end; the same holds for the other forwards written this way.
    return ::IsForcedAmbientSound(name);
}
// Every change of the master volume comes here, the pause around a save and
// a load among them: the file is written only when its line changes.
void MainHost::SaveSettings() {
    ::SaveSettings(SettingsWrite::WhenChanged);
}
bool MainHost::NoTerrainMap() {
    return TestMode::NoTerrainMap;
}
void MainHost::BugReport() {
    ::BugReport();
}
void MainHost::SaveLog() {
    DebugLog::SaveLog();
}
bool MainHost::AdsEnabled() {
    return Main::State().AdsEnabled;
}
bool MainHost::InternetAvailable() {
    return Main::State().InternetAvailable;
}
void MainHost::SetInternetAvailable(bool available) {
    Main::State().InternetAvailable = available;
}
std::string MainHost::SystemLanguage() {
    return Main::State().SystemLanguage;
}
void MainHost::GotoLanguage(rt::Clip* clip) {
    Main::GotoLanguage(clip);
}
void MainHost::RegisterSceneMovies() {
    Main::RegisterSceneMovies();
}
void MainHost::SetStartScene() {
    Main::SetStartScene();
}
void MainHost::SetSceneLists() {
    Main::SetSceneLists();
}
void MainHost::RegisterSceneExtras() {
    Main::RegisterSceneExtras();
}
void MainHost::SetSaveKeyLists() {
    ::SetSaveKeyLists();
}
void MainHost::SetFrameRate(double fps) {
    ::SetFrameRate(fps);
}
void MainHost::SetSystemLanguage(const std::string& language) {
    Main::State().SystemLanguage = language;
}
void MainHost::ExitApplication(int code) {
    // The advertisements are disposed of first, because the exit hook may end the process and not
    // return. With no hook set, the method simply returns to its caller.
    if (Main::State().AdsEnabled && Main::State().AdsManager) Main::State().AdsManager->Dispose();
    if (Main::State().Platform.Exit) Main::State().Platform.Exit(code);
}
void MainHost::ShowNotice(const std::string& text) {
    ::ShowNotice(text);
}

void MainHost::ContinueAfterAd() {
    Main::ContinueAfterAd();
}

// The host is built on the first call and shared by every later caller, so its address can be
// kept.
MainHost& TheMainHost() {
    static MainHost host;
    return host;
}
