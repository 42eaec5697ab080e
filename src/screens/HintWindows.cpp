#include "screens/HintWindows.h"

#include "engine/AdGlue.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/EngineStartup.h"
#include "engine/GameStates.h"
#include "runtime/Clip.h"
#include "screens/PointerDispatcher.h"

namespace {

void Show(const char* name, bool visible) {
    if (rt::Clip* c = RootChild(name)) c->setVisible(visible);
}

// Back to the rate the game runs at, so that leaving the pause is not held
// back by the paused panel's one frame a second.
void NormalFrameRate() {
    Host().SetFrameRate(Engine.DefaultFrameRate);
}

}  // namespace

void OnNoInternetBack() {
    for (const char* n : {"mcIntroHint", "mcNoInternet", "mcLoadingReward"}) Show(n, false);
    RequestPause();
}

void OnViewHintClose() {
    NormalFrameRate();
    RequestPause();
}

void OnIntroHintBack() {
    NormalFrameRate();
    Show("mcIntroHint", false);
    if (rt::Clip* panel = RootChild("mcExit")) panel->setAlpha(0);
    RequestPause();
}

namespace {

void NoInternet() {
    for (const char* n : {"mcIntroHint", "mcLoadingReward"}) Show(n, false);
    Show("mcNoInternet", true);
}

void WatchAd() {
    try {
        ShowRewardedAd();
    } catch (...) {
        ContinueAfterAd();
    }
}

// The probe asked for by the player has answered; the hint pause may have
// ended meanwhile.
void OnProbeForHint(bool reachable) {
    rt::Clip* waiting = RootChild("mcLoadingReward");
    if (!Engine.HintPauseMode || !waiting || !waiting->visible()) return;
    if (!reachable) return NoInternet();
    Show("mcLoadingReward", false);
    WatchAd();
}

}  // namespace

void OnWatchAdForHint() {
    Engine.RewardRequested = true;
    if (!Host().AdsEnabled()) return;
    if (Host().InternetAvailable()) return WatchAd();
    // The last answer was no: the network may be back. The player waits for
    // one more probe, at most its time-out, unless one was made just now.
    if (!ProbeConnectivityAgain(OnProbeForHint)) return NoInternet();
    Show("mcIntroHint", false);
    Show("mcLoadingReward", true);
}

void RegisterHintWindowControls() {
    const std::pair<const char*, void (*)()> handlers[] = {
        {"OnIntroHintBack", OnIntroHintBack},     {"OnWatchAdForHint", OnWatchAdForHint},
        {"OnNoInternetBack", OnNoInternetBack},   {"OnViewHintClose", OnViewHintClose},
        {"OnTestAdCompleted", OnTestAdCompleted}, {"CloseTestAd", CloseTestAd},
    };
    for (const auto& handler : handlers) {
        void (*fn)() = handler.second;
        SetControlHandler(handler.first, [fn](rt::Clip&) { fn(); });
    }
}
