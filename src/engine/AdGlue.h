#pragma once
// The engine's side of advertising: the advertising provider as the engine
// calls it, the calls that put an interstitial or a rewarded video on screen,
// the one resume step after any advertisement (ContinueAfterAd), the timers
// around interstitials (the short intro before one, the wait for its shown
// event, the wait for its load), the simulated advertisement of desktops,
// and the requests that set the provider up and ask it for advertisements.
//
// Whatever happens to an advertisement, the game goes on through
// ContinueAfterAd, and a hint that was asked for is granted unless the
// player closed the video early (the rules live in the provider).

#include <string>

class Task;

// The advertising provider as the engine sees it: the state that other parts
// read, and the operations they call. The application's provider installs
// itself at start-up (Main's AdsManager); with none installed every request
// is answered by nothing happening.
class IAdProvider {
  public:
    virtual ~IAdProvider() = default;

    bool AdsInitialised = false;       // set up (the extension's platform is up)
    bool InterstitialShowing = false;  // an interstitial is on screen
    bool RewardShowing = false;        // a rewarded video is on screen
    bool swRewardLoadAndShow = false;  // the player waits: show the video once it loads
    bool ConsentFormLoaded = false;    // the options panel then offers the privacy options

    // No advertising extension is used: advertisements are simulated.
    virtual bool Desktop() const = 0;
    virtual void SetupAds() = 0;
    virtual void RequestInterstitialAd() = 0;
    virtual void requestPreRollAd() = 0;
    virtual void requestRewardAd() = 0;
    virtual void ShowAd() = 0;
    virtual void ShowAd_Reward() = 0;
    virtual bool IsInterstitialLoaded() = 0;
    virtual void ShowPrivacyOptions() = 0;
    virtual void OnInterstitialTimeout() = 0;
    virtual void OnRewardTimeout() = 0;
    virtual void MarkShowTimedOut() = 0;
    // The simulated advertisement's reports.
    virtual void SetInterstitialShowing() = 0;
    virtual void SetRewardShowing() = 0;
    virtual void closedHandler2() = 0;           // interstitial closed
    virtual void closedHandler2_Reward() = 0;    // rewarded video closed
    virtual void completedRewardHandler2() = 0;  // rewarded video watched to its end
    virtual void Dispose() = 0;
};

// The installed provider (none: back to no provider). It must outlive its use.
void SetAdsManager(IAdProvider* provider);
IAdProvider* AdsManager();

// The root timeline still stands on its first frame, the preloader's.
bool OnPreloaderFrame();

// ---- putting advertisements on screen
// Only while the application is in the foreground: every sound and the
// ambient music stop, then the provider shows its interstitial / rewarded video.
void ShowInterstitialAd();
void ShowRewardedAd();
bool IsAdReady();

// Resumes after an advertisement, or after none could be shown: nothing
// while one is still on screen; on the preloader frame the root plays on;
// otherwise the waiting ad tasks finish (not while the hint screens are
// open), the music comes back and a pause is left.
void ContinueAfterAd();
void HideAdBackground();

// ---- the intro before an interstitial and the wait for its shown event
void StartPreAdIntroTimer();
void StopPrevAdIntroTimer();
void StartAdIntroTimer();
void StopAdIntroTimer();
void StartAdShowTimeout();
void StopAdShowTimeout();
void OnPreAdIntroTimer();
void OnAdIntroTimer();
void OnAdShowTimeout();
// The pause stops the running ones (their flags stay set); the resume starts
// them again for their whole duration (the intro clip shows again).
void PauseAdTimers();
void ResumeAdTimers();

// ---- the wait for an interstitial to load (15 s; one at a time)
void StartInterstitialTimeout();
void StopInterstitialTimeout();

// ---- the desktop's simulated advertisement (root clip mcTestAd)
void SimulateAdShow();
// Its buttons: watched to the end (rewarded only), and closed.
void OnTestAdCompleted();
void CloseTestAd();

// ---- requests to the provider
// Sets the provider up once; desktops and builds with UseTestAdUnits use
// the advertising network's public test units.
void EnsureAdsSetUp();
void AskForInterstitial();
void AskForRewardedAd();
void StartPreRollAd();
// The provider's error and time-out path: on the preloader frame the pre-roll
// counts as done; elsewhere a waiting ad task goes on.
void HandleAdsError();
// The stage's aspect for the consent form ("PORTRAIT" or "LANDSCAPE").
void SetStageOrientation(const std::string& mode);

// ---- the hint granted through an advertisement
// Shows mcViewHint with the current hint (mcIntroHint and mcLoadingReward hidden).
void ShowHintWindow();
// The wait for a rewarded video to load: 5 s while the player waits for it,
// else 15 s; on expiry the provider's OnRewardTimeout.
void StartRewardTimeout();
void StopRewardTimeout();
