// The advertising provider on a phone: the extension's test double raises
// every event (loaded, failed, shown, closed, rewarded, never closed) and the
// game goes on in each case.

#include <gtest/gtest.h>

#include "app/AdWorld.h"
#include "app/Lifecycle.h"
#include "screens/HintWindows.h"

namespace {

using rt::ConsentStatus;

bool PrivacyOptionsOffered(AdWorld& w) {
    return w.Root("mcExit")->childByName("mcPrivacyOptionsButton")->visible();
}

// The consent status decides whether the advertisements are made at once,
// whether a form is loaded and shown, and when the preloader may go on.
TEST(AdProvider, ConsentStepsByStatus) {
    struct Case {
        const char* name;
        ConsentStatus status;
        bool createdAtInit;  // already when the platform came up
        bool formLoaded;
        bool formShown;
    } cases[] = {
        {"obtained", ConsentStatus::Obtained, true, true, false},
        {"not required", ConsentStatus::NotRequired, true, false, false},
        {"required", ConsentStatus::Required, false, true, true},
        {"unknown", ConsentStatus::Unknown, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorld w;
        w.ext.status = c.status;
        EnsureAdsSetUp();
        w.ext.raisePlatformInitialised();
        w.Deliver();
        EXPECT_TRUE(w.P().AdsInitialised);
        EXPECT_EQ(w.Count("createInterstitial"), c.createdAtInit ? 1 : 0);
        w.ext.raiseConsentUpdated(c.status);
        w.Deliver();
        EXPECT_EQ(w.Count("loadConsentForm"), c.formLoaded ? 1 : 0);
        if (c.formLoaded) {
            w.ext.raiseFormLoaded();
            w.Deliver();
        }
        EXPECT_EQ(w.Count("showConsentForm"), c.formShown ? 1 : 0);
        EXPECT_EQ(PrivacyOptionsOffered(w), c.formLoaded)
            << "the privacy options are offered once a form loaded";
        if (c.formShown) {
            EXPECT_FALSE(Main::State().ConsentFinished) << "the preloader waits for the form";
            w.ext.raiseFormDismissed();
            w.Deliver();
        }
        EXPECT_TRUE(Main::State().ConsentFinished);
        EXPECT_EQ(w.Count("createInterstitial"), 1) << "made once, whatever came after";
        EXPECT_EQ(w.ext.interstitial->loadCount, 1) << "the first interstitial is requested";
        EXPECT_EQ(w.ext.rewarded->loadCount, 1) << "and the first rewarded video";
    }
}

// A failed update, a form that does not load and one that cannot be shown
// all end the consent step with the advertisements made.
TEST(AdProvider, ConsentFailuresStillMakeTheAdvertisements) {
    for (int failure = 0; failure < 3; ++failure) {
        SCOPED_TRACE(failure);
        AdWorld w;
        w.ext.status = ConsentStatus::Required;
        w.ext.formShowSucceeds = failure != 2;
        EnsureAdsSetUp();
        w.ext.raisePlatformInitialised();
        w.Deliver();
        if (failure == 0) {
            w.ext.raiseConsentUpdateFailed();
        } else {
            w.ext.raiseConsentUpdated(ConsentStatus::Required);
            w.Deliver();
            if (failure == 1)
                w.ext.raiseFormLoadFailed();
            else
                w.ext.raiseFormLoaded();
        }
        w.Deliver();
        EXPECT_TRUE(Main::State().ConsentFinished);
        EXPECT_TRUE(w.P().AdsCreated);
    }
}

// The privacy options: the loaded form shows; once dismissed, a second
// request loads it again and shows it as soon as it has loaded; each time the
// menus get their input back.
TEST(AdProvider, PrivacyOptionsShowTheFormAgainAndGiveTheMenusBack) {
    AdWorld w;
    w.SetUpAds(ConsentStatus::Obtained);
    w.ext.raiseFormLoaded();
    w.Deliver();
    rt::Clip* panel = w.Root("mcExit");
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        panel->setMouseEnabled(false);
        w.P().ShowPrivacyOptions();
        if (round == 2) {
            EXPECT_EQ(w.Count("loadConsentForm"), 2) << "the dismissed form is loaded again";
            EXPECT_EQ(w.Count("showConsentForm"), 1);
            w.ext.raiseFormLoaded();
            w.Deliver();
        }
        EXPECT_EQ(w.Count("showConsentForm"), round);
        EXPECT_FALSE(panel->mouseEnabled());
        w.ext.raiseFormDismissed();
        w.Deliver();
        EXPECT_TRUE(panel->mouseEnabled());
    }
}

TEST(AdProvider, SetUpFailureOrUnsupportedExtensionTurnsAdvertisingOff) {
    {
        AdWorld w;
        w.ext.initialiseSucceeds = false;
        EnsureAdsSetUp();
        EXPECT_FALSE(Main::State().AdsEnabled);
        Friend* list = w.AdBreak("BREAK");
        w.Start(list);
        w.Frames(3);
        EXPECT_TRUE(HasAction("AD_BREAK_DONE"));
        EXPECT_FALSE(HasAction("ADS_RETURNED"));
    }
    {
        rt::EventQueue queue;
        rt::FakeAdExtension ext(queue);
        ext.platformSupported = false;
        Main::State().AdsEnabled = true;
        AdProvider provider(ext);
        EXPECT_FALSE(Main::State().AdsEnabled);
        Main::Reset();
    }
}

// An interstitial break: the request waits for the load, the show waits for
// the close; the close stamps the time, finishes the show and asks for the
// next one. A second break within 30 s shows nothing, except in test builds.
TEST(AdProvider, InterstitialLoadedShownAndClosed) {
    AdWorld w;
    w.SetUpAds();
    w.host->clock.advance(60000);
    Friend* list = w.AdBreak("BREAK");
    w.Start(list);
    Task* request = w.TaskOf(list, "REQ");
    EXPECT_EQ(Engine.RequestAdTask, request) << "nothing is loaded yet";
    w.ext.interstitial->raiseLoaded();
    w.Frames(2);
    EXPECT_TRUE(HasAction("ADS_RETURNED"));
    EXPECT_EQ(request->State, Task::StateDone);
    Task* show = w.TaskOf(list, "SHOW");
    EXPECT_EQ(Engine.ShowAdTask, show);
    EXPECT_EQ(w.ext.interstitial->showCount, 1);
    EXPECT_TRUE(Engine.AdOnScreen);
    w.ext.interstitial->raiseShown();
    w.Frames(1);
    EXPECT_TRUE(w.P().InterstitialShowing);
    ContinueAfterAd();
    EXPECT_NE(show->State, Task::StateDone) << "nothing goes on while it shows";
    const int loads = w.ext.interstitial->loadCount;
    w.ext.interstitial->raiseDismissed();
    w.Frames(3);
    EXPECT_EQ(show->State, Task::StateDone);
    EXPECT_TRUE(HasAction("AD_BREAK_DONE"));
    EXPECT_FALSE(Engine.AdOnScreen);
    EXPECT_DOUBLE_EQ(Engine.LastAdTime, static_cast<double>(w.host->clock.epochMs()));
    EXPECT_EQ(w.ext.interstitial->loadCount, loads + 1) << "the next one is preloaded";

    w.ext.interstitial->raiseLoaded();
    w.Frames(1);
    Friend* again = w.AdBreak("AGAIN");
    w.Start(again);
    w.Frames(3);
    EXPECT_EQ(w.ext.interstitial->showCount, 1);
    EXPECT_EQ(w.TaskOf(again, "SHOW")->State, Task::StateDone)
        << "the kept flag leads to a show that goes on";
    w.host->testVersion = true;
    Friend* test = w.AdBreak("TEST");
    w.Start(test);
    w.Frames(2);
    EXPECT_EQ(w.ext.interstitial->showCount, 2);
}

// Two load errors end the wait once; the next request counts from zero.
TEST(AdProvider, InterstitialLoadFailuresRetryOnceThenGoOn) {
    AdWorld w;
    w.SetUpAds();
    w.host->clock.advance(60000);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        RemoveAction("AD_BREAK_DONE");
        const int loads = w.ext.interstitial->loadCount;
        Friend* list = w.AdBreak("BREAK" + std::to_string(round));
        w.Start(list);
        EXPECT_EQ(w.ext.interstitial->loadCount, loads + 1);
        w.ext.interstitial->raiseLoadError({false, 0, ""});  // an event without data is ignored
        w.Frames(1);
        EXPECT_EQ(w.ext.interstitial->loadCount, loads + 1);
        w.ext.interstitial->raiseLoadError();
        w.Frames(1);
        EXPECT_EQ(w.ext.interstitial->loadCount, loads + 2) << "one retry";
        EXPECT_EQ(Engine.RequestAdTask, w.TaskOf(list, "REQ"));
        w.ext.interstitial->raiseLoadError();
        w.Frames(3);
        EXPECT_EQ(w.ext.interstitial->loadCount, loads + 2) << "no second retry";
        EXPECT_EQ(Engine.RequestAdTask, nullptr);
        EXPECT_TRUE(HasAction("AD_BREAK_DONE")) << "the break goes on without an advertisement";
        EXPECT_FALSE(HasAction("ADS_RETURNED"));
    }
}

