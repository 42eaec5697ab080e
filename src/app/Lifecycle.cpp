/*
 * Connects the device's events and the screens' buttons to the game's pause, resume and exit
 * steps. InstallGameStates comes first and sets up storage, the clock, the button handlers and the
 * application callbacks; InitAppListeners then starts listening for keys. The back key is followed
 * by two listeners that take turns, one for presses and one for releases. The privacy window keeps
 * its own pair of click listeners, and ResetLifecycle takes all of these listeners off again.
 */
#include "app/Lifecycle.h"

#include "app/DebugLog.h"
#include "app/EngineRegistries.h"
#include "app/Main.h"
#include "app/SavedGames.h"
#include "config/AppSettings.h"
#include "config/WebLink.h"
#include "engine/AdGlue.h"
#include "engine/AmbientMusic.h"
#include "engine/BeginFinish.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/EngineInit.h"
#include "engine/EngineStartup.h"
#include "engine/Flags.h"
#include "engine/Flows.h"
#include "engine/GameStates.h"
#include "engine/HaltEngine.h"
#include "engine/HintTable.h"
#include "runtime/Clip.h"
#include "runtime/Services.h"
#include "runtime/Stage.h"
#include "save/SaveKeyLists.h"
#include "save/SettingsFiles.h"
#include "save/SlotFile.h"
#include "screens/DialogOptions.h"
#include "screens/EndScreen.h"
#include "screens/LanguageTable.h"
#include "screens/Menus.h"
#include "screens/Notice.h"
#include "screens/OptionsPanel.h"
#include "screens/PointerDispatcher.h"
#include "screens/TitleScreen.h"
#include "world/InventoryCalls.h"

namespace {

// An id of 0 means no such listener. The two Listen functions each remove the other's listener
// before adding their own.
rt::ListenerId gKeyDownId = 0;
rt::ListenerId gKeyUpId = 0;
rt::Stage* gKeyStage = nullptr;
const rt::Clock* gClock = nullptr;

double NowMs() {
    // The clock from the services is preferred; before InstallGameStates and after ResetLifecycle
    // the engine host's clock answers.
    return gClock ? gClock->nowMs() : Host().Clock().nowMs();
}

bool IsPauseKey(const std::string& key) {
    return key == "Back" || key == "Escape";
}

void ListenForKeyDown();

void ListenForKeyUp() {
    if (!gKeyStage) return;
    // OnBackKeyDown calls this from within the down listener, so the listener removed here is the
    // one now running.
    if (gKeyDownId) gKeyStage->removeKeyListener(gKeyDownId);
    gKeyDownId = 0;
    gKeyUpId = gKeyStage->addKeyListener(rt::KeyEventType::Up, [](rt::KeyEvent& e) {
        e.preventDefault();
        e.stopPropagation();
        OnBackKeyUp(e.key.c_str());
    });
}

void ListenForKeyDown() {
    if (!gKeyStage) return;
    if (gKeyUpId) gKeyStage->removeKeyListener(gKeyUpId);
    gKeyUpId = 0;
    gKeyDownId = gKeyStage->addKeyListener(rt::KeyEventType::Down, [](rt::KeyEvent& e) {
        // Every key is consumed here, whichever it is; the choice of pause keys is made later, in
        // OnBackKeyDown. Without this the platform would also carry out its own action for Back,
        // such as leaving the app.
        e.preventDefault();
        e.stopPropagation();
        OnBackKeyDown(e.key.c_str(), NowMs());
    });
}

void MuteAfterGameOver() {
    // Both going to the background and coming back end up here once the game is over, so a
    // finished game stays silent on its return.
    SetMasterVolume(0);
    SetMutedAfterGameOver(true);
    if (rt::Clip* audio = RootChild("btnAudio")) audio->gotoAndStop(2);
}

rt::ListenerId gAcceptId = 0, gPolicyId = 0;
// Weak references, because the clips may go before their listeners are taken off.
rt::ClipWeak gAcceptClip, gPolicyClip;

void Unlisten(rt::ClipWeak& clip, rt::ListenerId& id) {
    // A clip that is gone took its listener with it, so only the reference and the id are cleared
    // then.
    if (rt::ClipPtr c = clip.lock(); c && id) c->removePointerListener(id);
    clip.reset();
    id = 0;
}

void Listen(const rt::ClipPtr& clip, rt::ClipWeak& kept, rt::ListenerId& id, void (*fn)()) {
    // Whatever this slot held is released first, so setting up the window again does not leave two
    // listeners answering one click.
    Unlisten(kept, id);
    kept = clip;
    id = clip->addPointerListener(rt::PointerEventType::Up, [fn](rt::PointerEvent&) { fn(); });
}

// Wraps a function without parameters as a control handler that ignores the clip it is given. The
// function is a template argument, so the lambda has nothing to capture.
template <void (*Fn)()>
ControlHandler Plain() {
    return [](rt::Clip&) { Fn(); };
}

}  // namespace

