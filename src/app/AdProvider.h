#pragma once
// The game's one advertising provider over the runtime's advertising
// extension. It runs the consent step before any advertisement exists,
// keeps one interstitial and one rewarded video object, preloads one of
// each, shows them when the engine asks, and reports every outcome through
// Main's ContinueAfterAd and IMA_HandleAdsError. A failed, missing or
// timed-out rewarded video grants the hint that was asked for.
//
// Desktops use no extension: set-up succeeds at once, every load succeeds at
// once, and a show hands over to the engine's simulated advertisement, whose
// buttons report back through the desktop entry points.
//
// Ad-unit and device ids are settings; nothing here writes them anywhere.

#include <memory>
#include <string>
#include <vector>

#include "engine/AdGlue.h"
#include "runtime/Advertising.h"

namespace rt {
class Timer;
}  // namespace rt

class AdProvider : public IAdProvider {
  public:
    // On a phone, checks the play services and whether the extension offers
    // advertising (clearing Main's AdsEnabled when it does not).
    explicit AdProvider(rt::AdExtension& extension);
    ~AdProvider() override;
    AdProvider(const AdProvider&) = delete;
    AdProvider& operator=(const AdProvider&) = delete;

    bool Desktop() const override;
    void SetupAds() override;
    void RequestInterstitialAd() override;
    void requestPreRollAd() override;
    void requestRewardAd() override;
    void ShowAd() override;
    void ShowAd_Reward() override;
    bool IsInterstitialLoaded() override;
    void ShowPrivacyOptions() override;
    void OnInterstitialTimeout() override;
    void OnRewardTimeout() override;
    void MarkShowTimedOut() override;
    void SetInterstitialShowing() override;
    void SetRewardShowing() override;
    void closedHandler2() override;
    void closedHandler2_Reward() override;
    void completedRewardHandler2() override;
    void Dispose() override;

    void AddTestDevice(const std::string& id);

    // ---- consent step
    void OnPlatformInitialised();
    void OnConsentInfoUpdated();
    void OnConsentInfoFailed();
    void OnConsentFormLoaded();
    void OnConsentFormLoadFailed();
    void ShowConsentForm();
    void OnConsentFormDismissed();
    // The step is over: the advertisements are made the first time.
    void ConsentFinished();
    void CreateAds();

    // ---- interstitial
    void PreloadInterstitial();
    void OnInterstitialReceived();
    void onAdFailed(const rt::AdEventData& data);
    void showPendingInterstitial();
    void OnInterstitialPresented();
    void onAdClosed();
    void OnInterstitialFailedToShow();
    void CloseInterstitial(bool resumeGame);

    // ---- rewarded video
    void preloadRewardAd();
    void OnRewardReceived();
    void onRewardedAdFailed(const rt::AdEventData& data);
    void showPendingReward();
    void OnRewardEarned();
    void OnRewardPresented();
    void OnRewardDismissed();
    void OnRewardFailedToShow();
    void closedHandlerGlobal_Reward(bool resumeGame);

    // An advertisement that reported being shown and then never reports its
    // close is taken for closed after this long, so the game cannot hang.
    static constexpr double AdCloseLimitSeconds = 90;
    void OnAdCloseLimit();

    bool AdsCreated = false;
    std::shared_ptr<rt::AdObject> InterAd;
    std::string InterstitialAdUnit;
    bool InterstitialIsReady = false;
    int InterstitialRetries = 0;
    int MaxInterstitialRetries = 1;
    std::shared_ptr<rt::AdObject> RewardedAd;
    std::string RewardedAdUnit;
    bool RewardIsReady = false;
    int RewardRetries = 0;
    int MaxRewardRetries = 1;
    rt::AdExtension* ConsentInformation = nullptr;
    bool ConsentFormLoading = false;
    bool ConsentFormReady = false;
    bool ConsentRequestedByUser = false;
    std::vector<std::string> TestDeviceIds;
    int TestDeviceCount = 0;
    // The advertisement that the close limit ended: its late close is ignored.
    bool InterstitialClosedByLimit = false;
    bool RewardClosedByLimit = false;

  private:
    // Wraps a handler so that it does nothing once the provider is gone.
    template <class... Args>
    std::function<void(Args...)> Guard(void (AdProvider::*fn)(Args...));
    void LoadConsentForm();
    void DestroyAd();
    void StartCloseLimit();
    void StopCloseLimit();

    rt::AdExtension& ext_;
    std::shared_ptr<rt::Timer> closeLimit_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Wires the provider into the document class's start-up (Main::CreateAdsManager
// makes it over this extension; none: advertising without a provider), the
// shell's advertising calls, and the hint windows' and the simulated
// advertisement's buttons.
void InstallAdvertising(rt::AdExtension* extension);
