#pragma once
// Network reachability as a setting (reachable unless told otherwise), with
// a change event and one-shot probes that report through the queue.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>

#include "runtime/EventQueue.h"

namespace rt {

class NetworkMonitor {
  public:
    explicit NetworkMonitor(EventQueue& queue, bool reachable = true)
        : queue_(queue), reachable_(reachable) {}
    bool reachable() const { return reachable_; }
    // Posts onChange when the value changes; the handler is read at delivery.
    void setReachable(bool reachable);
    std::function<void(bool reachable)> onChange;

    // Reports reachability once, through the queue, unless stopped first.
    uint64_t startProbe(std::function<void(bool reachable)> onStatus);
    void stopProbe(uint64_t id) { probes_.erase(id); }

  private:
    EventQueue& queue_;
    bool reachable_;
    uint64_t nextProbe_ = 0;
    std::unordered_set<uint64_t> probes_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for events still queued
};

}  // namespace rt
