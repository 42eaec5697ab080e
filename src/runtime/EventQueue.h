#pragma once
// Events from outside the frame (pointer, keys, timers, sound, the app, the
// advertising extension) are queued and delivered between ticks, never inside
// one. Delivery is first-in first-out; an event posted while the queue is
// being drained waits for the next drain, so a handler can never starve the
// frame loop.

#include <cstddef>
#include <deque>
#include <functional>

namespace rt {

class EventQueue {
  public:
    void post(std::function<void()> event) { pending_.push_back(std::move(event)); }

    // Delivers the events queued before this call; returns how many ran.
    size_t drain() {
        std::deque<std::function<void()>> batch;
        batch.swap(pending_);
        size_t n = 0;
        for (auto& e : batch) {
            if (e) e();
            ++n;
        }
        return n;
    }

    size_t size() const { return pending_.size(); }
    bool empty() const { return pending_.empty(); }
    void clear() { pending_.clear(); }

  private:
    std::deque<std::function<void()>> pending_;
};

}  // namespace rt
