/*
 * Timers register with their service, which finds expiries in poll and posts them to the event
 * queue. Delivery happens later, so each posted event carries the timer's generation and is
 * dropped if a stop or restart has changed it.
 */
#include "runtime/Timer.h"

#include <algorithm>

namespace rt {

Timer::Timer(TimerService& service, double delayMs, int repeatCount)
    : service_(service), serviceAlive_(service.alive_), delayMs_(delayMs), repeatCount_(repeatCount) {
    service_.add(this);
}

Timer::~Timer() {
    // The service may have gone first, and then service_ must not be touched.
    if (!serviceAlive_.expired()) service_.remove(this);
}

void Timer::start() {
    if (running_) return;
    running_ = true;
    generation_ = ++service_.nextGeneration_;
    dueAt_ = service_.clock().nowMs() + delayMs_;
}

void Timer::stop() {
    running_ = false;
    generation_ = ++service_.nextGeneration_;
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void TimerService::add(Timer* t) {
    timers_.push_back(t);
}

void TimerService::remove(Timer* t) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
}

size_t TimerService::activeCount() const {
    return static_cast<size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](Timer* t) { return t->running_; }));
}

void TimerService::poll() {
    double now = clock_.nowMs();
    std::vector<Timer*> due;
    for (Timer* t : timers_)
        if (t->running_ && t->dueAt_ <= now) due.push_back(t);
    // Stable, so timers due at the same moment keep their order of creation.
    std::stable_sort(due.begin(), due.end(), [](Timer* a, Timer* b) { return a->dueAt_ < b->dueAt_; });
    for (Timer* t : due) {
        ++t->count_;
        bool last = t->repeatCount_ > 0 && t->count_ >= t->repeatCount_;
        if (last)
            t->running_ = false;
        else
            t->dueAt_ += std::max(t->delayMs_, 1.0);
        uint64_t gen = t->generation_;
        std::weak_ptr<bool> alive = alive_;
        // The timer may be stopped, restarted or destroyed before delivery.
        queue_.post([this, t, gen, last, alive] {
            // Must come first, as the lookup below reads the service itself.
            if (alive.expired()) return;
            auto it = std::find(timers_.begin(), timers_.end(), t);
            // t may dangle, so it is compared by address and read only once found in the list.
            if (it == timers_.end() || t->generation_ != gen) return;
            if (t->onTimer) t->onTimer();
            // onTimer may have destroyed or restarted the timer.
            it = std::find(timers_.begin(), timers_.end(), t);
            if (it == timers_.end() || t->generation_ != gen) return;
            if (last && t->onComplete) t->onComplete();
        });
    }
}

}  // namespace rt