// 15 s without a load: the game goes on; a late load only marks the
// interstitial ready, and the next break shows it at once.
TEST(AdProvider, InterstitialLoadTimeOutAndLateLoad) {
    AdWorld w;
    w.SetUpAds();
    w.host->clock.advance(60000);
    Friend* list = w.AdBreak("BREAK");
    w.Start(list);
    w.Wait(14999);
    w.Frames(1);
    EXPECT_EQ(Engine.RequestAdTask, w.TaskOf(list, "REQ"));
    w.Wait(1);
    w.Frames(3);
    EXPECT_TRUE(HasAction("AD_BREAK_DONE"));
    w.ext.interstitial->raiseLoaded();
    w.Frames(1);
    EXPECT_TRUE(w.P().InterstitialIsReady);
    EXPECT_FALSE(HasAction("ADS_RETURNED")) << "the late load finishes nothing";
    Friend* next = w.AdBreak("NEXT");
    w.Start(next);
    w.Frames(2);
    EXPECT_EQ(w.ext.interstitial->showCount, 1);
}

// No shown event within 4000 ms: the game goes on and every later break of
// the run skips its advertisement. A failed show is a close, and the show
// time-out that was running does not count it as such a failure.
TEST(AdProvider, ShowTimeOutSkipsLaterAdvertisementsAndAFailedShowIsAClose) {
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "fails to show" : "never shown");
        AdWorld w;
        w.SetUpAds();
        w.host->clock.advance(60000);
        w.ext.interstitial->raiseLoaded();
        w.Frames(1);
        Friend* list = w.AdBreak("BREAK");
        w.Start(list);
        w.Frames(2);
        ASSERT_EQ(w.ext.interstitial->showCount, 1);
        if (fails) {
            w.ext.interstitial->raiseFailedToShow();
            w.Frames(3);
            EXPECT_TRUE(HasAction("AD_BREAK_DONE"));
        }
        w.Wait(3999);
        w.Frames(1);
        EXPECT_EQ(HasAction("AD_BREAK_DONE"), fails);
        w.Wait(1);
        w.Frames(3);
        EXPECT_EQ(Engine.AdShowTimedOut, !fails);
        EXPECT_TRUE(HasAction("AD_BREAK_DONE"));
        if (!fails) {
            w.host->testVersion = true;  // no spacing
            w.ext.interstitial->raiseLoaded();
            Friend* next = w.AdBreak("NEXT");
            w.Start(next);
            w.Frames(3);
            EXPECT_FALSE(HasAction("ADS_RETURNED"));
            EXPECT_EQ(w.ext.interstitial->showCount, 1);
        }
    }
}

