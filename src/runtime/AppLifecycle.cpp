/*
 * Posts each change of state to the queue and applies it at delivery, skipping events whose object
 * has gone; postedActive_ holds the last state posted, active_ the last delivered.
 */
#include "runtime/AppLifecycle.h"

namespace rt {

void AppLifecycle::activate() {
    if (postedActive_) return;
    postedActive_ = true;
    queue_.post([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        active_ = true;
        // Calling a copy lets the handler replace or clear onActivate while it runs.
        if (auto handler = onActivate) handler();
    });
}

void AppLifecycle::deactivate() {
    if (!postedActive_) return;
    postedActive_ = false;
    queue_.post([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        active_ = false;
        if (auto handler = onDeactivate) handler();
    });
}

void AppLifecycle::exiting() {
    queue_.post([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        if (auto handler = onExiting) handler();
    });
}

}  // namespace rt
