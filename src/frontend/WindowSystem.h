#pragma once
// What the desktop's window system does for a window, where SDL's own
// answer cannot be taken as it is.

struct SDL_Window;

namespace frontend {

// Whether SDL's full screen makes the window cover the screen. On X only a
// running window manager that takes the full-screen state does that; without
// one SDL takes the screen's size for the window's while the window itself
// stays as it was. Other window systems are taken at SDL's word.
bool FullScreenByWindowManager(SDL_Window* window);

}  // namespace frontend
