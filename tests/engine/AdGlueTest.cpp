// The engine's advertising glue against a provider that only records what it
// is asked: the resume step, the intro and show timers with the pause, the
// load time-out and the desktop's simulated advertisement.

#include "engine/AdGlue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/AppSettings.h"
#include "engine/Flags.h"
#include "engine/FlowScheduler.h"
#include "engine/FlowTestWorld.h"
#include "engine/Flows.h"
#include "engine/GameStates.h"

namespace {

// Commands append their name to calls in order, so a test can compare a whole sequence. Desktop
// and IsInterstitialLoaded answer from fields and leave no entry. SetInterstitialShowing only
// records its call and does not raise the inherited InterstitialShowing flag, so a test that needs
// the flag sets it by hand.
struct RecordingProvider : IAdProvider {
    std::vector<std::string> calls;
    bool desktop = false;
    bool loaded = true;
    bool Desktop() const override { return desktop; }
    void SetupAds() override { calls.push_back("SetupAds"); }
    void RequestInterstitialAd() override { calls.push_back("RequestInterstitialAd"); }
    void requestPreRollAd() override { calls.push_back("requestPreRollAd"); }
    void requestRewardAd() override { calls.push_back("requestRewardAd"); }
    void ShowAd() override { calls.push_back("ShowAd"); }
    void ShowAd_Reward() override { calls.push_back("ShowAd_Reward"); }
    bool IsInterstitialLoaded() override { return loaded; }
    void ShowPrivacyOptions() override {}
    void OnInterstitialTimeout() override { calls.push_back("OnInterstitialTimeout"); }
    void OnRewardTimeout() override { calls.push_back("OnRewardTimeout"); }
    void MarkShowTimedOut() override { calls.push_back("MarkShowTimedOut"); }
    void SetInterstitialShowing() override { calls.push_back("SetInterstitialShowing"); }
    void SetRewardShowing() override { calls.push_back("SetRewardShowing"); }
    void closedHandler2() override { calls.push_back("closedHandler2"); }
    void closedHandler2_Reward() override { calls.push_back("closedHandler2_Reward"); }
    void completedRewardHandler2() override { calls.push_back("completedRewardHandler2"); }
    void Dispose() override {}
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

// A flow world with one item whose BREAK list holds a single SHOW_AD task. Running the list starts
// the advertisement, and the tests move time with host->Advance, so limits can be checked to the
// millisecond.
struct AdGlue : ::testing::Test, FlowTestWorld {
    RecordingProvider provider;
    Friend* list = nullptr;
    Task* show = nullptr;

    void SetUp() override {
        host->PlaceOnGameFrame();
        MakeScene();
        // These clips start hidden, so one found visible later was shown by the code under test.
        for (const char* n : {"mcAdIntro", "mcSetupGame", "mcViewHint", "mcIntroHint", "mcLoadingReward"})
            host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, n))->setVisible(false);
        rt::ClipPtr ad = host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcTestAd"));
        for (const char* n : {"mcClose", "mcCompleted", "mcTextoRewarded"})
            ad->addChild(rt::Clip::create(rt::ClipKind::MovieClip, n));
        ad->setVisible(false);
        SetAdsManager(&provider);
        Item* item = MakeItem("BOX");
        list = item->AddFriend("BREAK");
        show = list->AddTask("SHOW", "SHOW_AD", "", std::string(), "START");
        Link();
    }
    // The provider is a member of this fixture and is handed over by pointer, so it is detached
    // before the fixture is destroyed.
    void TearDown() override { SetAdsManager(nullptr); }
    bool Shown(const char* name) { return host->root->childByName(name)->visible(); }
};

TEST_F(AdGlue, ContinueWaitsWhileAnAdvertisementShowsAndForTheHintScreens) {
    ::Run(list);
    // The task is parked here, unfinished, while the advertisement runs; ContinueAfterAd completes
    // it and clears the pointer.
    ASSERT_EQ(Engine.ShowAdTask, show);
    provider.InterstitialShowing = true;
    ContinueAfterAd();
    EXPECT_EQ(Engine.ShowAdTask, show) << "its close will continue";
    provider.InterstitialShowing = false;

    Engine.Started = true;
    Engine.GameState = Engine.GameStatePaused;
    // With this mode set, the resume step asks for the pause to end and shows mcSetupGame but
    // leaves the task parked. Once the mode is cleared, the same call finishes the task.
    Engine.HintPauseMode = true;
    ContinueAfterAd();
    EXPECT_EQ(Engine.ShowAdTask, show) << "the hint screens keep the ad task waiting";
    EXPECT_TRUE(Engine.PauseRequested) << "but the pause is left";
    EXPECT_TRUE(Shown("mcSetupGame"));

    Engine.HintPauseMode = false;
    ContinueAfterAd();
    EXPECT_EQ(Engine.ShowAdTask, nullptr);
    EXPECT_EQ(show->State, Task::StateDone);
    EXPECT_FALSE(Engine.AdOnScreen);
}

