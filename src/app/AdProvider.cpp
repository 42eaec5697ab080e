/*
 * Runs the game's full-screen and rewarded advertisements on top of an advertising extension, from
 * consent to tear-down. Off the desktop, SetupAds starts the platform, the platform's event asks
 * for consent, and the end of consent creates the two ads. Each ad then goes round a cycle of
 * load, show and close, and a close asks for the next load. The extension answers through
 * callbacks, so state is kept in flags shared between the methods and in Engine, and timers cover
 * answers that do not come. A desktop skips the extension's ads and simulates the same cycle.
 */
#include "app/AdProvider.h"

#include "app/Main.h"
#include "config/AppSettings.h"
#include "config/MainConfig.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Flags.h"
#include "runtime/Clip.h"
#include "runtime/Clock.h"
#include "runtime/Timer.h"
#include "screens/HintWindows.h"
#include "screens/OptionsPanel.h"
#include "tasks/Task.h"

namespace {

constexpr int kMaxTestDevices = 4;

MainState& M() {
    return Main::State();
}

// False also when the root has no such child, so a true result means RootChild(name) can be used
// at once, as onAdClosed does.
bool Shown(const char* name) {
    rt::Clip* c = RootChild(name);
    return c && c->visible();
}

std::string RootText(const char* name) {
    rt::Clip* root = Host().Root();
    return root ? root->get(name).asString() : std::string();
}

}  // namespace

// Wraps a method for the extension or a timer to call later. The wrapper holds only a weak
// reference to alive_, so it does not prolong the provider's life, and a call that comes after the
// provider is gone is dropped before the raw this is used. Handlers that ignore their event's
// argument do the same check in a lambda of their own.
template <class... Args>
std::function<void(Args...)> AdProvider::Guard(void (AdProvider::*fn)(Args...)) {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive, fn](Args... args) {
        if (!alive.expired()) (this->*fn)(args...);
    };
}

AdProvider::AdProvider(rt::AdExtension& extension) : ext_(extension) {
    if (Desktop()) return;
    rt::PlayServicesStatus services = ext_.checkPlayServices();
    // The repair dialog is offered once and the services are checked again straight after it.
    // Unless they are available by then, the support checks below are not reached and AdsEnabled
    // keeps its value.
    if (services == rt::PlayServicesStatus::UserRepairable) {
        ext_.showPlayServicesRepairDialog();
        services = ext_.checkPlayServices();
    }
    if (services != rt::PlayServicesStatus::Available) return;
    if (!ext_.isSupported() || !ext_.isPlatformSupported()) M().AdsEnabled = false;
}

// The extension may already be gone (the services end before the game's
// class-wide state): nothing of it is touched here.
AdProvider::~AdProvider() = default;

bool AdProvider::Desktop() const {
    return M().IsWindows || M().IsMac || ext_.isDesktop();
}

void AdProvider::AddTestDevice(const std::string& id) {
    TestDeviceIds.push_back(id);
    TestDeviceCount = static_cast<int>(TestDeviceIds.size());
}

// ---- set-up and consent ---------------------------------------------------------

void AdProvider::SetupAds() {
    if (AdsInitialised) return;
    const std::string& ids = Settings().TestDeviceIds;
    // Splits the ids at semicolons, skipping empty entries, which do not count towards the limit.
    // For "a;;b" the first pass adds "a" and sets start to 2, the second finds end equal to start
    // and adds nothing, and the third finds no semicolon, so min turns npos into the length and
    // "b" is added.
    for (size_t start = 0, n = 0; start < ids.size() && n < kMaxTestDevices;) {
        const size_t end = std::min(ids.find(';', start), ids.size());
        if (end > start) {
            AddTestDevice(ids.substr(start, end - start));
            ++n;
        }
        start = end + 1;
    }
    // A desktop has no platform event to wait for, so both flags are set here and no ad objects
    // are made.
    if (Desktop()) {
        AdsInitialised = true;
        M().ConsentFinished = true;
        return;
    }
    // Each step runs only if the ones before it succeeded, and one failure turns advertising off
    // through the branch at the end. AdsInitialised is not set here but in OnPlatformInitialised.
    bool ok = ext_.initCore();
    if (ok) {
        InterstitialAdUnit = RootText("InterstitialAdUnitId");
        RewardedAdUnit = RootText("RewardedAdUnitId");
        // Installed before setupPlatform, so that the event finds its handler however early it
        // comes.
        ext_.onPlatformInitialised = Guard(&AdProvider::OnPlatformInitialised);
        ok = ext_.setupPlatform();
    }
    if (ok && Host().TestVersion()) ext_.setRequestConfiguration(TestDeviceIds);
    if (ok) ok = ext_.initialise();
    if (!ok) {
        M().AdsEnabled = false;
        Main::IMA_HandleAdsError();
    }
}

