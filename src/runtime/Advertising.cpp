/*
 * Delivers ad and consent events as queued closures that look up their handler only when they run,
 * and builds the desktop's answers on top. An ad event holds its object weakly and checks the
 * destroyed flag, while an extension event checks a token that dies with the extension. The
 * desktop requests post their outcome before returning, so a caller has its return value before
 * the handler is run from the queue.
 */
#include "runtime/Advertising.h"

namespace rt {

const char* ToString(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::Unknown:
            return "UNKNOWN";
        case ConsentStatus::Required:
            return "REQUIRED";
        case ConsentStatus::NotRequired:
            return "NOT_REQUIRED";
        case ConsentStatus::Obtained:
            return "OBTAINED";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer.
    return "UNKNOWN";
}

// The destroyed flag is tested here and again at delivery, because destroy() may come between the
// two. The ad must be owned by a shared_ptr: otherwise weak_from_this() is empty and the event is
// silently dropped.
void AdObject::post(std::function<void()> AdListeners::*which) {
    if (destroyed_) return;
    std::weak_ptr<AdObject> self = weak_from_this();
    queue_.post([self, which] {
        auto s = self.lock();
        if (!s || s->destroyed_) return;
        // The handler is copied out first, so it may clear or replace its own slot while it runs.
        if (auto handler = s->listeners.*which) handler();
    });
}

void AdObject::post(std::function<void(const AdEventData&)> AdListeners::*which, AdEventData data) {
    if (destroyed_) return;
    std::weak_ptr<AdObject> self = weak_from_this();
    queue_.post([self, which, data = std::move(data)] {
        auto s = self.lock();
        if (!s || s->destroyed_) return;
        if (auto handler = s->listeners.*which) handler(data);
    });
}

// The extension need not be owned by a shared_ptr, so the closure keeps a plain this and must
// check the token before touching it.
void AdExtension::post(std::function<void()> AdExtension::*which) {
    std::weak_ptr<bool> alive = alive_;
    queue_.post([this, alive, which] {
        if (alive.expired()) return;
        if (auto handler = this->*which) handler();
    });
}

void AdExtension::post(std::function<void(const std::string&)> AdExtension::*which, std::string error) {
    std::weak_ptr<bool> alive = alive_;
    queue_.post([this, alive, which, error = std::move(error)] {
        if (alive.expired()) return;
        if (auto handler = this->*which) handler(error);
    });
}

namespace {

class DesktopAd : public AdObject {
  public:
    using AdObject::AdObject;
    // True means only that the load started; the refusal follows as loadError with code 3, so the
    // provider takes its usual failure path.
    bool load() override {
        post(&AdListeners::loadError, {true, kAdNotAvailable, "not available"});
        return true;
    }
    bool isLoaded() const override { return false; }
    bool show() override {
        post(&AdListeners::failedToShow, {true, kAdNotAvailable, "not available"});
        return true;
    }
};

}  // namespace

bool DesktopAdExtension::setupPlatform() {
    post(&AdExtension::onPlatformInitialised);
    return true;
}

void DesktopAdExtension::requestConsentUpdate(const ConsentRequestParameters&) {
    post(&AdExtension::onConsentUpdated);
}

void DesktopAdExtension::loadConsentForm() {
    post(&AdExtension::onFormLoadFailed, "not available");
}

std::shared_ptr<AdObject> DesktopAdExtension::createInterstitial() {
    return std::make_shared<DesktopAd>(queue_, AdKind::Interstitial);
}

std::shared_ptr<AdObject> DesktopAdExtension::createRewarded() {
    return std::make_shared<DesktopAd>(queue_, AdKind::Rewarded);
}

}  // namespace rt
