#include "runtime/Network.h"

namespace rt {

void NetworkMonitor::setReachable(bool reachable) {
    if (reachable == reachable_) return;
    reachable_ = reachable;
    queue_.post([this, alive = std::weak_ptr<bool>(alive_), reachable] {
        if (alive.expired()) return;
        if (auto handler = onChange) handler(reachable);
    });
}

uint64_t NetworkMonitor::startProbe(std::function<void(bool)> onStatus) {
    uint64_t id = ++nextProbe_;
    probes_.insert(id);
    queue_.post([this, alive = std::weak_ptr<bool>(alive_), id, onStatus = std::move(onStatus)] {
        if (alive.expired() || !probes_.erase(id)) return;
        if (onStatus) onStatus(reachable_);
    });
    return id;
}

}  // namespace rt