void RegisterStatesControls() {
    // The strings are the keys under which the dispatcher finds a handler, and they need not equal
    // the function's name: "OnSetupGameButton" runs OnSetupButton. Handlers that need to know
    // which clip was pressed are written as lambdas that pass it on.
    const std::pair<const char*, ControlHandler> handlers[] = {
        {"OnPlayButton", Plain<OnPlayButton>()},
        {"OnContinueButton", Plain<OnContinueButton>()},
        {"OnNewGameButton", Plain<OnNewGameButton>()},
        {"OnHowToPlayButton", Plain<OnHowToPlayButton>()},
        {"OnLanguageButton", Plain<OnLanguageButton>()},
        {"OnConfirmYes", Plain<OnConfirmYes>()},
        {"OnConfirmNo", Plain<OnConfirmNo>()},
        {"OnInstructionsBack", Plain<OnInstructionsBack>()},
        {"OnLanguageChosen", [](rt::Clip& button) { OnLanguageChosen(button); }},
        {"ContinueFromIncompatible", Plain<ContinueFromIncompatible>()},
        {"OnPanelFacebookButton", Plain<OnPanelFacebookButton>()},
        {"OnPanelInstagramButton", Plain<OnPanelInstagramButton>()},
        {"OpenFacebookPage", Plain<OpenFacebookPage>()},
        {"OpenInstagramPage", Plain<OpenInstagramPage>()},
        {"OpenStoreRatingPage", Plain<OpenStoreRatingPage>()},
        {"OpenMoreGamesPage", Plain<OpenMoreGamesPage>()},
        {"OpenMakerSite", Plain<OpenMakerSite>()},
        {"OnSetupGameButton", Plain<OnSetupButton>()},
        {"OnHintButton", Plain<OnHintButton>()},
        {"OnBugButton", Plain<OnBugButton>()},
        {"OnPrivacyPolicyButton", Plain<OnPrivacyPolicyButton>()},
        {"OnPrivacyOptionsButton", Plain<OnPrivacyOptionsButton>()},
        {"OnExitButton", Plain<OnExitButton>()},
        {"OnSoundEffectsToggle", Plain<OnSoundEffectsToggle>()},
        {"OnAmbientMusicToggle", Plain<OnAmbientMusicToggle>()},
        {"OnShortReadingTime", Plain<OnShortReadingTime>()},
        {"OnNormalReadingTime", Plain<OnNormalReadingTime>()},
        {"OnLongReadingTime", Plain<OnLongReadingTime>()},
        {"OnAutoSaveToggle", Plain<OnAutoSaveToggle>()},
        {"OnPanelContinueButton", Plain<OnPanelContinueButton>()},
        {"OnSaveButton", Plain<OnSaveButton>()},
        {"OnQuitButton", Plain<OnQuitButton>()},
        {"ToggleAudio", Plain<ToggleAudio>()},
        {"OnSceneMenuVerb", [](rt::Clip& verb) { OnSceneMenuVerb(verb); }},
        {"OnInventoryMenuOption", [](rt::Clip& option) { OnInventoryMenuOption(option); }},
        {"OnDialogOption", [](rt::Clip& option) { OnDialogOption(option); }},
    };
    for (const auto& [name, handler] : handlers) SetControlHandler(name, handler);
}

