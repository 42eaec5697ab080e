#pragma once
// Network reachability, with a change event and one-shot probes that report
// through the queue. Without a probe address (headless runs, tests) the
// reachability is a setting, reachable unless told otherwise; with an HTTP
// client and an address, a probe fetches the address and counts any answer
// of its server as reachable.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include "runtime/EventQueue.h"

namespace rt {

class HttpClient;

class NetworkMonitor {
  public:
    explicit NetworkMonitor(EventQueue& queue, bool reachable = true)
        : queue_(queue), reachable_(reachable) {}
    // The last known state: the setting, or the last probe's answer.
    bool reachable() const { return reachable_; }
    // Posts onChange when the value changes; the handler is read at delivery.
    void setReachable(bool reachable);
    std::function<void(bool reachable)> onChange;

    // The client that probes fetch with (it must outlive the monitor's use),
    // and the address they fetch; probes go over the network only with both.
    void setProbeClient(HttpClient* http) { http_ = http; }
    void setProbeAddress(std::string url) { probeUrl_ = std::move(url); }
    bool probesNetwork() const { return http_ && !probeUrl_.empty(); }
    // How long a probe waits for the server's answer: a server that takes the
    // connection and never answers counts as unreachable after it.
    void setProbeTimeoutMs(int ms) { probeTimeoutMs_ = ms; }
    // Probes started and not yet answered.
    size_t probesPending() const { return probes_.size(); }

    // Reports reachability once, through the queue, unless stopped first.
    uint64_t startProbe(std::function<void(bool reachable)> onStatus);
    void stopProbe(uint64_t id) { probes_.erase(id); }

  private:
    void report(uint64_t id, bool reachable, const std::function<void(bool)>& onStatus);

    EventQueue& queue_;
    bool reachable_;
    HttpClient* http_ = nullptr;
    std::string probeUrl_;
    int probeTimeoutMs_ = 5000;
    uint64_t nextProbe_ = 0;
    std::unordered_set<uint64_t> probes_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for events still queued
};

}  // namespace rt
