#pragma once
// The advertising extension the game's advertising provider talks to: the
// play-services check, set-up of the ad network platform, the consent
// service with its form, and interstitial and rewarded ad objects. Every
// event is posted into the EventQueue and delivered between frames; a
// handler is read when the event is delivered, so clearing it detaches it,
// even from an event already queued.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/EventQueue.h"

namespace rt {

enum class PlayServicesStatus { Available, Unavailable, UserRepairable };
enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
enum class DebugGeography { Disabled, EEA };
enum class AdKind { Interstitial, Rewarded };

const char* ToString(ConsentStatus s);

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::vector<std::string> testDeviceHashedIds;
    DebugGeography debugGeography = DebugGeography::Disabled;
};

// The payload of an error event. An event "without data" (hasData false)
// carries nothing the provider can act on.
struct AdEventData {
    bool hasData = true;
    int errorCode = 0;
    std::string message;
};

// The error code of the loads and shows that a desktop cannot serve.
constexpr int kAdNotAvailable = 3;

struct AdListeners {
    std::function<void()> loaded, shown, dismissed;
    std::function<void(const AdEventData&)> loadError, failedToShow;
    std::function<void()> rewardEarned;  // rewarded ads only
};

class AdObject : public std::enable_shared_from_this<AdObject> {
  public:
    AdObject(EventQueue& queue, AdKind kind) : queue_(queue), kind_(kind) {}
    virtual ~AdObject() = default;
    AdKind kind() const { return kind_; }
    void setAdUnitId(std::string id) { adUnitId_ = std::move(id); }
    const std::string& adUnitId() const { return adUnitId_; }
    // Loads with a new default ad request; false when the load cannot start.
    virtual bool load() = 0;
    virtual bool isLoaded() const = 0;
    // false when it cannot be shown; a failure later comes as failedToShow.
    virtual bool show() = 0;
    // A destroyed object raises no more events.
    virtual void destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }

    AdListeners listeners;

  protected:
    // Posts the event named by `which`; nothing for a destroyed object.
    void post(std::function<void()> AdListeners::*which);
    void post(std::function<void(const AdEventData&)> AdListeners::*which, AdEventData data);
    EventQueue& queue_;

  private:
    AdKind kind_;
    std::string adUnitId_;
    bool destroyed_ = false;
};

class AdExtension {
  public:
    explicit AdExtension(EventQueue& queue) : queue_(queue) {}
    virtual ~AdExtension() = default;
    AdExtension(const AdExtension&) = delete;
    AdExtension& operator=(const AdExtension&) = delete;

    // A desktop's stand-in: the game simulates its advertisements instead.
    virtual bool isDesktop() const { return false; }

    // Set-up. The bool calls answer false where the extension would throw.
    virtual PlayServicesStatus checkPlayServices() = 0;
    virtual void showPlayServicesRepairDialog() = 0;
    virtual bool isSupported() = 0;
    virtual bool isPlatformSupported() = 0;
    virtual bool initCore() = 0;
    // Raises onPlatformInitialised when the platform is up.
    virtual bool setupPlatform() = 0;
    virtual void setRequestConfiguration(const std::vector<std::string>& testDeviceIds) = 0;
    virtual bool initialise() = 0;
    virtual void dispose() = 0;

    // Consent. requestConsentUpdate raises onConsentUpdated or
    // onConsentUpdateFailed; loadConsentForm raises onFormLoaded or
    // onFormLoadFailed; a shown form raises onFormDismissed when it closes.
    virtual void requestConsentUpdate(const ConsentRequestParameters& params) = 0;
    virtual ConsentStatus consentStatus() = 0;
    virtual bool isConsentFormAvailable() = 0;
    virtual void loadConsentForm() = 0;
    virtual bool showConsentForm() = 0;

    // Ad objects; nullptr when the kind is not supported.
    virtual bool isInterstitialSupported() = 0;
    virtual bool isRewardedSupported() = 0;
    virtual std::shared_ptr<AdObject> createInterstitial() = 0;
    virtual std::shared_ptr<AdObject> createRewarded() = 0;

    std::function<void()> onPlatformInitialised;
    std::function<void()> onConsentUpdated;
    std::function<void(const std::string& error)> onConsentUpdateFailed;
    std::function<void()> onFormLoaded;
    std::function<void(const std::string& error)> onFormLoadFailed;
    std::function<void()> onFormDismissed;

  protected:
    void post(std::function<void()> AdExtension::*which);
    void post(std::function<void(const std::string&)> AdExtension::*which, std::string error);
    EventQueue& queue_;

  private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Desktops have no advertising extension: set-up and consent succeed at once
// (consent is not required and no form is offered), and every load or show
// reports that no advertisement is available.
class DesktopAdExtension : public AdExtension {
  public:
    using AdExtension::AdExtension;
    bool isDesktop() const override { return true; }
    PlayServicesStatus checkPlayServices() override { return PlayServicesStatus::Available; }
    void showPlayServicesRepairDialog() override {}
    bool isSupported() override { return true; }
    bool isPlatformSupported() override { return true; }
    bool initCore() override { return true; }
    bool setupPlatform() override;
    void setRequestConfiguration(const std::vector<std::string>&) override {}
    bool initialise() override { return true; }
    void dispose() override {}
    void requestConsentUpdate(const ConsentRequestParameters&) override;
    ConsentStatus consentStatus() override { return ConsentStatus::NotRequired; }
    bool isConsentFormAvailable() override { return false; }
    void loadConsentForm() override;
    bool showConsentForm() override { return false; }
    bool isInterstitialSupported() override { return true; }
    bool isRewardedSupported() override { return true; }
    std::shared_ptr<AdObject> createInterstitial() override;
    std::shared_ptr<AdObject> createRewarded() override;
};

}  // namespace rt