// An interstitial that reports being shown and never its close: a SHOW_AD of
// a free flow blocks the pointer while it waits, and the close limit gives it
// back; the late close then changes nothing.
TEST(AdProvider, NeverClosedAdvertisementDoesNotLeaveInputBlocked) {
    AdWorld w;
    w.SetUpAds();
    w.host->clock.advance(60000);
    w.ext.interstitial->raiseLoaded();
    w.Frames(1);
    Friend* list = w.AdBreak("BREAK", true);
    w.Start(list);
    w.Frames(2);
    w.ext.interstitial->raiseShown();
    w.Frames(1);
    EXPECT_TRUE(Engine.MouseBlocked);
    w.Wait(AdProvider::AdCloseLimitSeconds * 1000 - 1);
    w.Frames(1);
    EXPECT_TRUE(Engine.MouseBlocked) << "a long advertisement is waited for";
    w.Wait(1);
    w.Frames(3);
    EXPECT_FALSE(Engine.MouseBlocked);
    EXPECT_FALSE(Engine.AdOnScreen);
    EXPECT_TRUE(HasAction("AD_BREAK_DONE"));
    const double closed = Engine.LastAdTime;
    const int loads = w.ext.interstitial->loadCount;
    w.host->clock.advance(1000);
    w.ext.interstitial->raiseDismissed();
    w.Frames(1);
    EXPECT_EQ(Engine.LastAdTime, closed) << "the late close is ignored";
    EXPECT_EQ(w.ext.interstitial->loadCount, loads);
}

