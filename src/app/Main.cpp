/*
 * Takes the game from construction to a running engine by way of the root clip's timeline.
 * Construct binds scripts to frames and holds the root on frame 1, where RootFrame1 publishes the
 * configuration as root properties and StartUp links the engine once. UpdatePreloader keeps a load
 * percentage over repeated calls, and CheckPreloaderDone sends the root to frame 2 when loading
 * and the consent step are over. Later frame scripts prepare saving, the title, the game and the
 * end screen. The steps share gState and the root's GlobalsLinked property, which holds back work
 * that needs the engine.
 */
#include "app/Main.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/EngineRegistries.h"
#include "app/Lifecycle.h"
#include "app/MainHost.h"
#include "app/SceneTable.h"
#include "app/TestMode.h"
#include "app/TimeStamp.h"
#include "config/AppSettings.h"
#include "config/Language.h"
#include "config/MainConfig.h"
#include "engine/AdGlue.h"
#include "engine/Engine.h"
#include "engine/EngineInit.h"
#include "engine/EngineStartup.h"
#include "engine/Flags.h"
#include "engine/HintTable.h"
#include "engine/TraceLog.h"
#include "runtime/Stage.h"
#include "runtime/TextUtil.h"
#include "save/SaveKeyLists.h"
#include "save/SettingsFiles.h"
#include "screens/EndScreen.h"
#include "screens/LanguageTable.h"
#include "screens/TitleScreen.h"

namespace {
MainState gState;

// Null when there is no root or no such child, so callers test the result. The pointer is
// borrowed: use it at once and don't store it.
rt::Clip* RootChild(const char* name) {
    rt::Clip* root = gState.Root;
    if (!root) return nullptr;
    return root->childByName(name).get();
}

void LoadProgress(double& loaded, double& total) {
    if (gState.Platform.LoadProgress) {
        gState.Platform.LoadProgress(loaded, total);
    } else {
        // Equal figures make UpdatePreloader reach 100 on its first pass.
        loaded = total = 1;  // everything is loaded before the stage starts
    }
}

// The root is on its first frame: the preloader still owns it.
bool RootOnFirstFrame() {
    return gState.Root && gState.Root->currentFrame() == 1;
}
}  // namespace

MainState& Main::State() {
    return gState;
}

void Main::Reset() {
    // The host and the provider are detached before the record is replaced. The new record also
    // has empty Platform and Ads callbacks, so they must be filled again before the next
    // Construct.
    SetEngineHost(nullptr);
    SetAdsManager(nullptr);
    gState = MainState();
    ResetMainConfig();
    TestMode::Reset();
}

// ---- start-up ---------------------------------------------------------------

void Main::Construct(rt::Stage& stage, rt::Clip& root) {
    // Both references must be set before initStage, which reads them without a null test. The
    // frame scripts capture nothing and find the root through gState as well.
    gState.StageInstance = &stage;
    gState.Root = &root;
    SetEngineHost(&TheMainHost());
    root.addFrameScript(1, [](rt::Clip&) { RootFrame1(); });
    root.addFrameScript(2, [](rt::Clip&) { RootFrame2(); });
    root.addFrameScript(4, [](rt::Clip&) { RootFrame4(); });
    // A label that is not found gives 0, and the fixed frame number is used instead: without
    // "Ganaste", for instance, the end script sits on frame 36.
    int title = root.frameOfLabel("BeginGame2");
    int game = root.frameOfLabel("BeginGame");
    int end = root.frameOfLabel("Ganaste");
    root.addFrameScript(title ? title : 5, [](rt::Clip&) { RootFrame5(); });
    root.addFrameScript(game ? game : 7, [](rt::Clip&) { RootFrame7(); });
    root.addFrameScript(end ? end : 36, [](rt::Clip&) { RootFrame36(); });
    initStage();
}