// Both consent handlers are in place before the request goes out. If the status already known
// allows ads, they are created without waiting for the answer; ConsentFinished then sees
// AdsCreated and does not create them again.
void AdProvider::OnPlatformInitialised() {
    AdsInitialised = true;
    ConsentInformation = &ext_;
    ext_.onConsentUpdated = Guard(&AdProvider::OnConsentInfoUpdated);
    ext_.onConsentUpdateFailed = [this, alive = std::weak_ptr<bool>(alive_)](const std::string&) {
        if (!alive.expired()) OnConsentInfoFailed();
    };
    rt::ConsentRequestParameters params;
    if (Host().TestVersion()) {
        params.tagForUnderAgeOfConsent = false;
        params.testDeviceHashedIds = TestDeviceIds;
        params.debugGeography = rt::DebugGeography::EEA;
    }
    ext_.requestConsentUpdate(params);
    const rt::ConsentStatus status = ext_.consentStatus();
    if (status == rt::ConsentStatus::NotRequired || status == rt::ConsentStatus::Obtained) CreateAds();
}

// Required holds back ConsentFinished until the form has been dealt with, or calls it at once if
// there is no form. Obtained finishes straight away and still loads the form, so that the player
// can open it later. With the other statuses consent is finished and no form is loaded.
void AdProvider::OnConsentInfoUpdated() {
    const rt::ConsentStatus status = ext_.consentStatus();
    if (status != rt::ConsentStatus::Required) ConsentFinished();
    if (status != rt::ConsentStatus::Required && status != rt::ConsentStatus::Obtained) return;
    if (ext_.isConsentFormAvailable())
        LoadConsentForm();
    else
        ConsentFinished();
}

void AdProvider::OnConsentInfoFailed() {
    ConsentFinished();
}

void AdProvider::LoadConsentForm() {
    ext_.onFormLoaded = Guard(&AdProvider::OnConsentFormLoaded);
    ext_.onFormLoadFailed = [this, alive = std::weak_ptr<bool>(alive_)](const std::string&) {
        if (!alive.expired()) OnConsentFormLoadFailed();
    };
    ConsentFormLoading = true;
    ext_.loadConsentForm();
}

void AdProvider::OnConsentFormLoaded() {
    ConsentFormLoading = false;
    ConsentFormLoaded = true;
    // One handler serves every showing, the player's too.
    ext_.onFormDismissed = Guard(&AdProvider::OnConsentFormDismissed);
    ConsentFormReady = true;
    // With consent already obtained and no request from the player, the form is only kept ready
    // for ShowPrivacyOptions.
    if (ConsentRequestedByUser || ext_.consentStatus() == rt::ConsentStatus::Required) ShowConsentForm();
    if (rt::Clip* panel = RootChild("mcExit"))
        if (auto button = panel->childByName("mcPrivacyOptionsButton")) button->setVisible(true);
}

void AdProvider::OnConsentFormLoadFailed() {
    // Cleared so that ShowPrivacyOptions may start another load; while it is set, that method
    // leaves the form alone.
    ConsentFormLoading = false;
    ConsentFinished();
    if (ConsentRequestedByUser) EnableMenusInput();
}

