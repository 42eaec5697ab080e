/*
 * Carries an advertisement from its request to the moment the game resumes. Before an interstitial
 * two timers run in turn: OnPreAdIntroTimer starts the second, and OnAdIntroTimer shows the
 * advertisement of the waiting ShowAdTask. Timers, running flags and waiting tasks live in Engine,
 * so a pause can stop the timers and a resume can tell from the flags which to start again. The
 * installed provider loads and shows; calls to it are skipped while there is none. ContinueAfterAd
 * finishes the waiting tasks and brings the music back.
 */
#include "engine/AdGlue.h"

#include <memory>

#include "config/AppSettings.h"
#include "config/MainConfig.h"
#include "engine/AmbientMusic.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/GameStates.h"
#include "engine/HaltEngine.h"
#include "engine/HintPicture.h"
#include "engine/SoundEffects.h"
#include "runtime/Clip.h"
#include "runtime/Mixer.h"
#include "runtime/Timer.h"
#include "tasks/AppTasks.h"
#include "tasks/Task.h"

namespace {

IAdProvider* gProvider = nullptr;

constexpr double kAdIntroMs = 500;
constexpr double kAdShowTimeoutMs = 4000;

void Show(const char* name, bool visible) {
    if (rt::Clip* c = RootChild(name)) c->setVisible(visible);
}

bool Shown(const char* name) {
    rt::Clip* c = RootChild(name);
    return c && c->visible();
}

// Gives null when the host has no timer service; the start and stop helpers accept that and do
// nothing with the timer.
std::shared_ptr<rt::Timer> MakeTimer(double ms) {
    rt::TimerService* timers = Host().Timers();
    return timers ? std::make_shared<rt::Timer>(*timers, ms) : nullptr;
}

// The intro and show timers are made once, on first use, and reused; each
// start attaches the one expiry handler that the stop detaches.
void StartTimer(std::shared_ptr<rt::Timer>& timer, double ms, bool& running, void (*onExpiry)()) {
    // ms counts only when the timer is made; a later start keeps the first delay, unlike
    // RestartTimer.
    if (!timer) timer = MakeTimer(ms);
    running = true;
    if (!timer) return;
    timer->onComplete = onExpiry;
    timer->start();
}

// The running flag is left alone on purpose: ResumeAdTimers needs it to know what the pause
// interrupted.
void StopTimer(const std::shared_ptr<rt::Timer>& timer) {
    if (!timer) return;
    timer->reset();
    timer->onComplete = nullptr;
}

// The load waits start afresh at each start, a running one cancelled first.
// The timer object is kept: a start may come from inside its own handler.
void RestartTimer(std::shared_ptr<rt::Timer>& timer, double ms, void (*onExpiry)()) {
    StopTimer(timer);
    if (!timer) timer = MakeTimer(ms);
    if (!timer) return;
    // A kept timer may need another delay than last time, as the rewarded wait does when the
    // player starts waiting.
    timer->setDelay(ms);
    timer->onComplete = onExpiry;
    timer->start();
}

void StopSounds() {
    if (rt::Mixer* m = SoundMixer()) m->stopAll(Engine.AudioProbeChannel.get());
    // This also clears the engine's music channels. StartAmbientMusic plays only where a channel
    // is empty, so stopping the mixer alone would keep the music from coming back.
    StopAmbientMusic();
}

// Hides the simulated advertisement and reports its end to the provider.
void FinishTestAd() {
    Show("mcTestAd", false);
    IAdProvider* p = gProvider;
    // RewardHandled decides about the hint: while it is false the hint window opens and completion
    // is reported, both before the closing report. A rewarded video's closing is reported either
    // way.
    if (Engine.RewardRequested) {
        if (!Engine.RewardHandled) {
            ShowHintWindow();
            if (p) p->completedRewardHandler2();
        }
        if (p) p->closedHandler2_Reward();
    } else if (p) {
        p->closedHandler2();
    }
}

// The provider is looked up at expiry, not at the start, so one that was replaced or removed
// during the wait is not called.
void OnInterstitialTimeoutTick() {
    if (gProvider) gProvider->OnInterstitialTimeout();
}

void OnRewardTimeoutTick() {
    if (gProvider) gProvider->OnRewardTimeout();
}

}  // namespace

bool OnPreloaderFrame() {
    rt::Clip* root = Host().Root();
    return root && root->currentFrame() == 1;
}