// Without the maker's look the interstitial comes after a pre-intro wait and
// a 500 ms intro; a pause during the intro stops it, and the resume shows the
// intro again and waits the whole 500 ms.
TEST_F(AdGlue, IntroTimersFollowThePause) {
    host->velmora = false;
    Engine.Started = true;
    Engine.GameState = Engine.GameStatePlaying;
    ::Run(list);
    EXPECT_TRUE(Shown("mcAdIntro"));
    EXPECT_FALSE(Shown("mcSetupGame"));
    EXPECT_EQ(provider.Count("ShowAd"), 0);
    // The pre-intro wait is 1000 ms here, with the intro clip already visible; InAdIntroTimer then
    // marks the 500 ms intro.
    host->Advance(1000);
    EXPECT_TRUE(Engine.InAdIntroTimer);
    host->Advance(300);
    // The pause falls 300 ms into the intro. The clip is hidden by hand so that the resume has to
    // show it again, and the next 1000 ms exceed the 200 ms left, so a timer still running would
    // fire.
    PauseGame();
    host->root->childByName("mcAdIntro")->setVisible(false);
    host->Advance(1000);
    EXPECT_EQ(provider.Count("ShowAd"), 0) << "the pause holds the intro";
    RestartGame();
    EXPECT_TRUE(Shown("mcAdIntro")) << "the intro shows again";
    // A timer that had kept its 300 ms would fire after 200 more; silence at 499 and a show at 500
    // prove a fresh start.
    host->Advance(499);
    EXPECT_EQ(provider.Count("ShowAd"), 0) << "its whole 500 ms again";
    host->Advance(1);
    EXPECT_EQ(provider.Count("ShowAd"), 1);
    EXPECT_TRUE(Engine.AdOnScreen);
    EXPECT_FALSE(Engine.InAdIntroTimer);
}

TEST_F(AdGlue, TestBuildsWaitTenMillisecondsBeforeTheIntro) {
    host->velmora = false;
    host->testVersion = true;
    ::Run(list);
    // Ten milliseconds replace the usual 1000, and by then the pre-intro flag has given way to the
    // intro flag.
    host->Advance(10);
    EXPECT_TRUE(Engine.InAdIntroTimer);
    EXPECT_FALSE(Engine.InPrevAdIntroTimer);
}

TEST_F(AdGlue, MissingIntroClipHaltsWhenThePreIntroEnds) {
    host->velmora = false;
    ::Run(list);
    // The clip is removed only after the run, so its absence is met when the 1000 ms wait ends and
    // not at the start.
    host->root->removeChild(host->root->childByName("mcAdIntro"));
    host->Advance(1000);
    EXPECT_TRUE(Engine.GameOver);
}

TEST_F(AdGlue, InBackgroundNoAdvertisementIsShown) {
    // An inactive application stops both calls before they reach the provider, so not even a load
    // request is recorded.
    Engine.AppActive = false;
    ShowInterstitialAd();
    ShowRewardedAd();
    EXPECT_TRUE(provider.calls.empty());
}

TEST_F(AdGlue, ShowTimeOutOnlyWithoutTheShownReport) {
    for (bool shown : {true, false}) {
        provider.calls.clear();
        // While the provider reports the advertisement as showing, the 4000 ms limit passes
        // without effect; otherwise the time-out is marked once.
        provider.InterstitialShowing = shown;
        StartAdShowTimeout();
        host->Advance(4000);
        EXPECT_EQ(provider.Count("MarkShowTimedOut"), shown ? 0 : 1);
    }
}