void AdProvider::ShowConsentForm() {
    SetStageOrientation("PORTRAIT");
    // When the form is up, the rest is left to OnConsentFormDismissed. Otherwise consent counts as
    // finished here, so the game does not wait for a form that will not appear.
    if (ext_.showConsentForm()) return;
    ConsentFinished();
    if (ConsentRequestedByUser) EnableMenusInput();
}

void AdProvider::OnConsentFormDismissed() {
    // A form serves one showing: the next request from the player loads a new one.
    ConsentFormReady = false;
    SetStageOrientation("LANDSCAPE");
    ConsentFinished();
    if (ConsentRequestedByUser) EnableMenusInput();
}

void AdProvider::ShowPrivacyOptions() {
    ConsentRequestedByUser = true;
    if (Desktop()) {
        EnableMenusInput();  // a desktop has no consent form
        return;
    }
    // If the form is still loading, nothing needs starting: ConsentRequestedByUser is set by now,
    // and OnConsentFormLoaded shows the form because of it.
    if (ConsentFormReady)
        ShowConsentForm();
    else if (!ConsentFormLoading)
        LoadConsentForm();
}

// May be reached more than once in a run, for instance when consent is obtained and the form is
// dismissed later. The AdsCreated test keeps the ads from being made twice.
void AdProvider::ConsentFinished() {
    if (!AdsCreated) CreateAds();
    M().ConsentFinished = true;
}

// An unsupported kind leaves its pointer null, which the load and show methods test for. The
// listeners are attached before AskForRewardedAd, so they are there for the first load's events.
void AdProvider::CreateAds() {
    if (ext_.isInterstitialSupported()) InterAd = ext_.createInterstitial();
    if (InterAd) {
        InterAd->setAdUnitId(InterstitialAdUnit);
        rt::AdListeners& l = InterAd->listeners;
        l.dismissed = Guard(&AdProvider::onAdClosed);
        l.failedToShow = [this, alive = std::weak_ptr<bool>(alive_)](const rt::AdEventData&) {
            if (!alive.expired()) OnInterstitialFailedToShow();
        };
        l.shown = Guard(&AdProvider::OnInterstitialPresented);
        l.loaded = Guard(&AdProvider::OnInterstitialReceived);
        l.loadError = Guard<const rt::AdEventData&>(&AdProvider::onAdFailed);
    }
    if (ext_.isRewardedSupported()) RewardedAd = ext_.createRewarded();
    if (RewardedAd) {
        RewardedAd->setAdUnitId(RewardedAdUnit);
        rt::AdListeners& l = RewardedAd->listeners;
        l.dismissed = Guard(&AdProvider::OnRewardDismissed);
        l.failedToShow = [this, alive = std::weak_ptr<bool>(alive_)](const rt::AdEventData&) {
            if (!alive.expired()) OnRewardFailedToShow();
        };
        l.shown = Guard(&AdProvider::OnRewardPresented);
        l.loaded = Guard(&AdProvider::OnRewardReceived);
        l.loadError = Guard<const rt::AdEventData&>(&AdProvider::onRewardedAdFailed);
        l.rewardEarned = Guard(&AdProvider::OnRewardEarned);
    }
    Main::OnAdsCreated();
    AskForRewardedAd();
    AdsCreated = true;
}

// ---- interstitial -----------------------------------------------------------------

void AdProvider::RequestInterstitialAd() {
    if (!AdsInitialised) return;
    // Only a new request resets the count. Retries go straight to PreloadInterstitial, otherwise
    // they would never run out.
    InterstitialRetries = 0;
    PreloadInterstitial();
}

void AdProvider::requestPreRollAd() {
    RequestInterstitialAd();
}

