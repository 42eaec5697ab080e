/*
 * Logs requests as strings and answers them from settable fields, while events come only from the
 * separate raise methods. The extension and its ads write to one log, so a test can check the
 * order of calls across them. State changes at the moment of a raise, ahead of the queued event
 * that reports it.
 */
#include "runtime/AdvertisingFake.h"

namespace rt {

// The log is held by reference, so the vector must outlive the ad; for ads made below it belongs
// to the extension.
FakeAdObject::FakeAdObject(EventQueue& queue, AdKind kind, std::vector<std::string>& calls)
    : AdObject(queue, kind), calls_(calls) {}

std::string FakeAdObject::name() const {
    return kind() == AdKind::Interstitial ? "interstitial" : "rewarded";
}

bool FakeAdObject::load() {
    calls_.push_back(name() + ".load");
    ++loadCount;
    return loadStarts;
}

bool FakeAdObject::show() {
    calls_.push_back(name() + ".show");
    ++showCount;
    return showSucceeds;
}

// The base call makes later raises post nothing. A second destroy is logged again.
void FakeAdObject::destroy() {
    calls_.push_back(name() + ".destroy");
    loaded_ = false;
    AdObject::destroy();
}

// isLoaded() turns true before the loaded handler has run. A destroyed ad stays not loaded.
void FakeAdObject::raiseLoaded() {
    if (!destroyed()) loaded_ = true;
    post(&AdListeners::loaded);
}

void FakeAdObject::raiseLoadError(AdEventData data) {
    post(&AdListeners::loadError, std::move(data));
}

void FakeAdObject::raiseShown() {
    loaded_ = false;
    post(&AdListeners::shown);
}

void FakeAdObject::raiseDismissed() {
    loaded_ = false;
    post(&AdListeners::dismissed);
}

void FakeAdObject::raiseFailedToShow(AdEventData data) {
    loaded_ = false;
    post(&AdListeners::failedToShow, std::move(data));
}

void FakeAdObject::raiseRewardEarned() {
    post(&AdListeners::rewardEarned);
}

PlayServicesStatus FakeAdExtension::checkPlayServices() {
    calls.emplace_back("checkPlayServices");
    return playServices;
}

// With playServices at UserRepairable and the default outcome, the next check answers Available.
void FakeAdExtension::showPlayServicesRepairDialog() {
    calls.emplace_back("showPlayServicesRepairDialog");
    playServices = playServicesAfterRepair;
}

void FakeAdExtension::setRequestConfiguration(const std::vector<std::string>& ids) {
    calls.emplace_back("setRequestConfiguration");
    testDeviceIds = ids;
}

// Reaches only the last ad created of each kind. The pointers are kept, so an ad the provider
// already destroyed gets a second destroy entry in the log.
void FakeAdExtension::dispose() {
    calls.emplace_back("dispose");
    if (interstitial) interstitial->destroy();
    if (rewarded) rewarded->destroy();
}

// Posts no event; the test decides the outcome with raiseConsentUpdated or
// raiseConsentUpdateFailed.
void FakeAdExtension::requestConsentUpdate(const ConsentRequestParameters& params) {
    calls.emplace_back("requestConsentUpdate");
    lastConsentRequest = params;
}

void FakeAdExtension::loadConsentForm() {
    calls.emplace_back("loadConsentForm");
}

// The status is set before posting, so a handler that asks consentStatus() sees the new value.
void FakeAdExtension::raiseConsentUpdated(ConsentStatus newStatus) {
    status = newStatus;
    post(&AdExtension::onConsentUpdated);
}

// Logged before the support check, so a refused attempt shows too; it leaves the earlier ad in
// place. The test and the caller share the same object, which lets the test raise events on it.
std::shared_ptr<AdObject> FakeAdExtension::createInterstitial() {
    calls.emplace_back("createInterstitial");
    if (!interstitialSupported) return nullptr;
    interstitial = std::make_shared<FakeAdObject>(queue_, AdKind::Interstitial, calls);
    return interstitial;
}

std::shared_ptr<AdObject> FakeAdExtension::createRewarded() {
    calls.emplace_back("createRewarded");
    if (!rewardedSupported) return nullptr;
    rewarded = std::make_shared<FakeAdObject>(queue_, AdKind::Rewarded, calls);
    return rewarded;
}

}  // namespace rt