// The application went to the background while an interstitial was due: it
// is not shown, and the return to the foreground lets the game go on.
TEST(AdProvider, InterruptedAdvertisementResumesOnReturn) {
    AdWorld w;
    w.SetUpAds();
    w.host->clock.advance(60000);
    w.ext.interstitial->raiseLoaded();
    w.Frames(1);
    Engine.Started = true;
    Engine.GameState = Engine.GameStatePlaying;
    Engine.AppActive = false;
    Friend* list = w.AdBreak("BREAK");
    w.Start(list);
    w.Frames(2);
    EXPECT_EQ(w.ext.interstitial->showCount, 0);
    EXPECT_TRUE(Engine.AdOnScreen);
    PauseGame();  // the deactivation's pause leaves the panel hidden under an advertisement
    EXPECT_FALSE(w.Shown("mcExit"));
    OnAppActivate();
    w.Frames(3);
    EXPECT_TRUE(HasAction("AD_BREAK_DONE"));
    EXPECT_TRUE(Engine.PauseRequested) << "the pause is left";
}

// The hint offer's button on a phone, for each outcome of the rewarded video.
TEST(AdProvider, RewardedVideoOutcomes) {
    enum class Then { Rewarded, ClosedEarly, FailsToLoad, NoAnswer, FailsToShow, NeverCloses };
    struct Case {
        const char* name;
        Then then;
        bool hint;    // the hint window shows the hint
        bool resume;  // the pause is left at once
    } cases[] = {
        {"reward earned", Then::Rewarded, true, false},
        {"closed before the reward", Then::ClosedEarly, false, true},
        {"two load errors", Then::FailsToLoad, true, false},
        {"no load in 5 s", Then::NoAnswer, true, false},
        {"fails to show", Then::FailsToShow, true, false},
        {"never closes", Then::NeverCloses, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorld w;
        w.SetUpAds();
        Engine.Started = true;
        Engine.GameState = Engine.GameStatePlaying;
        Engine.HintPauseMode = true;
        PauseGame();
        ASSERT_TRUE(w.Shown("mcIntroHint"));
        ASSERT_TRUE(Engine.RewardHandled);
        const int loads = w.ext.rewarded->loadCount;
        OnWatchAdForHint();
        EXPECT_TRUE(w.Shown("mcLoadingReward")) << "the preloaded video has not come yet";
        EXPECT_EQ(w.ext.rewarded->loadCount, loads + 1);
        switch (c.then) {
            case Then::FailsToLoad:
                w.ext.rewarded->raiseLoadError();
                w.Frames(1);
                w.ext.rewarded->raiseLoadError();
                w.Frames(1);
                break;
            case Then::NoAnswer:
                w.Wait(5000);
                w.ext.rewarded->raiseLoaded();  // too late: kept for the next request
                w.Frames(1);
                EXPECT_EQ(w.ext.rewarded->showCount, 0);
                EXPECT_TRUE(w.P().RewardIsReady);
                break;
            default:
                w.ext.rewarded->raiseLoaded();
                w.Frames(1);
                ASSERT_EQ(w.ext.rewarded->showCount, 1);
                if (c.then == Then::FailsToShow) {
                    w.ext.rewarded->raiseFailedToShow();
                    w.Frames(1);
                    break;
                }
                w.ext.rewarded->raiseShown();
                w.Frames(1);
                EXPECT_TRUE(w.P().RewardShowing);
                if (c.then == Then::NeverCloses) {
                    w.Wait(AdProvider::AdCloseLimitSeconds * 1000);
                    break;
                }
                if (c.then == Then::Rewarded) w.ext.rewarded->raiseRewardEarned();
                w.ext.rewarded->raiseDismissed();
                w.Frames(1);
                break;
        }
        EXPECT_EQ(w.Shown("mcViewHint"), c.hint);
        EXPECT_EQ(Engine.HintsShown.size() > 1 && Engine.HintsShown[1] == 1, c.hint);
        EXPECT_EQ(Engine.PauseRequested, c.resume);
        if (c.resume) {
            PauseStep();
            EXPECT_EQ(Engine.GameState, Engine.GameStatePlaying);
            EXPECT_FALSE(w.Shown("mcIntroHint"));
        }
        EXPECT_FALSE(w.Shown("mcLoadingReward"));
        EXPECT_FALSE(w.P().RewardShowing);
        if (c.then != Then::FailsToLoad && c.then != Then::NoAnswer) {
            EXPECT_EQ(w.ext.rewarded->loadCount, loads + 2) << "the next video is preloaded";
        }
    }
}

}  // namespace