void AdProvider::PreloadInterstitial() {
    // Cleared and the timer started before the load, because the desktop branch calls
    // OnInterstitialReceived at once, and that reads the flag and stops the timer.
    Engine.InterstitialTimedOut = false;
    StartInterstitialTimeout();
    if (Desktop()) {
        OnInterstitialReceived();
        return;
    }
    if (!InterAd || !InterAd->load()) {
        StopInterstitialTimeout();
        Main::IMA_HandleAdsError();
    }
}

void AdProvider::OnInterstitialReceived() {
    StopInterstitialTimeout();
    InterstitialIsReady = true;
    if (Engine.InterstitialTimedOut) return;  // it waits for the next show
    if (OnPreloaderFrame() && !Engine.PreRollAdDone) {
        // An ad that arrives while the application is in the background is not shown, but the
        // pre-roll still counts as done, so a later arrival does not take this branch again.
        if (!Engine.AppActive) {
            Engine.PreRollAdDone = true;
            return;
        }
        if (M().ShowPreRollAd) {
            Engine.PreRollAdDone = true;
            ShowAd();
        } else {
            Main::ContinueAfterAd();
        }
        return;
    }
    if (Task* t = Engine.RequestAdTask) {
        AddAction("ADS_RETURNED");
        // Cleared before FinishTask, so that a new request made while the task finishes is not
        // wiped out.
        Engine.RequestAdTask = nullptr;
        t->FinishTask();
    }
}

void AdProvider::onAdFailed(const rt::AdEventData& data) {
    if (!data.hasData) return;
    StopInterstitialTimeout();
    // With a maximum of 2, the first and second failures load again and the third gives up through
    // IMA_HandleAdsError.
    if (++InterstitialRetries <= MaxInterstitialRetries)
        PreloadInterstitial();
    else
        Main::IMA_HandleAdsError();
}

void AdProvider::OnInterstitialTimeout() {
    // The load itself is not cancelled. If it still succeeds, OnInterstitialReceived sees this
    // flag and only marks the ad as ready.
    Engine.InterstitialTimedOut = true;
    StopInterstitialTimeout();
    Main::IMA_HandleAdsError();
}

// Desktops count the simulated interstitial as loaded once it was received,
// so that the advertisement tasks show it.
bool AdProvider::IsInterstitialLoaded() {
    if (Desktop()) return InterstitialIsReady;
    return InterAd && InterAd->isLoaded();
}

void AdProvider::ShowAd() {
    showPendingInterstitial();
}

void AdProvider::showPendingInterstitial() {
    // Asked of the ad itself rather than taken from the flag, which may be out of date by the time
    // of the show.
    InterstitialIsReady = Desktop() || (InterAd && InterAd->isLoaded());
    if (!InterstitialIsReady) {
        requestPreRollAd();  // for the next show
        Main::IMA_HandleAdsError();
        return;
    }
    if (Desktop()) {
        SimulateAdShow();
        return;
    }
    if (!Engine.AppActive) return;  // the activation resumes the game
    // Runs until the ad reports that it is shown or closed; both paths stop it.
    StartAdShowTimeout();
    Engine.AdOnScreen = true;
    // A mark left from an earlier ad whose late close never came would otherwise swallow the close
    // of this one.
    InterstitialClosedByLimit = false;
    if (!InterAd->show()) OnInterstitialFailedToShow();
}

void AdProvider::OnInterstitialPresented() {
    StopAdShowTimeout();
    Engine.InShowingAdTimeoutTimer = false;
    InterstitialShowing = true;
    StartCloseLimit();
}

void AdProvider::onAdClosed() {
    // The close limit has already closed this ad and resumed the game, so its late event is used
    // up here instead of resuming a second time.
    if (InterstitialClosedByLimit) {
        InterstitialClosedByLimit = false;
        return;
    }
    if (Shown("mcAdIntro")) RootChild("mcAdIntro")->setVisible(false);
    CloseInterstitial(true);
}

void AdProvider::OnInterstitialFailedToShow() {
    // Takes the same path as a close, so the game goes on and another ad is asked for.
    onAdClosed();
}