void SetAdsManager(IAdProvider* provider) {
    gProvider = provider;
}

IAdProvider* AdsManager() {
    return gProvider;
}

// ---- on screen --------------------------------------------------------------

void ShowInterstitialAd() {
    if (!Engine.AppActive) return;
    StopSounds();
    if (gProvider) gProvider->ShowAd();
}

void ShowRewardedAd() {
    if (!Engine.AppActive) return;
    StopSounds();
    if (gProvider) gProvider->ShowAd_Reward();
}

bool IsAdReady() {
    return gProvider && gProvider->IsInterstitialLoaded();
}

void HideAdBackground() {
    Show("mcAdBackground", false);
}

void ContinueAfterAd() {
    // The provider's showing flags must be cleared before this call, or it returns without
    // resuming anything.
    if (gProvider && (gProvider->InterstitialShowing || gProvider->RewardShowing)) return;
    HideAdBackground();
    if (Shown("mcAdIntro")) Show("mcAdIntro", false);
    if (OnPreloaderFrame()) {
        Engine.AdOnScreen = false;
        // OnPreloaderFrame has already checked the root for null. Waiting tasks and music are left
        // untouched on this path.
        Host().Root()->play();
        return;
    }
    if (!Engine.HintPauseMode) {
        if (Task* t = Engine.RequestAdTask) {
            // Cleared before FinishTask, so a nested ContinueAfterAd finds no task here and cannot
            // finish the same one twice.
            Engine.RequestAdTask = nullptr;
            t->FinishTask();
        }
        if (Task* t = Engine.ShowAdTask) {
            Engine.ShowAdTask = nullptr;
            t->FinishTask();
        }
    }
    StartAmbientMusic();
    Engine.AdOnScreen = false;
    if (Engine.GameState == Engine.GameStatePaused) RequestPause();
    Show("mcSetupGame", true);
}

// ---- intro and show timers ------------------------------------------------------

void StartPreAdIntroTimer() {
    // The test build's wait is fixed when the timer is made.
    const double ms = Host().TestVersion() ? 10 : 1000;
    StartTimer(Engine.PreAdIntroTimer, ms, Engine.InPrevAdIntroTimer, OnPreAdIntroTimer);
}

void StopPrevAdIntroTimer() {
    StopTimer(Engine.PreAdIntroTimer);
}

void StartAdIntroTimer() {
    StartTimer(Engine.AdIntroTimer, kAdIntroMs, Engine.InAdIntroTimer, OnAdIntroTimer);
}

void StopAdIntroTimer() {
    StopTimer(Engine.AdIntroTimer);
}

void StartAdShowTimeout() {
    StartTimer(Engine.AdShowTimer, kAdShowTimeoutMs, Engine.InShowingAdTimeoutTimer, OnAdShowTimeout);
}

void StopAdShowTimeout() {
    StopTimer(Engine.AdShowTimer);
}

void OnPreAdIntroTimer() {
    StopPrevAdIntroTimer();
    if (!RootChild("mcAdIntro")) {
        HaltEngine("the advertisement intro mcAdIntro is missing");
        return;
    }
    // Expiry clears the flag while a pause leaves it set, so a later resume does not repeat this
    // stage.
    Engine.InPrevAdIntroTimer = false;
    StartAdIntroTimer();
}

void OnAdIntroTimer() {
    StopAdIntroTimer();
    Engine.InAdIntroTimer = false;
    // ContinueAfterAd may have finished and cleared the task during the intro; then nothing is
    // shown.
    if (Engine.ShowAdTask) ShowAd(*Engine.ShowAdTask);
}

void OnAdShowTimeout() {
    // Without this test the provider would be told that an interstitial already on screen had
    // timed out.
    if (gProvider && gProvider->InterstitialShowing) return;
    StopAdShowTimeout();
    Engine.InShowingAdTimeoutTimer = false;
    if (gProvider) gProvider->MarkShowTimedOut();
    Host().ContinueAfterAd();
}

void PauseAdTimers() {
    if (Engine.InPrevAdIntroTimer) StopPrevAdIntroTimer();
    if (Engine.InAdIntroTimer) StopAdIntroTimer();
    if (Engine.InShowingAdTimeoutTimer) StopAdShowTimeout();
}

// Time already waited is lost: a pause 400 ms into the 500 ms intro is followed by another full
// 500 ms.
void ResumeAdTimers() {
    if (Engine.InPrevAdIntroTimer) StartPreAdIntroTimer();
    if (Engine.InAdIntroTimer) {
        Show("mcAdIntro", true);
        StartAdIntroTimer();
    }
    if (Engine.InShowingAdTimeoutTimer) StartAdShowTimeout();
}