TEST_F(AdGlue, InterstitialLoadTimeOutFiresOnceUnlessStopped) {
    StopInterstitialTimeout();  // before any start: nothing
    StartInterstitialTimeout();
    // The two waits add up to 20000 ms, past the 15000 ms limit, so a timer that survived the stop
    // would have fired.
    host->Advance(10000);
    StopInterstitialTimeout();
    host->Advance(10000);
    EXPECT_EQ(provider.Count("OnInterstitialTimeout"), 0);
    StartInterstitialTimeout();
    host->Advance(5000);
    StartInterstitialTimeout();  // a new start replaces the running one
    // This is 19999 ms after the first start, so silence here shows that the restart dropped the
    // old timer. The limit falls 15000 ms after the second start, and the 30000 ms that follow
    // show that it does not repeat.
    host->Advance(14999);
    EXPECT_EQ(provider.Count("OnInterstitialTimeout"), 0);
    host->Advance(1);
    host->Advance(30000);
    EXPECT_EQ(provider.Count("OnInterstitialTimeout"), 1);
}

TEST_F(AdGlue, RewardedLoadWaitIsShortWhileThePlayerWaits) {
    for (bool waiting : {true, false}) {
        provider.calls.clear();
        // When set, the load limit is 5000 ms instead of 15000. The last check, at 15000 ms, also
        // shows that the short timer fired only once.
        provider.swRewardLoadAndShow = waiting;
        StartRewardTimeout();
        host->Advance(5000);
        EXPECT_EQ(provider.Count("OnRewardTimeout"), waiting ? 1 : 0);
        host->Advance(10000);
        EXPECT_EQ(provider.Count("OnRewardTimeout"), 1);
    }
}

// The desktop's stand-in: an interstitial shows only its close button; a
// rewarded video shows its completed button too, and closing it early
// forfeits the hint.
TEST_F(AdGlue, SimulatedAdvertisementReportsAsARealOneWould) {
    rt::ClipPtr ad = host->root->childByName("mcTestAd");
    SimulateAdShow();
    EXPECT_TRUE(ad->visible());
    EXPECT_EQ(ad->x(), -22);
    EXPECT_FALSE(ad->childByName("mcCompleted")->visible());
    EXPECT_FALSE(ad->childByName("mcTextoRewarded")->visible());
    CloseTestAd();
    EXPECT_FALSE(ad->visible());
    EXPECT_EQ(provider.calls, (std::vector<std::string>{"SetInterstitialShowing", "closedHandler2"}));

    Engine.CurrentHint = 1;
    for (bool completed : {false, true}) {
        provider.calls.clear();
        Engine.RewardRequested = true;
        // Starts true, as if left from an earlier reward; the completed pass must still open the
        // hint screen.
        Engine.RewardHandled = true;
        host->root->childByName("mcViewHint")->setVisible(false);
        SimulateAdShow();
        EXPECT_TRUE(Engine.AdOnScreen);
        EXPECT_TRUE(ad->childByName("mcCompleted")->visible());
        EXPECT_TRUE(ad->childByName("mcTextoRewarded")->visible());
        if (completed)
            OnTestAdCompleted();
        else
            CloseTestAd();
        EXPECT_FALSE(ad->visible());
        EXPECT_EQ(Shown("mcViewHint"), completed);
        std::vector<std::string> expected = {"SetRewardShowing"};
        if (completed) expected.push_back("completedRewardHandler2");
        // The close is reported in both passes, after the completion if there was one. An early
        // close therefore leaves just SetRewardShowing and closedHandler2_Reward.
        expected.push_back("closedHandler2_Reward");
        EXPECT_EQ(provider.calls, expected);
    }
}

// Desktops and builds with test units set the provider up on the
// advertising network's public test units, once.
TEST_F(AdGlue, SetUpUsesTestUnitsOnDesktops) {
    provider.desktop = true;
    // This value must be replaced by the test unit; if it stayed, a desktop would ask for live
    // advertisements.
    host->root->set("InterstitialAdUnitId", std::string("live"));
    EnsureAdsSetUp();
    EXPECT_EQ(host->root->get("InterstitialAdUnitId").asString(), Settings().TestInterstitialAdUnit);
    // The recorder's SetupAds only notes its call, so the test marks the provider as initialised
    // itself. The exact list below then shows a single set-up across the three calls.
    provider.AdsInitialised = true;
    AskForInterstitial();
    AskForRewardedAd();
    EXPECT_EQ(provider.calls,
              (std::vector<std::string>{"SetupAds", "RequestInterstitialAd", "requestRewardAd"}));
}

}  // namespace