void AdProvider::CloseInterstitial(bool resumeGame) {
    StopCloseLimit();
    // A close that comes before the shown event ends the wait for it too, or
    // its time-out would mark every later advertisement as failing.
    StopAdShowTimeout();
    Engine.InShowingAdTimeoutTimer = false;
    InterstitialShowing = false;
    InterstitialIsReady = false;
    Engine.LastAdTime = static_cast<double>(Host().Clock().epochMs());
    if (resumeGame) Main::ContinueAfterAd();
    AskForInterstitial();
}

void AdProvider::MarkShowTimedOut() {
    Engine.AdShowTimedOut = true;
}

// ---- rewarded video -------------------------------------------------------------------

void AdProvider::requestRewardAd() {
    if (!AdsInitialised) return;
    RewardRetries = 0;
    preloadRewardAd();
}

void AdProvider::preloadRewardAd() {
    Engine.RewardTimedOut = false;
    StartRewardTimeout();
    if (Desktop()) {
        OnRewardReceived();
        return;
    }
    if (!RewardedAd || !RewardedAd->load()) {
        StopRewardTimeout();
        OnRewardTimeout();
    }
}

void AdProvider::OnRewardReceived() {
    RewardIsReady = true;
    // A video that comes too late stays ready, and the next ShowAd_Reward shows it without
    // loading.
    if (Engine.RewardTimedOut) return;
    StopRewardTimeout();
    if (swRewardLoadAndShow) {
        ShowAd_Reward();
        swRewardLoadAndShow = false;
    }
}

void AdProvider::onRewardedAdFailed(const rt::AdEventData& data) {
    if (!data.hasData) return;
    StopRewardTimeout();
    if (++RewardRetries <= MaxRewardRetries) {
        preloadRewardAd();
        return;
    }
    if (Shown("mcIntroHint") || Shown("mcLoadingReward")) ShowHintWindow();
}

void AdProvider::OnRewardTimeout() {
    Engine.RewardTimedOut = true;
    StopRewardTimeout();
    if (Shown("mcIntroHint")) ShowHintWindow();
    // The player is no longer waiting, so a video that still arrives must not start by itself.
    swRewardLoadAndShow = false;
}

void AdProvider::ShowAd_Reward() {
    if (RewardIsReady) {
        showPendingReward();
        return;
    }
    if (rt::Clip* loading = RootChild("mcLoadingReward")) loading->setVisible(true);
    // Set before the load, because on a desktop preloadRewardAd calls OnRewardReceived at once.
    // That finds the flag and comes back here with RewardIsReady set, which leads to the simulated
    // show.
    swRewardLoadAndShow = true;
    preloadRewardAd();
}

void AdProvider::showPendingReward() {
    swRewardLoadAndShow = false;
    RewardIsReady = Desktop() || (RewardedAd && RewardedAd->isLoaded());
    if (Desktop()) {
        SimulateAdShow();
        return;
    }
    if (!Engine.AppActive) {
        ShowHintWindow();
        return;
    }
    if (!RewardIsReady) return;  // the offer stays; the player may ask again
    Engine.AdOnScreen = true;
    RewardClosedByLimit = false;
    if (RewardedAd->show()) return;
    RewardIsReady = false;
    RewardShowing = false;
    ShowHintWindow();
}

void AdProvider::OnRewardEarned() {
    // While this is false, closedHandlerGlobal_Reward does not resume the game when the video
    // closes; the hint window opened here comes first.
    Engine.RewardHandled = false;
    ShowHintWindow();
}

void AdProvider::OnRewardPresented() {
    RewardShowing = true;
    StartCloseLimit();
}

void AdProvider::OnRewardDismissed() {
    if (RewardClosedByLimit) {
        RewardClosedByLimit = false;
        return;
    }
    closedHandlerGlobal_Reward(true);
}

void AdProvider::OnRewardFailedToShow() {
    Engine.RewardHandled = false;
    ShowHintWindow();
    closedHandlerGlobal_Reward(true);
}