void Main::initStage() {
    rt::Clip* root = gState.Root;
    // Must exist as false before frame 1 runs, since UpdatePreloader, GotoLanguage and TraceLog
    // all ask for it.
    root->set("GlobalsLinked", false);
    std::string os = rt::text::Upper(gState.Platform.OsName ? gState.Platform.OsName() : std::string());
    // The name is upper-cased first, so "Windows 10" matches "WINDOWS" and "Mac OS 14" matches
    // "MAC OS"; "Linux 6.1" sets neither flag.
    gState.IsWindows = os.find("WINDOWS") != std::string::npos;
    gState.IsMac = os.find("MAC OS") != std::string::npos;
    // Read before the next line overwrites the stage's rate, otherwise the authored value would be
    // lost.
    gState.AuthoredFrameRate = gState.StageInstance->frameRate();
    gState.StageInstance->setFrameRate(25);
    if (root->currentFrame() == 1)
        root->stop();
    else
        root->gotoAndStop(1);
}

void Main::StartUp() {
    // RootFrame1 and every CheckPreloaderDone call come through here; this latch keeps the engine
    // from being started twice.
    if (gState.ChainStarted) return;
    rt::Clip* preloader = RootChild("mcPreloader");
    // A preloader still on its own first frame postpones the start to a later CheckPreloaderDone
    // call. A root without a preloader does not wait.
    if (preloader && preloader->currentFrame() == 1) return;
    InitGlobals();
}

void Main::InitGlobals() {
    gState.ChainStarted = true;
    CreateAdsManager();
    // Set before the listeners and the engine start, so trace lines from here on go to the
    // engine's log instead of the start-up buffer.
    gState.Root->set("GlobalsLinked", true);
    InitAppListeners();
    StartEngine();
    rt::Value host = gState.Root->get("DevServerHost");
    // A non-empty string on the root wins over the configured host.
    gState.DevServerHost =
        host.isString() && !host.asString().empty() ? host.asString() : Settings().DevServerHost;
}

void Main::CreateAdsManager() {
    // Create may itself clear AdsEnabled, so later steps read the flag afresh.
    if (!gState.AdsEnabled) return;
    if (gState.Ads.Create)
        gState.Ads.Create();
    else
        gState.ConsentFinished = true;  // the simulated desktop provider ends its consent step at set-up
}

void Main::StartEngine() {
    InitLanguages();
    // If the engine does not start, the version text keeps its prefix and the advertising step is
    // skipped.
    if (!EngineStartup()) return;
    std::string version = gState.Root->get("VersionText").asString();
    if (version.starts_with(kVersionPrefix)) version.erase(0, std::string(kVersionPrefix).size());
    gState.Root->set("VersionText", version);
    RequestStartAds();
}

void Main::RequestStartAds() {
    // Cleared so that ContinueAfterAd reveals the preloader once for this request.
    gState.StartAdsDone = false;
    if (gState.AdsEnabled && gState.Root->get("PageSuppliedLanguage").asBool() && gState.Ads.EnsureAdsSetUp) {
        try {
            gState.Ads.EnsureAdsSetUp();
        } catch (...) {
            // A provider that fails to set up leaves the game without advertisements.
        }
    }
    ContinueAfterAd();
}

void Main::ContinueAfterAd() {
    // With no pre-roll wanted, the engine is told that it is over, even when the function returns
    // early below.
    if (RootOnFirstFrame() && !gState.ShowPreRollAd) Engine.PreRollAdDone = true;
    // While an advertisement is on screen nothing continues; this function has to be called again
    // afterwards.
    if (gState.Ads.Showing && gState.Ads.Showing()) return;
    // On frame 1 with advertising on, control stops here: leaving the frame is up to
    // CheckPreloaderDone. In every other case the engine's own continuation runs.
    if (RootOnFirstFrame() && gState.AdsEnabled) {
        if (!gState.StartAdsDone) {
            gState.StartAdsDone = true;
            if (rt::Clip* p = RootChild("mcPreloader")) p->setVisible(true);
        }
        return;
    }
    ::ContinueAfterAd();
}

void Main::OnAdsCreated() {
    StartPreRollAd();
}

void Main::IMA_HandleAdsError() {
    HandleAdsError();
}

void Main::InitAppListeners() {
    ::InitAppListeners();
}

