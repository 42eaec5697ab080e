#include "runtime/AppLifecycle.h"

namespace rt {

void AppLifecycle::activate() {
    if (postedActive_) return;
    postedActive_ = true;
    queue_.post([this] {
        active_ = true;
        if (onActivate) onActivate();
    });
}

void AppLifecycle::deactivate() {
    if (!postedActive_) return;
    postedActive_ = false;
    queue_.post([this] {
        active_ = false;
        if (onDeactivate) onDeactivate();
    });
}

void AppLifecycle::exiting() {
    queue_.post([this] {
        if (onExiting) onExiting();
    });
}

}  // namespace rt
