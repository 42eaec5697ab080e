// The real window on an X server of its own (Xvfb), with and without a window
// manager: what the window shows and where is read back from the X server,
// not from SDL.

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "frontend/Window.h"
#include "runtime/Library.h"
#include "runtime/RendererChoice.h"

// Last: Xlib's macros (None, Bool, Status) would clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace frontend {
namespace {

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr const char* kTitle = "thimbral x test";

bool Installed(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts a program that ends with this process; its output is dropped.
pid_t Start(const std::vector<std::string>& argv) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 1), dup2(null, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

bool WaitUntil(const std::function<bool()>& done, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Sets an environment variable while it lives, then puts the old value back.
struct EnvSetting {
    std::string name;
    std::optional<std::string> old;
    EnvSetting(std::string n, const std::string& value) : name(std::move(n)) {
        if (const char* v = getenv(name.c_str())) old = v;
        setenv(name.c_str(), value.c_str(), 1);
    }
    ~EnvSetting() {
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

struct Geometry {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Geometry&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Geometry& g) {
    return o << g.w << "x" << g.h << "+" << g.x << "+" << g.y;
}
std::ostream& operator<<(std::ostream& o, const std::optional<Geometry>& g) {
    return g ? o << *g : o << "not shown";
}
Geometry Of(const ViewRect& v) {
    return {v.x, v.y, v.w, v.h};
}

// Xvfb on a display it picks itself, optionally with openbox managing it, or
// with the marks that a killed openbox leaves on the screen.
struct XServer {
    pid_t server = -1, manager = -1;
    Display* x = nullptr;
    std::string display;

    ~XServer() {
        if (x) XCloseDisplay(x);
        Stop(manager);
        Stop(server);
    }

    std::string start(bool withManager, bool killManager) {
        int fds[2];
        if (pipe(fds) != 0) return "no pipe";
        server =
            Start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                   std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24", "-nolisten", "tcp"});
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return "Xvfb did not start";
        display = ":" + number;
        x = XOpenDisplay(display.c_str());
        if (!x) return "cannot open " + display;
        if (!withManager) return "";
        manager = Start({"env", "DISPLAY=" + display, "openbox", "--sm-disable"});
        if (!WaitUntil([&] { return managed(); })) return "openbox did not take the screen";
        if (!servesMaps()) return "openbox does not answer";
        if (killManager) {
            kill(manager, SIGKILL);
            waitpid(manager, nullptr, 0);
            manager = -1;
            if (!managed()) return "the killed openbox left no marks";
        }
        return "";
    }

    bool managed() {
        Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False), type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data);
        if (data) XFree(data);
        return count == 1;
    }

    // A window of the test's own is shown once the manager has got past its
    // start: a map asked for while it starts may be lost, so it is asked again.
    bool servesMaps() {
        for (int attempt = 0; attempt < 20; ++attempt) {
            ::Window probe = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 10, 10, 0, 0, 0);
            XMapWindow(x, probe);
            bool shown = WaitUntil(
                [&] {
                    XWindowAttributes a;
                    return XGetWindowAttributes(x, probe, &a) && a.map_state == IsViewable;
                },
                0.5);
            XDestroyWindow(x, probe);
            XSync(x, False);
            if (shown) return true;
        }
        return false;
    }

    // The game's window, found by its title wherever a manager put it.
    ::Window find(::Window under) {
        char* name = nullptr;
        if (XFetchName(x, under, &name) && name) {
            bool ours = std::string(name) == kTitle;
            XFree(name);
            if (ours) return under;
        }
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        ::Window found = 0;
        if (XQueryTree(x, under, &root, &parent, &children, &count))
            for (unsigned i = 0; i < count && !found; ++i) found = find(children[i]);
        if (children) XFree(children);
        return found;
    }

    // Where the window lies on the screen and how large it is, as X has it.
    std::optional<Geometry> geometry() {
        ::Window w = find(DefaultRootWindow(x));
        XWindowAttributes a;
        if (!w || !XGetWindowAttributes(x, w, &a) || a.map_state != IsViewable) return std::nullopt;
        int ax = 0, ay = 0;
        ::Window child = 0;
        XTranslateCoordinates(x, w, DefaultRootWindow(x), 0, 0, &ax, &ay, &child);
        return Geometry{ax, ay, a.width, a.height};
    }

    void movePointer(int px, int py) {
        XWarpPointer(x, None, DefaultRootWindow(x), 0, 0, 0, 0, px, py);
        XFlush(x);
    }

    // The screen's pixel as 0xRRGGBB.
    unsigned long pixel(int px, int py) {
        XImage* image = XGetImage(x, DefaultRootWindow(x), px, py, 1, 1, AllPlanes, ZPixmap);
        if (!image) return ~0ul;
        unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return p;
    }
};

// F11 makes the window cover the screen, the stage drawn where the pointer
// is mapped from, and F11 again brings back the window as it was: with a
// window manager that does the full screen, without one, and after one was
// killed, which leaves its marks.
TEST(WindowSystemTest, FullScreenCoversTheScreenAndComesBackWithAndWithoutAWindowManager) {
    if (!Installed("Xvfb")) GTEST_SKIP() << "no Xvfb";
    const bool haveManager = Installed("openbox");
    struct Case {
        const char* what;
        bool manager, killed;
    } cases[] = {
        {"without a window manager", false, false},
        {"with a window manager", true, false},
        {"after the window manager was killed", true, true},
    };
    for (const Case& c : cases) {
        if (c.manager && !haveManager)
            GTEST_SKIP() << "no openbox: only the screen without a manager was tried";
        SCOPED_TRACE(c.what);
        XServer xs;
        std::string why = xs.start(c.manager, c.killed);
        ASSERT_EQ(why, "");
        EnvSetting display("DISPLAY", xs.display), driver("SDL_VIDEODRIVER", "x11");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");

        // The stage's left half is red, its right half white.
        rt::Library lib;
        rt::Stage stage;
        auto def = std::make_shared<rt::SymbolDef>();
        rt::ShapeDef half;
        half.w = 400, half.h = 500;
        half.fill = rt::Color{255, 0, 0, 1};
        def->shapes = {half};
        stage.setRoot(lib.instantiate(def));
        rt::Point pointer{-1, -1};
        stage.addPointerListener(rt::PointerEventType::Move, [&](rt::PointerEvent& e) {
            pointer = {e.stageX, e.stageY};
        });
        Window window(stage, {});
        ASSERT_TRUE(window.open(kTitle, &why)) << why;
        // Both X and the window's own view have taken the new size.
        auto settled = [&](const Geometry& want, const Geometry& view) {
            return WaitUntil([&] {
                window.run(1);
                return xs.geometry() == want && Of(window.view()) == view;
            });
        };
        auto pressF11 = [&] {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_F11;
            e.key.state = SDL_PRESSED;
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        };
        // Where the view puts a stage point on the screen, the stage is drawn
        // (red at the left, white at the right) and the pointer reaches it.
        auto drawnAndPointed = [&](const Geometry& g, int sx, int sy) {
            ViewRect v = window.view();
            const int px = g.x + v.x + sx * v.w / 800, py = g.y + v.y + sy * v.h / 500;
            const unsigned long colour = sx < 400 ? 0xFF0000 : 0xFFFFFF;
            xs.movePointer(px, py);
            return WaitUntil([&] {
                window.run(1);
                return xs.pixel(px, py) == colour && std::abs(pointer.x - sx) < 2 &&
                       std::abs(pointer.y - sy) < 2;
            });
        };

        ASSERT_TRUE(WaitUntil([&] {
            window.run(1);
            return xs.geometry().has_value();
        })) << "the window never showed";
        const Geometry windowed = *xs.geometry();
        EXPECT_EQ(windowed.w, 800);
        EXPECT_EQ(windowed.h, 500);

        pressF11();
        const Geometry screen{0, 0, kScreenW, kScreenH};
        EXPECT_TRUE(settled(screen, {0, 64, 1024, 640}))
            << "the window is " << xs.geometry() << ", its view " << Of(window.view());
        EXPECT_TRUE(window.fullscreen());
        for (int sx : {20, 780})
            EXPECT_TRUE(drawnAndPointed(screen, sx, 480))
                << "the stage's foot at " << sx << " is at the screen's foot; the pointer maps to "
                << pointer.x << "," << pointer.y;
        EXPECT_EQ(xs.pixel(512, 30), 0x000000u) << "a bar above the stage";

        pressF11();
        EXPECT_TRUE(settled(windowed, {0, 0, 800, 500})) << "the window is " << xs.geometry() << ", was "
                                                         << windowed << ", its view " << Of(window.view());
        EXPECT_FALSE(window.fullscreen());
        for (int sx : {20, 780})
            EXPECT_TRUE(drawnAndPointed(windowed, sx, 480))
                << "the stage fills the window again at " << sx << "; the pointer maps to " << pointer.x
                << "," << pointer.y;
    }
}

// The window draws with the GPU only where a render node shows there is one.
TEST(WindowSystemTest, AGpuIsARenderNode) {
    const std::filesystem::path base = std::filesystem::path(::testing::TempDir()) / "dri_folders";
    std::filesystem::remove_all(base);
    struct Row {
        const char* why;
        bool folder;  // the folder is there
        std::vector<std::string> devices;
        bool gpu;
    } rows[] = {
        {"a GPU's card and render node", true, {"card0", "renderD128"}, true},
        {"a second GPU's node alone", true, {"renderD129"}, true},
        {"a display card without a render node", true, {"card0"}, false},
        {"an empty folder", true, {}, false},
        {"no folder", false, {}, false},
    };
    int k = 0;
    for (const Row& row : rows) {
        const std::filesystem::path dri = base / std::to_string(k++);
        if (row.folder) std::filesystem::create_directories(dri);
        for (const std::string& d : row.devices) std::ofstream(dri / d).put('\0');
        EXPECT_EQ(rt::HasRenderNode(dri.string()), row.gpu) << row.why;
    }
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace frontend