void ResetLifecycle() {
    // The listeners must come off while the stage pointer is still held; it is cleared just below.
    if (gKeyStage) {
        if (gKeyDownId) gKeyStage->removeKeyListener(gKeyDownId);
        if (gKeyUpId) gKeyStage->removeKeyListener(gKeyUpId);
    }
    gKeyDownId = gKeyUpId = 0;
    gKeyStage = nullptr;
    gClock = nullptr;
    SetMutedAfterGameOver(false);
    Unlisten(gAcceptClip, gAcceptId);
    Unlisten(gPolicyClip, gPolicyId);
}

void InitAppListeners() {
    Engine.NativeApp = true;
    // Counting starts now, so a press within the first 100 ms is treated as a fast one.
    Engine.LastBackPressTime = NowMs();
    gKeyStage = Host().Stage();
    if (!gKeyStage) gKeyStage = Main::GameStage();
    ListenForKeyDown();
}

void OnAppDeactivate() {
    if (Engine.GameOver) {
        MuteAfterGameOver();
        return;
    }
    Engine.AppActive = false;
    // The application is already marked inactive at this point, even when there is no exit panel
    // and so nothing to pause.
    if (!RootChild("mcExit")) return;
    // No pause is requested in the middle of a save. The flag records that the menu is owed, and
    // OnAppActivate leaves the game alone while it is set.
    if (Engine.SavingGame) {
        Engine.ShowMenuAfterSave = true;
        return;
    }
    PauseOnDeactivate();
}

void PauseOnDeactivate() {
    rt::Clip* exit = RootChild("mcExit");
    // A missing panel counts as closed. In the intro an open panel means that no further pause is
    // requested.
    const bool panelClosed = !exit || !exit->visible();
    if (Engine.GameState == Engine.GameStatePlaying ||
        (Engine.GameState == Engine.GameStateIntro && panelClosed)) {
        // Raised before the request, so that it is already set while RequestPause runs.
        Engine.PauseOnDeactivatePending = true;
        RequestPause();
    }
}

void OnAppActivate() {
    if (Engine.GameOver) {
        MuteAfterGameOver();
        return;
    }
    Engine.AppActive = true;
    if (rt::Clip* intro = RootChild("mcAdIntro"); intro && intro->visible())
        Host().SetFrameRate(Engine.DefaultFrameRate);
    if (Engine.ShowMenuAfterSave) return;
    // An advertisement that the background interrupted: play resumes.
    rt::Clip* panel = RootChild("mcExit");
    // A pause without a visible panel is taken as one made by an advertisement, not by the player.
    // A pending reward keeps the game paused.
    if (Engine.GameState == Engine.GameStatePaused && (!panel || !panel->visible()) &&
        !Engine.RewardRequested)
        ContinueAfterAd();
    IAdProvider* ads = AdsManager();
    // No provider at all counts as not being a desktop one, so the preloader goes on in that case
    // too. This is Main's own ContinueAfterAd, not the function called above.
    if (OnPreloaderFrame() && Engine.PreRollAdDone && !(ads && ads->Desktop())) Main::ContinueAfterAd();
}

void OnAppExiting() {
    DebugLog::SaveLog();
}

