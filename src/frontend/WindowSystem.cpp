#include "frontend/WindowSystem.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>
#endif

namespace frontend {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// A property of 32-bit items (window ids, atoms) of a window; empty when it
// is missing or the window is gone.
std::vector<unsigned long> Property(Display* display, ::Window window, const char* name, Atom type) {
    std::vector<unsigned long> items;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, type,
                           &actualType, &format, &count, &after, &data) == Success &&
        actualType == type && format == 32 && data) {
        auto* values = reinterpret_cast<unsigned long*>(data);  // Xlib hands 32-bit items as longs
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

bool FullScreenByWindowManager(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const ::Window root = DefaultRootWindow(display);
    // A running manager names a window of its own on the root, and that
    // window names itself; a name left by a manager that ended names a window
    // that is gone, which must not end the program with X's error.
    XSync(display, False);
    XErrorHandler previous = XSetErrorHandler(IgnoreError);
    std::vector<unsigned long> check = Property(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    bool running =
        check.size() == 1 && Property(display, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) == check;
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!running) return false;
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    for (unsigned long atom : Property(display, root, "_NET_SUPPORTED", XA_ATOM))
        if (atom == fullscreen) return true;
    return false;
}

#else

bool FullScreenByWindowManager(SDL_Window*) {
    return true;
}

#endif

}  // namespace frontend
