#include "app/ShellCalls.h"

#include "app/Main.h"
#include "config/Language.h"
#include "config/MainConfig.h"
#include "engine/Engine.h"
#include "engine/EngineInit.h"
#include "engine/EngineStartup.h"
#include "engine/Flags.h"
#include "screens/TitleScreen.h"

namespace {
ShellCalls Defaults();
ShellCalls gCalls = Defaults();
rt::ListenerId gTitleListener = 0;
rt::ClipRef gTitleRoot;  // the root that gTitleListener listens on

rt::Clip* RootChild(const char* name) {
    rt::Clip* root = Main::State().Root;
    return root ? root->childByName(name).get() : nullptr;
}

void Hide(const char* name) {
    if (rt::Clip* c = RootChild(name)) c->setVisible(false);
}

bool RootOnFirstFrame() {
    rt::Clip* root = Main::State().Root;
    return root && root->currentFrame() == 1;
}

// Without a settings file the device's language becomes the language.
void DefaultInitSaveSystem() {
    rt::Clip* root = Main::State().Root;
    std::string lang =
        SettingsLanguage("", Main::State().SystemLanguage, root->get("ExtraLanguages").asString());
    root->set("DefaultLanguage", lang);
    SetGameLanguage(*root, lang);
    root->set("PageSuppliedLanguage", false);
}

// Until the screens' pointer dispatcher is installed, the title's play and
// continue buttons lead into the game frame. Like the dispatcher, this tests
// the visible buttons against the release point, so captions drawn over a
// button do not hide it.
void OnTitleRelease(rt::PointerEvent& e) {
    rt::Clip* root = Main::State().Root;
    if (!root || root->currentLabel() != "BeginGame2") return;
    rt::Clip* title = RootChild("mcPresentation");
    if (!title || !title->visible()) return;
    for (const char* name : {"btnMainJugar", "btnMainContinuar"}) {
        rt::ClipPtr button = title->childByName(name);
        if (!button || !button->visible() || !button->hitTestPoint(e.stageX, e.stageY, true)) continue;
        if (gCalls.GotoBeginGame) gCalls.GotoBeginGame();
        return;
    }
}

void DefaultSetupFrame() {
    rt::Clip* root = Main::State().Root;
    if (gTitleListener == 0 || gTitleRoot != root) {
        gTitleRoot = root;
        gTitleListener = root->addPointerListener(rt::PointerEventType::Up, OnTitleRelease);
    }
    if (root->currentLabel() == "BeginGame") {
        Engine.LoadingClip = RootChild("mcStageLoader");
    } else {
        root->stop();
    }
    SetUpRootParts(*root, Switches().TestVersion || Switches().ShowTaskLog);
}

void DefaultTryContinueAfterAd() {
    MainState& s = Main::State();
    if (s.Ads.Showing && s.Ads.Showing()) return;
    if (RootOnFirstFrame() && s.AdsEnabled) {
        if (!s.StartAdsDone) {
            s.StartAdsDone = true;
            if (rt::Clip* p = RootChild("mcPreloader")) p->setVisible(true);
        }
        return;
    }
    if (gCalls.AdsContinueAfterAd) gCalls.AdsContinueAfterAd();
}

// On the first frame the start-up goes on at once.
void DefaultAdsContinueAfterAd() {
    if (RootOnFirstFrame()) Main::State().Root->play();
}

// The consent file and the window's buttons are the screens' business; the
// window itself never shows at this point.
void DefaultInitPrivacyWindow() {
    Hide("mcPrivacyWindow");
}

void DefaultGotoBeginGame() {
    if (rt::Clip* root = Main::State().Root) root->gotoAndStop("BeginGame");
}

void DefaultHandleAdsError() {
    if (RootOnFirstFrame()) Engine.PreRollAdDone = true;
}

ShellCalls Defaults() {
    ShellCalls c;
    c.EngineStartup = ::EngineStartup;
    c.EngineInit = ::EngineInit;
    c.InitSaveSystem = DefaultInitSaveSystem;
    c.SetupFrame = DefaultSetupFrame;
    c.TryContinueAfterAd = DefaultTryContinueAfterAd;
    c.AdsContinueAfterAd = DefaultAdsContinueAfterAd;
    c.HandleAdsError = DefaultHandleAdsError;
    c.GotoBeginGame = DefaultGotoBeginGame;
    c.InitPrivacyWindow = DefaultInitPrivacyWindow;
    c.AddAction = [](const std::string& flag) { ::AddAction(flag); };
    return c;
}
}  // namespace

ShellCalls& Shell() {
    return gCalls;
}

void ResetShellCalls() {
    gCalls = Defaults();
    if (rt::Clip* root = gTitleRoot; root && gTitleListener) root->removePointerListener(gTitleListener);
    gTitleRoot = nullptr;
    gTitleListener = 0;
}
