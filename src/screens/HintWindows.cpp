#include "screens/HintWindows.h"

#include "engine/AdGlue.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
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

void OnWatchAdForHint() {
    Engine.RewardRequested = true;
    if (!Host().AdsEnabled()) return;
    if (!Host().InternetAvailable()) {
        Show("mcIntroHint", false);
        Show("mcNoInternet", true);
        return;
    }
    try {
        ShowRewardedAd();
    } catch (...) {
        ContinueAfterAd();
    }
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