// The flags are cleared before the game resumes, and the next video is asked for last, whether or
// not the game was resumed.
void AdProvider::closedHandlerGlobal_Reward(bool resumeGame) {
    StopCloseLimit();
    RewardIsReady = false;
    RewardShowing = false;
    if (Engine.RewardHandled && resumeGame) Main::ContinueAfterAd();
    AskForRewardedAd();
}

// ---- desktop entry points ----------------------------------------------------------------

void AdProvider::SetInterstitialShowing() {
    InterstitialShowing = true;
}

void AdProvider::SetRewardShowing() {
    RewardShowing = true;
}

void AdProvider::closedHandler2() {
    CloseInterstitial(true);
}

void AdProvider::closedHandler2_Reward() {
    closedHandlerGlobal_Reward(true);
}

void AdProvider::completedRewardHandler2() {
    Engine.RewardHandled = false;
}

// ---- close limit -----------------------------------------------------------------------------

void AdProvider::StartCloseLimit() {
    rt::TimerService* timers = Host().Timers();
    if (!timers) return;
    // One timer is made and reused for both kinds of ad. The reset before each start gives every
    // showing the full limit, and without a timer service there is no limit.
    if (!closeLimit_) closeLimit_ = std::make_shared<rt::Timer>(*timers, AdCloseLimitSeconds * 1000);
    closeLimit_->reset();
    closeLimit_->onComplete = Guard(&AdProvider::OnAdCloseLimit);
    closeLimit_->start();
}

void AdProvider::StopCloseLimit() {
    if (closeLimit_) closeLimit_->reset();
}

// A video that never reports its close failed: a hint asked for is granted.
void AdProvider::OnAdCloseLimit() {
    if (InterstitialShowing) {
        CloseInterstitial(true);
        // Tells onAdClosed to ignore one late event from this ad. The next show clears the mark if
        // no such event came.
        InterstitialClosedByLimit = true;
    } else if (RewardShowing) {
        // Called directly, so the grant does not pass through the RewardClosedByLimit test in
        // OnRewardDismissed. The mark set after it is for the video's own late dismissal.
        OnRewardFailedToShow();
        RewardClosedByLimit = true;
    }
}

// ---- tear-down -----------------------------------------------------------------------------------

void AdProvider::DestroyAd() {
    InterstitialShowing = RewardShowing = InterstitialIsReady = RewardIsReady = false;
    // Listeners are emptied before destroy, so that no event raised by the destruction reaches the
    // provider. The ads go before the extension that made them is disposed.
    for (auto* ad : {&InterAd, &RewardedAd}) {
        if (!*ad) continue;
        (*ad)->listeners = {};
        (*ad)->destroy();
        ad->reset();
    }
    ext_.dispose();
}

void AdProvider::Dispose() {
    // SetupAds makes no ads on a desktop, so there is nothing to destroy.
    if (Desktop()) return;
    try {
        DestroyAd();
    } catch (...) {
        // The application is closing; a failing extension changes nothing.
    }
}

// ---- installation ------------------------------------------------------------------------------------

void InstallAdvertising(rt::AdExtension* ext) {
    AdsStartUp& ads = M().Ads;
    // Only stores the steps; the provider is made when Create is called. It keeps a reference to
    // the extension, which must therefore outlive its use. Without an extension no provider
    // exists, and consent is marked finished so that nothing waits for it.
    ads.Create = [ext] {
        if (!ext) {
            M().ConsentFinished = true;
            return;
        }
        auto provider = std::make_shared<AdProvider>(*ext);
        // This shared pointer owns the provider; SetAdsManager gets only the raw pointer, which is
        // valid as long as the provider is owned.
        M().AdsManager = provider;
        SetAdsManager(provider.get());
    };
    ads.EnsureAdsSetUp = EnsureAdsSetUp;
    ads.Showing = [] {
        IAdProvider* p = AdsManager();
        return p && (p->InterstitialShowing || p->RewardShowing);
    };
    RegisterHintWindowControls();
}
