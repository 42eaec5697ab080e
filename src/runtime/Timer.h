#pragma once
// One-shot (or repeating) timers on a Clock. Expiry is found by poll(), which
// the front-end calls between ticks; the completion callback is posted to the
// event queue so that it is delivered in order with the other outside events.
// A timer kept beyond its service (in class-wide game state) may only be
// destroyed after the service has gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/Clock.h"
#include "runtime/EventQueue.h"

namespace rt {

class TimerService;

class Timer {
  public:
    // repeatCount 1 = one-shot; 0 = repeats until stopped.
    Timer(TimerService& service, double delayMs, int repeatCount = 1);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void start();  // starts, or goes on after stop(), counting from now
    void stop();   // stops; the count of fired repeats is kept
    void reset();  // stops and rewinds the repeat count
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    double delay() const { return delayMs_; }
    void setDelay(double ms) { delayMs_ = ms; }
    int repeatCount() const { return repeatCount_; }

    // Called on each expiry; onComplete after the last repeat. Either may be
    // empty. Setting an empty function detaches the handler.
    std::function<void()> onTimer;
    std::function<void()> onComplete;

  private:
    friend class TimerService;
    TimerService& service_;
    std::weak_ptr<bool> serviceAlive_;  // expired once the service has gone
    double delayMs_;
    int repeatCount_;
    int count_ = 0;
    bool running_ = false;
    double dueAt_ = 0;
    uint64_t generation_ = 0;  // invalidates expiries queued before a stop or restart
};

class TimerService {
  public:
    TimerService(const Clock& clock, EventQueue& queue) : clock_(clock), queue_(queue) {}
    // Posts the expiries that are due, in order of due time.
    void poll();
    const Clock& clock() const { return clock_; }
    size_t activeCount() const;

  private:
    friend class Timer;
    void add(Timer* t);
    void remove(Timer* t);
    const Clock& clock_;
    EventQueue& queue_;
    std::vector<Timer*> timers_;
    uint64_t nextGeneration_ = 0;  // shared so that a timer reborn at a freed address never matches
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rt