void StartInterstitialTimeout() {
    RestartTimer(Engine.InterstitialTimeoutTimer, Engine.InterstitialTimeoutSeconds * 1000,
                 OnInterstitialTimeoutTick);
}

void StopInterstitialTimeout() {
    StopTimer(Engine.InterstitialTimeoutTimer);
}

// ---- simulated advertisement ----------------------------------------------------

void SimulateAdShow() {
    rt::Clip* ad = RootChild("mcTestAd");
    if (!ad) {
        // Nothing can show: the advertisement ends as one that failed, which
        // grants a hint that was asked for.
        if (Engine.RewardRequested) {
            // Clears RewardHandled first, which lets FinishTestAd open the hint window.
            OnTestAdCompleted();
        } else {
            FinishTestAd();
        }
        return;
    }
    ad->setX(-22);
    ad->setVisible(true);
    // The same clip serves both kinds of advertisement, so each showing must set these parts
    // visible or hidden anew.
    const bool rewarded = Engine.RewardRequested;
    for (const char* part : {"mcCompleted", "mcTextoRewarded"})
        if (auto c = ad->childByName(part)) c->setVisible(rewarded);
    if (rewarded) {
        Engine.AdOnScreen = true;
        if (gProvider) gProvider->SetRewardShowing();
    } else if (gProvider) {
        gProvider->SetInterstitialShowing();
    }
}

void OnTestAdCompleted() {
    Engine.RewardHandled = false;
    FinishTestAd();
}

// For an interstitial RewardRequested is false, so RewardHandled ends up false as well. For a
// rewarded video it becomes true, and FinishTestAd then reports only the closing.
void CloseTestAd() {
    // Closing a rewarded advertisement early forfeits the hint.
    Engine.RewardHandled = Engine.RewardRequested;
    Show("mcTestAd", false);
    FinishTestAd();
}

// ---- requests -------------------------------------------------------------------

void EnsureAdsSetUp() {
    // Until the provider sets AdsInitialised, each further request comes through here and calls
    // SetupAds again.
    if (!gProvider || gProvider->AdsInitialised) return;
    if (rt::Clip* root = Host().Root(); root && (Switches().UseTestAdUnits || gProvider->Desktop())) {
        // The test units go on the root ahead of SetupAds, so they are in place from the set-up
        // on.
        root->set("InterstitialAdUnitId", Settings().TestInterstitialAdUnit);
        root->set("RewardedAdUnitId", Settings().TestRewardedAdUnit);
    }
    gProvider->SetupAds();
}

void AskForInterstitial() {
    EnsureAdsSetUp();
    if (gProvider) gProvider->RequestInterstitialAd();
}

void AskForRewardedAd() {
    EnsureAdsSetUp();
    if (gProvider) gProvider->requestRewardAd();
}

void StartPreRollAd() {
    EnsureAdsSetUp();
    if (gProvider) gProvider->requestPreRollAd();
}

void HandleAdsError() {
    if (OnPreloaderFrame()) {
        // The pre-roll is only marked as done; the root is not set playing from here.
        Engine.PreRollAdDone = true;
        return;
    }
    // With no task waiting, a failed load must not disturb the game: ContinueAfterAd would start
    // music and could leave a pause.
    if (Engine.RequestAdTask || Engine.ShowAdTask) ContinueAfterAd();
}

void SetStageOrientation(const std::string&) {
    // The stage of this runtime is always landscape; the request is ignored.
}

// ---- hints through rewarded videos ------------------------------------------------

void ShowHintWindow() {
    Show("mcViewHint", true);
    Show("mcIntroHint", false);
    Show("mcLoadingReward", false);
    ShowCurrentHint();
}

void StartRewardTimeout() {
    // Read only at the start. If the player begins to wait later, the shorter time applies only
    // after a new start, which cancels the running one.
    const bool waiting = gProvider && gProvider->swRewardLoadAndShow;
    RestartTimer(Engine.RewardTimeoutTimer,
                 (waiting ? Engine.RewardWaitSeconds : Engine.RewardTimeoutSeconds) * 1000,
                 OnRewardTimeoutTick);
}

void StopRewardTimeout() {
    StopTimer(Engine.RewardTimeoutTimer);
}
