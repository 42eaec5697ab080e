#pragma once
// The game window: the stage image scaled into an SDL2 window with
// letterboxing, mouse and touch as the pointer, Escape as the pause key, F11
// for full screen, frames paced at the stage's frame rate on the real clock.
// Only what changed on the stage is repainted, and a frame that changed
// nothing is not shown again; between frames the window sleeps until an
// event comes or the next frame is due. The pointer shows the pointing hand
// over clips that ask for it.

#include <functional>
#include <memory>
#include <string>

#include "frontend/Letterbox.h"
#include "runtime/Painter.h"
#include "runtime/Stage.h"

union SDL_Event;

namespace frontend {

struct WindowHooks {
    std::function<void()> beforeFrame;    // poll the services (timers, sound, network) before each frame
    std::function<void()> onClose;        // the window is closing: raise the app's exit event
    std::function<void()> onActivate;     // the window gained the focus
    std::function<void()> onDeactivate;   // the window lost the focus
    std::function<bool()> exitRequested;  // the app asked to end
};

class Window {
  public:
    Window(rt::Stage& stage, WindowHooks hooks);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window; on failure returns false and says why in *error.
    bool open(const std::string& title, std::string* error = nullptr);
    // Runs frames until the window is closed or the app asks to end, or for
    // maxFrames frames when maxFrames > 0. Returns the number of frames run.
    long run(long maxFrames = 0);
    bool closed() const { return closed_; }

    void toggleFullscreen();
    bool fullscreen() const;
    // Where the stage image lies in the window, in window coordinates.
    ViewRect view() const;
    const rt::Painter& painter() const { return painter_; }
    // Frames that changed the picture and were shown; the others cost no painting.
    long presentedFrames() const { return presented_; }
    // Whether the pointer shows the pointing hand.
    bool handCursorShown() const;

  private:
    struct Impl;
    void handleEvents(double waitMs);
    void handleEvent(const SDL_Event& e);
    void handleWindowEvent(const SDL_Event& e);
    void handleKey(const SDL_Event& e);
    void handleMouse(const SDL_Event& e);
    void handleFinger(const SDL_Event& e);
    void close();
    void frame();
    void present();
    void updateCursor();
    rt::Stage& stage_;
    WindowHooks hooks_;
    rt::Painter painter_;
    std::unique_ptr<Impl> impl_;
    bool closed_ = false;
    long presented_ = 0;
};

}  // namespace frontend