void OnBackKeyDown(const char* key, double nowMs) {
    // While an advertisement is on screen the key does nothing here, and the time of the last
    // press is not updated either.
    if (Engine.AdOnScreen || !IsPauseKey(key)) return;
    if (Engine.GameOver) {
        if (Engine.ExitOnBackWhenGameOver) Host().ExitApplication(0);
        return;
    }
    const double elapsed = nowMs - Engine.LastBackPressTime;
    // Stored before the decision, so each press is measured from the one just before it, fast or
    // not.
    Engine.LastBackPressTime = nowMs;
    // Presses at 1000 and 1060 ms are 60 apart and count as fast; at 1000 and 1100 the gap is
    // exactly 100 and the second pauses at once.
    if (elapsed < 100) {
        ++Engine.FastBackPressCount;
        Engine.FastBackPress = true;
        ++Engine.FastBackPressTotal;
        // A fast press puts off its pause until the key is released. With the down listener gone,
        // repeats from a held key add nothing, and the dimmed root shows the wait.
        ListenForKeyUp();
        if (rt::Clip* root = Host().Root()) root->setAlpha(0.5);
        return;
    }
    RequestPause();
}

void OnBackKeyUp(const char* key) {
    // The release of some other key leaves the up listener in place, so the wait for the pause key
    // goes on.
    if (Engine.AdOnScreen || !IsPauseKey(key)) return;
    // Presses are heard again from here, and the pause that the fast press put off is requested
    // below. The count of this burst is cleared, while FastBackPressTotal keeps growing.
    ListenForKeyDown();
    Engine.FastBackPressCount = 0;
    Engine.FastBackPress = false;
    RequestPause();
    if (rt::Clip* root = Host().Root()) root->setAlpha(1);
}

void InitPrivacyWindow() {
    rt::Clip* window = RootChild("mcPrivacyWindow");
    if (!window) return;
    // Stored before the consent test, so Engine knows the window even when consent was given
    // earlier.
    Engine.PrivacyWindowClip = window;
    const std::string consent = ReadGameFile("privacy_consented.txt");
    window->setVisible(false);
    // Only the exact text "OK", as OnPrivacyAccepted writes it, counts as consent. An empty or
    // different text goes on to connect the buttons.
    if (consent == "OK") return;
    rt::ClipPtr accept = window->childByName("mcContinuar");
    rt::ClipPtr policy = window->childByName("mcPoliticas");
    // Without both buttons the window could not be accepted or its policy read, so the engine is
    // stopped instead of going on.
    if (!accept || !policy) {
        StopEngine("the privacy window lacks mcContinuar or mcPoliticas");
        return;
    }
    accept->setUseHandCursor(true);
    policy->setUseHandCursor(true);
    Listen(accept, gAcceptClip, gAcceptId, OnPrivacyAccepted);
    Listen(policy, gPolicyClip, gPolicyId, OnPrivacyPolicyLink);
}

void OnPrivacyAccepted() {
    WriteGameFile("privacy_consented.txt", "OK");
    if (Engine.PrivacyWindowClip) Engine.PrivacyWindowClip->setVisible(false);
}

void OnPrivacyPolicyLink() {
    rt::Clip* root = Host().Root();
    // Any language other than Spanish, and a missing root, lead to the English page.
    const bool spanish = root && root->get("Language").asString() == "Spanish";
    WebLink::getURL(MakerSiteUrl() + (spanish ? "/politica-de-uso-de-datos/" : "/data-use-policy/"), "_blank",
                    "data-use policy page");
}

void InstallGameStates(rt::Services& services) {
    ResetNotices();
    SetSettingsStorage(services.storage.get(), services.storageAccess.get());
    // A plain pointer into the services, which must therefore stay alive until ResetLifecycle
    // clears it.
    gClock = services.clock.get();
    RegisterStatesControls();

    SetSavedGameEraser(&SlotFileEraser());
    InstallSavedGames();

    // A front-end may come without this service; the game then gets no activation, deactivation or
    // exit calls from it.
    if (rt::AppLifecycle* app = services.app.get()) {
        app->onActivate = OnAppActivate;
        app->onDeactivate = OnAppDeactivate;
        app->onExiting = OnAppExiting;
    }
}
