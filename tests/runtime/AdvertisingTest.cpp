/*
 * Checks the desktop ad extension, which has no advertisements, and a scripted fake by writing
 * their events down as strings. A call or a raise method puts its event on the EventQueue, and
 * drain() later runs the matching listener, which appends to the Recorder. The list therefore
 * stays empty until the drain and then shows the events in the order they were queued. Answers
 * read straight from an object, such as consentStatus() or isLoaded(), are already current before
 * the drain.
 */
#include "runtime/Advertising.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/AdvertisingFake.h"

namespace rt {
namespace {

// Records every event of an extension and its ad objects by name.
struct Recorder {
    std::vector<std::string> events;
    // The handlers hold a pointer to this recorder, so it must stay alive and in place for as long
    // as the extension can deliver events.
    void attach(AdExtension& ext) {
        ext.onPlatformInitialised = [this] { events.push_back("initialised"); };
        ext.onConsentUpdated = [this] { events.push_back("consentUpdated"); };
        ext.onConsentUpdateFailed = [this](const std::string& e) { events.push_back("consentFailed:" + e); };
        ext.onFormLoaded = [this] { events.push_back("formLoaded"); };
        ext.onFormLoadFailed = [this](const std::string& e) { events.push_back("formLoadFailed:" + e); };
        ext.onFormDismissed = [this] { events.push_back("formDismissed"); };
    }
    // The name is copied into the listeners because the callers pass a temporary string that is
    // gone by the time the queue is drained.
    void attach(AdObject& ad, const std::string& name) {
        ad.listeners.loaded = [this, name] { events.push_back(name + ".loaded"); };
        ad.listeners.shown = [this, name] { events.push_back(name + ".shown"); };
        ad.listeners.dismissed = [this, name] { events.push_back(name + ".dismissed"); };
        ad.listeners.rewardEarned = [this, name] { events.push_back(name + ".reward"); };
        ad.listeners.loadError = [this, name](const AdEventData& d) {
            // An error of {true, 2, "network"} on "inter" becomes "inter.loadError:2:network".
            // Without data the code and message are ignored and "-" stands in their place.
            events.push_back(
                name + ".loadError:" + (d.hasData ? std::to_string(d.errorCode) + ":" + d.message : "-"));
        };
        ad.listeners.failedToShow = [this, name](const AdEventData& d) {
            events.push_back(name + ".failedToShow:" + std::to_string(d.errorCode));
        };
    }
};

TEST(AdvertisingTest, DesktopSetsUpAtOnceAndHasNoAdvertisements) {
    EventQueue queue;
    DesktopAdExtension ext(queue);
    Recorder rec;
    rec.attach(ext);
    EXPECT_EQ(ext.checkPlayServices(), PlayServicesStatus::Available);
    EXPECT_TRUE(ext.isSupported() && ext.isPlatformSupported() && ext.initCore());
    EXPECT_TRUE(ext.setupPlatform());
    ext.requestConsentUpdate({});
    EXPECT_EQ(ext.consentStatus(), ConsentStatus::NotRequired);
    EXPECT_FALSE(ext.isConsentFormAvailable());
    ext.loadConsentForm();
    auto inter = ext.createInterstitial();
    auto reward = ext.createRewarded();
    ASSERT_TRUE(inter && reward);
    rec.attach(*inter, "inter");
    rec.attach(*reward, "reward");
    // A true result means that the attempt was accepted, not that an advertisement is there:
    // isLoaded() stays false and the refusal follows as a loadError event.
    EXPECT_TRUE(inter->load());
    EXPECT_FALSE(inter->isLoaded());
    reward->load();
    reward->show();
    EXPECT_TRUE(rec.events.empty()) << "events arrive between frames";
    queue.drain();
    std::string na = std::to_string(kAdNotAvailable);
    EXPECT_EQ(rec.events, (std::vector<std::string>{
                              "initialised", "consentUpdated", "formLoadFailed:not available",
                              "inter.loadError:" + na + ":not available",
                              "reward.loadError:" + na + ":not available", "reward.failedToShow:" + na}));
}

TEST(AdvertisingTest, FakeRaisesEveryEventThroughTheQueue) {
    EventQueue queue;
    FakeAdExtension ext(queue);
    Recorder rec;
    rec.attach(ext);
    auto inter = ext.createInterstitial();
    auto reward = ext.createRewarded();
    rec.attach(*inter, "inter");
    rec.attach(*reward, "reward");

    ext.raisePlatformInitialised();
    ext.raiseConsentUpdated(ConsentStatus::Required);
    ext.raiseConsentUpdateFailed("offline");
    ext.raiseFormLoaded();
    ext.raiseFormLoadFailed("no form");
    ext.raiseFormDismissed();
    // ext.interstitial and inter reach the same ad object, so what is raised through the fake
    // arrives at the listeners attached through inter. The create calls must therefore come before
    // the raises.
    ext.interstitial->raiseLoaded();
    ext.interstitial->raiseLoadError({true, 2, "network"});
    ext.interstitial->raiseLoadError({false, 0, ""});
    ext.interstitial->raiseShown();
    ext.interstitial->raiseDismissed();
    ext.interstitial->raiseFailedToShow({true, 1, ""});
    ext.rewarded->raiseLoaded();
    EXPECT_TRUE(reward->isLoaded());
    ext.rewarded->raiseRewardEarned();
    ext.rewarded->raiseDismissed();
    EXPECT_FALSE(reward->isLoaded());
    EXPECT_EQ(ext.consentStatus(), ConsentStatus::Required);
    EXPECT_TRUE(rec.events.empty());
    queue.drain();
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"initialised", "consentUpdated", "consentFailed:offline",
                                        "formLoaded", "formLoadFailed:no form", "formDismissed",
                                        "inter.loaded", "inter.loadError:2:network", "inter.loadError:-",
                                        "inter.shown", "inter.dismissed", "inter.failedToShow:1",
                                        "reward.loaded", "reward.reward", "reward.dismissed"}));
}

