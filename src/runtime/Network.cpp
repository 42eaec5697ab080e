/*
 * Tracks whether the network is reachable and answers probes through the event queue. A probe is
 * open while its id is in probes_, so stopping it makes a later answer do nothing. Callbacks hold
 * a weak pointer to alive_ and return early once the monitor is gone.
 */
#include "runtime/Network.h"

#include "runtime/Http.h"

namespace rt {

void NetworkMonitor::setReachable(bool reachable) {
    if (reachable == reachable_) return;
    reachable_ = reachable;
    queue_.post([this, alive = std::weak_ptr<bool>(alive_), reachable] {
        if (alive.expired()) return;
        if (auto handler = onChange) handler(reachable);
    });
}

void NetworkMonitor::report(uint64_t id, bool reachable, const std::function<void(bool)>& onStatus) {
    // Erasing first also lets onStatus see this probe as no longer pending.
    if (!probes_.erase(id)) return;
    if (probesNetwork()) reachable_ = reachable;
    if (onStatus) onStatus(reachable);
}

uint64_t NetworkMonitor::startProbe(std::function<void(bool)> onStatus) {
    uint64_t id = ++nextProbe_;
    probes_.insert(id);
    std::weak_ptr<bool> alive = alive_;
    if (probesNetwork()) {
        // The client posts its answer into the queue itself.
        auto answer = [this, alive, id, onStatus](bool reached) {
            if (!alive.expired()) report(id, reached, onStatus);
        };
        // An error that carries a status, such as 404, still counts as reachable.
        if (http_->get(
                probeUrl_, [answer](const HttpResponse&) { answer(true); },
                [answer](const HttpError& e) { answer(e.status != 0); }, nullptr, probeTimeoutMs_))
            return id;
        queue_.post([answer] { answer(false); });  // an address that cannot be fetched
        return id;
    }
    queue_.post([this, alive, id, onStatus = std::move(onStatus)] {
        // reachable_ is read at delivery, so a change made after the probe started is reported.
        if (!alive.expired()) report(id, reachable_, onStatus);
    });
    return id;
}

}  // namespace rt