void Main::UpdatePreloader() {
    if (!GlobalsLinked()) return;
    // The first pass gives LoadPercent a value, which the dereferences below rely on.
    if (!gState.PreloaderCounting) {
        gState.PreloaderCounting = true;
        gState.LoadPercent = 0;
        gState.PreloaderPasses = 0;
    }
    double loaded = 0, total = 0;
    LoadProgress(loaded, total);
    if (total <= 0) {
        // Registered once, although this branch runs on every pass while the total is unknown.
        if (!gState.LoadCompleteRegistered) {
            gState.LoadCompleteRegistered = true;
            if (gState.Platform.OnLoadComplete) gState.Platform.OnLoadComplete([] { OnLoadComplete(); });
        }
        // With an unknown total the figure rises by one every 50 passes and stops at 99, after
        // 4950 passes. Only OnLoadComplete then brings it to 100.
        if (++gState.PreloaderPasses >= 50) {
            if (*gState.LoadPercent < 99) gState.LoadPercent = *gState.LoadPercent + 1;
            gState.PreloaderPasses = 0;
        }
    } else {
        // Rounded up and kept within 0 to 100: 1 of 3 bytes gives 33.3, shown as 34.
        gState.LoadPercent = std::min(100.0, std::ceil(std::max(0.0, loaded) / total * 100));
    }
    rt::Clip* preloader = RootChild("mcPreloader");
    rt::ClipPtr field = preloader ? preloader->descendant("mcLoader.txtPorcentaje") : nullptr;
    if (!field) return;
    if (*gState.LoadPercent >= 100) {
        field->setVisible(false);
    } else if (rt::TextField* text = field->textField()) {
        text->setText(std::to_string(static_cast<int>(*gState.LoadPercent)) + " %");
    }
}

void Main::CheckPreloaderDone() {
    StartUp();
    if (!GlobalsLinked()) return;
    // Tried on each call until the engine reports its storage ready.
    if (!Engine.StorageReady) InitStorage();
    // An unset percentage counts as not loaded, so UpdatePreloader or OnLoadComplete must have run
    // first.
    bool loaded = gState.LoadPercent && *gState.LoadPercent >= 100;
    // The frame test keeps later calls from pulling a running game back to frame 2.
    if (loaded && (gState.ConsentFinished || !gState.AdsEnabled) && RootOnFirstFrame())
        gState.Root->gotoAndPlay(2);
}

void Main::OnLoadComplete() {
    gState.LoadPercent = 100;
}

void Main::BeforeLoadGame() {}

void Main::AfterLoadGameFixes() {
    // The three flags are added only when the engine found no hints cache.
    if (Engine.HintsCacheFound) return;
    for (const char* flag : {"HINT_SWITCH_OFF", "HINT_WINDOW_SWITCH_ON", "HINT_CURTAINS_CLOSED"})
        AddAction(flag);
}

// ---- root frame scripts -------------------------------------------------------