TEST(AdvertisingTest, DetachedDestroyedAndGoneSourcesDeliverNothing) {
    EventQueue queue;
    Recorder rec;
    {
        FakeAdExtension ext(queue);
        rec.attach(ext);
        auto inter = ext.createInterstitial();
        rec.attach(*inter, "inter");
        ext.interstitial->raiseLoaded();
        // The listener is looked up at delivery, not when the event is queued, so clearing it here
        // silences the loaded event that is already waiting.
        inter->listeners.loaded = nullptr;  // detached after the event was queued
        ext.interstitial->raiseShown();
        // Destroying the object has to silence both the shown event queued before it and the
        // dismissed event raised after it.
        inter->destroy();
        ext.interstitial->raiseDismissed();
        // The queue and the recorder are declared outside this block and outlive the extension, so
        // the drain meets an event whose source is gone and must drop it.
        ext.raiseFormLoaded();
    }  // the extension goes with an event still queued
    queue.drain();
    EXPECT_TRUE(rec.events.empty()) << testing::PrintToString(rec.events);
}

TEST(AdvertisingTest, FakeLogsCallsAndTakesItsAnswers) {
    EventQueue queue;
    FakeAdExtension ext(queue);
    ext.playServices = PlayServicesStatus::UserRepairable;
    ext.interstitialSupported = false;
    ext.setupSucceeds = false;
    EXPECT_EQ(ext.checkPlayServices(), PlayServicesStatus::UserRepairable);
    ext.showPlayServicesRepairDialog();
    // Showing the repair dialog changed the fake's answer from the UserRepairable set above to
    // Available.
    EXPECT_EQ(ext.checkPlayServices(), PlayServicesStatus::Available);
    EXPECT_FALSE(ext.setupPlatform());
    ext.setRequestConfiguration({"a", "b"});
    ext.requestConsentUpdate({true, {"hash1"}, DebugGeography::EEA});
    EXPECT_EQ(ext.createInterstitial(), nullptr);
    auto reward = ext.createRewarded();
    // This can be set only now, because createRewarded() makes the object. A refused load is still
    // logged as "rewarded.load".
    ext.rewarded->loadStarts = false;
    EXPECT_FALSE(reward->load());
    // Disposing also destroys the ad object that was created, so "rewarded.destroy" follows
    // "dispose" in the log. There is no such entry for the interstitial, whose creation gave null.
    // The test still holds reward and can ask it for destroyed().
    ext.dispose();
    EXPECT_TRUE(reward->destroyed());
    EXPECT_EQ(ext.testDeviceIds, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ext.lastConsentRequest.debugGeography, DebugGeography::EEA);
    EXPECT_EQ(ext.calls,
              (std::vector<std::string>{"checkPlayServices", "showPlayServicesRepairDialog",
                                        "checkPlayServices", "setupPlatform", "setRequestConfiguration",
                                        "requestConsentUpdate", "createInterstitial", "createRewarded",
                                        "rewarded.load", "dispose", "rewarded.destroy"}));
}

}  // namespace
}  // namespace rt
