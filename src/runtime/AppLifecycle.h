#pragma once
// The application's activate, deactivate and exit events, which the
// front-end raises and the queue delivers between frames, and the game's
// request to exit, which the front-end carries out.

#include <functional>
#include <memory>

#include "runtime/EventQueue.h"

namespace rt {

class AppLifecycle {
  public:
    explicit AppLifecycle(EventQueue& queue) : queue_(queue) {}

    // Front-end side. A repeat of the current state posts nothing.
    void activate();
    void deactivate();
    void exiting();

    // Handlers are read at delivery; the state changes when it is delivered.
    std::function<void()> onActivate, onDeactivate, onExiting;
    bool active() const { return active_; }

    // Game side: records the request; the front-end ends the process.
    void requestExit(int code) {
        exitRequested_ = true;
        exitCode_ = code;
    }
    bool exitRequested() const { return exitRequested_; }
    int exitCode() const { return exitCode_; }

  private:
    EventQueue& queue_;
    bool active_ = true;
    bool postedActive_ = true;
    bool exitRequested_ = false;
    int exitCode_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for events still queued
};

}  // namespace rt