void Main::RootFrame1() {
    // These properties are the input of later steps: StartEngine reads VersionText,
    // RequestStartAds reads PageSuppliedLanguage and RootFrame4 reads DirectStart. StartUp
    // therefore comes last.
    rt::Clip* root = gState.Root;
    const FirstFrameConfig& c = FrameConfig();
    gState.TitleMusic = kTitleMusic;
    root->set("ExtraLanguages", c.ExtraLanguages);
    root->set("VersionText", c.VersionText);
    root->set("Velmora", c.Velmora);
    root->set("ProgrammerLanguage", c.ProgrammerLanguage);
    root->set("DesktopFolderName", c.DesktopFolderName);
    root->set("StoreDeveloperName", c.StoreDeveloperName);
    root->set("SocialPageId", Settings().SocialPageId);
    root->set("InstagramAccount", Settings().InstagramAccount);
    root->set("AdAppId", Settings().AdAppId);
    root->set("InterstitialAdUnitId", Settings().InterstitialAdUnit);
    root->set("RewardedAdUnitId", Settings().RewardedAdUnit);
    root->set("GameServer", Settings().GameServer);
    root->set("DefaultAdjustPanelPosition", c.DefaultAdjustPanelPosition);
    root->set("WidePopUps", c.WidePopUps);
    root->set("SaveFolderName", c.SaveFolderName);
    root->set("GameCode", c.GameCode);
    root->set("SpanishGamePageName", c.SpanishGamePageName);
    root->set("GamePageName", c.GamePageName);
    root->set("MusicOnDefault", c.MusicOnDefault);
    root->set("FinalMusic", c.FinalMusic);
    root->set("SkipAudioDetect", c.SkipAudioDetect);
    root->set("DirectStart", c.DirectStart);
    root->set("DefaultLanguage", c.DefaultLanguage);
    root->set("FastTesting", c.FastTesting);
    root->set("FastTestingSkipAnimations", c.FastTestingSkipAnimations);
    root->set("ShowLanguageChoice", c.ShowLanguageChoice);
    root->set("DefaultItemFlag", c.DefaultItemFlag);
    root->erase("TitleMusicStarted");

    // No web page hosts the installed game: the page's language question finds none.
    root->set("BrowserLanguageFound", false);
    if (!c.FastTesting && gState.Platform.StopAllSounds) gState.Platform.StopAllSounds();
    StartLanguage lang =
        ChooseStartLanguage(c.FastTesting, Switches().StandaloneApp, c.DefaultLanguage, std::string());
    SetGameLanguage(*root, lang.Language);
    root->set("PageSuppliedLanguage", lang.PageSuppliedLanguage);
    StartUp();
}

void Main::RootFrame2() {
    InitSaveSystem();
}

void Main::RootFrame4() {
    // DirectStart jumps to the game frame and passes over the title.
    bool direct = gState.Root->get("DirectStart").asBool();
    gState.Root->gotoAndStop(direct ? "BeginGame" : "BeginGame2");
}

void Main::RootFrame5() {
    SetupFrame();
}

void Main::RootFrame7() {
    SetupFrame();
    RegisterHints();
    TestMode::SetTestModeActive(false);
    // Terrain maps are switched off while walk grids are being measured. This and the language
    // index are settled before EngineInit.
    Engine.UseTerrainMaps = !Switches().MeasureWalkGrids;
    Engine.SkipWalkGrids = false;
    if (rt::Clip* xfiles = RootChild("mcXFiles")) xfiles->setVisible(false);
    if (rt::Clip* cruz = RootChild("mcCruzTest")) {
        cruz->setMouseEnabled(false);
        cruz->setMouseChildren(false);
    }
    SetLanguageIndex();
    EngineInit();
    AttachTesterSwitches();
    SetSaveKeyLists();
}

void Main::RootFrame36() {
    ShowEndScreen();
}

// ---- root properties and languages ---------------------------------------------

bool Main::GlobalsLinked() {
    return gState.Root && gState.Root->get("GlobalsLinked").asBool();
}

std::string Main::Language() {
    return gState.Root ? gState.Root->get("Language").asString() : std::string();
}

std::string Main::LanguageCode(const std::string& name) {
    return ::LanguageCode(name);
}

void Main::GotoLanguage(rt::Clip* clip) {
    if (!clip || !GlobalsLinked()) return;
    // Only a clip that has a frame for the current language is marked with MovieLanguage; one that
    // falls back to "English" is not.
    if (clip->gotoAndStop(Language())) {
        clip->set("MovieLanguage", true);
    } else {
        clip->gotoAndStop("English");
    }
}

std::string Main::TimeStamp() {
    rt::LocalTime t;
    if (gState.Platform.LocalTime) t = gState.Platform.LocalTime();
    return ::TimeStamp(t);
}

void Main::TraceLog(const std::string& message) {
    if (GlobalsLinked()) {
        ::TraceLog(message);
        return;
    }
    // Before linking, lines are dropped unless one of these switches is on.
    if (!Switches().TestVersion && !Switches().ShowTaskLog) return;
    std::string line = message + TimeStamp() + "\r";
    // The buffer receives the line even when the root has no txtLog field.
    gState.LogBuffer += line;
    if (rt::Clip* log = RootChild("txtLog"))
        if (rt::TextField* text = log->textField()) text->appendText(line);
}
