#pragma once
// A scriptable advertising extension for tests of the game's advertising
// provider: every answer is a setting, every call is logged, and every event
// can be raised on demand (through the queue, like the real one). It raises
// nothing by itself.

#include <string>
#include <vector>

#include "runtime/Advertising.h"

namespace rt {

class FakeAdObject : public AdObject {
  public:
    FakeAdObject(EventQueue& queue, AdKind kind, std::vector<std::string>& calls);
    bool load() override;
    bool isLoaded() const override { return loaded_; }
    bool show() override;
    void destroy() override;

    bool loadStarts = true;
    bool showSucceeds = true;
    int loadCount = 0;
    int showCount = 0;

    // raiseLoaded marks the object loaded; shown, dismissed and a failed
    // show mark it no longer loaded.
    void raiseLoaded();
    void raiseLoadError(AdEventData data = {true, 0, "no fill"});
    void raiseShown();
    void raiseDismissed();
    void raiseFailedToShow(AdEventData data = {true, 0, "failed"});
    void raiseRewardEarned();

  private:
    std::string name() const;
    std::vector<std::string>& calls_;
    bool loaded_ = false;
};

class FakeAdExtension : public AdExtension {
  public:
    using AdExtension::AdExtension;

    PlayServicesStatus checkPlayServices() override;
    void showPlayServicesRepairDialog() override;
    bool isSupported() override { return log("isSupported", supported); }
    bool isPlatformSupported() override { return log("isPlatformSupported", platformSupported); }
    bool initCore() override { return log("initCore", initCoreSucceeds); }
    bool setupPlatform() override { return log("setupPlatform", setupSucceeds); }
    void setRequestConfiguration(const std::vector<std::string>& testDeviceIds) override;
    bool initialise() override { return log("initialise", initialiseSucceeds); }
    void dispose() override;
    void requestConsentUpdate(const ConsentRequestParameters& params) override;
    ConsentStatus consentStatus() override { return status; }
    bool isConsentFormAvailable() override { return formAvailable; }
    void loadConsentForm() override;
    bool showConsentForm() override { return log("showConsentForm", formShowSucceeds); }
    bool isInterstitialSupported() override { return interstitialSupported; }
    bool isRewardedSupported() override { return rewardedSupported; }
    std::shared_ptr<AdObject> createInterstitial() override;
    std::shared_ptr<AdObject> createRewarded() override;

    // Answers.
    PlayServicesStatus playServices = PlayServicesStatus::Available;
    // What the check answers after the repair dialog was shown.
    PlayServicesStatus playServicesAfterRepair = PlayServicesStatus::Available;
    bool supported = true, platformSupported = true;
    bool initCoreSucceeds = true, setupSucceeds = true, initialiseSucceeds = true;
    ConsentStatus status = ConsentStatus::Unknown;
    bool formAvailable = true, formShowSucceeds = true;
    bool interstitialSupported = true, rewardedSupported = true;

    // What the provider did.
    std::vector<std::string> calls;
    std::vector<std::string> testDeviceIds;
    ConsentRequestParameters lastConsentRequest;
    std::shared_ptr<FakeAdObject> interstitial, rewarded;  // the last ones created

    void raisePlatformInitialised() { post(&AdExtension::onPlatformInitialised); }
    // Sets the status the update reports, then raises the event.
    void raiseConsentUpdated(ConsentStatus newStatus);
    void raiseConsentUpdateFailed(std::string error = "update failed") {
        post(&AdExtension::onConsentUpdateFailed, std::move(error));
    }
    void raiseFormLoaded() { post(&AdExtension::onFormLoaded); }
    void raiseFormLoadFailed(std::string error = "form failed") {
        post(&AdExtension::onFormLoadFailed, std::move(error));
    }
    void raiseFormDismissed() { post(&AdExtension::onFormDismissed); }

  private:
    bool log(const char* call, bool answer) {
        calls.emplace_back(call);
        return answer;
    }
};

}  // namespace rt
