// The game window of this build (Release) under Xvfb, when Xvfb is
// installed (else every figure here says plainly that it was not measured):
// - launch to the title presented: from the start of the process to the
//   moment the screen shows the settled title, the picture the headless
//   game paints once its title stands still; beside a minimal SDL + Cairo
//   window's first frame (programs/MinimalSdlCairoWindow.cpp), the two
//   launched in turn five times, medians. The frames the title spends at
//   the game's pace before it stands (each 40 ms however fast the machine)
//   are counted apart: the target, twice the baseline, is for the rest;
// - the window's resident memory over the whole game: scripts/window-playthrough
//   plays the route's three parts in the window (real clicks, real time,
//   about four minutes), and the window's VmRSS is read every 200 ms;
//   beside the minimal window's. Target: 150 MiB at every point.

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Figures.h"
#include "Programs.h"
#include "RealGame.h"
#include "Route.h"

// Last: Xlib's macros (None, Status, ...) would clash with the game's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kW = 800, kH = 500;

// An Xvfb of the stage's size on a display of its own, for this process.
struct Xvfb {
    pid_t pid = -1;
    std::string display;
    Display* x = nullptr;

    Xvfb() {
        if (!programs::OnPath("Xvfb")) return;
        for (int n = 150 + getpid() % 400; n < 1000 && !x; n += 7) {
            if (access(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), F_OK) == 0) continue;
            display = ":" + std::to_string(n);
            pid = programs::Start(
                {"/usr/bin/env", "Xvfb", display, "-screen", "0", "800x500x24", "-nolisten", "tcp", "-br"},
                {}, "/dev/null");
            for (int k = 0; k < 100 && !x; ++k) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                x = XOpenDisplay(display.c_str());
            }
            if (!x) stop();
        }
    }
    ~Xvfb() { stop(); }
    void stop() {
        if (x) XCloseDisplay(x);
        x = nullptr;
        if (pid > 0) {
            kill(pid, SIGTERM);
            programs::Wait(pid, 0);
        }
        pid = -1;
    }
    std::string env() const { return "DISPLAY=" + display; }

    // The screen's pixels, 0xRRGGBB.
    std::vector<uint32_t> grab() const {
        std::vector<uint32_t> pixels;
        XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, kW, kH, AllPlanes, ZPixmap);
        if (!image) return pixels;
        pixels.resize(size_t(kW) * kH);
        for (int y = 0; y < kH; ++y)
            for (int px = 0; px < kW; ++px) pixels[size_t(y) * kW + px] = XGetPixel(image, px, y) & 0xFFFFFF;
        XDestroyImage(image);
        return pixels;
    }
};

Xvfb& Screen() {
    static Xvfb screen;
    return screen;
}

// The settled title as the headless game paints it, and the frames it took.
struct Title {
    std::vector<uint32_t> pixels;
    int frames = 0;
};

Title SettledTitle() {
    Title t;
    RealGame game;
    rt::Painter painter;
    int still = 0;
    for (int frame = 1; frame <= 500 && still < 5; ++frame) {
        game.frame();
        rt::ClipPtr title = game.stage.root() ? game.stage.root()->childByName("mcPresentation") : nullptr;
        const bool shown = title && title->visible() && title->currentFrameLabel() == "Intro";
        const bool changed = !game.stage.damage().take(kW, kH).empty();
        if (!shown || changed) {
            still = 0;
            t.frames = frame;
        } else {
            ++still;
        }
    }
    painter.render(*game.stage.root());
    t.pixels.resize(size_t(kW) * kH);
    for (int y = 0; y < kH; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(painter.data() + size_t(y) * painter.stride());
        for (int x = 0; x < kW; ++x) t.pixels[size_t(y) * kW + x] = row[x] & 0xFFFFFF;
    }
    return t;
}

// Pixels that differ.
size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return size_t(kW) * kH;
    size_t n = 0;
    for (size_t k = 0; k < a.size(); ++k) n += a[k] != b[k];
    return n;
}

// Launches argv on the screen and waits (at most 30 s) until `shows`
// holds of the screen's pixels; milliseconds from the launch, -1 when it
// never did. The program is ended then.
template <class Shows>
double LaunchUntil(const std::vector<std::string>& argv, Shows&& shows, const std::string& out) {
    Xvfb& screen = Screen();
    std::vector<std::string> env = programs::GameEnv();
    env.push_back(screen.env());
    const double t0 = figures::WallMs();
    const pid_t pid = programs::Start(argv, env, out);
    double at = -1;
    while (figures::WallMs() - t0 < 30000) {
        const std::vector<uint32_t> pixels = screen.grab();
        if (shows(pixels)) {
            at = figures::WallMs() - t0;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(pid, SIGKILL);
    programs::Wait(pid, t0);
    // The next launch starts on a black screen again.
    XSetWindowBackground(screen.x, DefaultRootWindow(screen.x), 0);
    XClearWindow(screen.x, DefaultRootWindow(screen.x));
    XSync(screen.x, False);
    return at;
}

void NotMeasured(benchmark::State& state, const std::string& figure, const std::string& why,
                 const std::string& target) {
    figures::Table::Get().row(figure, "not measured: " + why + " | - | - | " + target + " | -");
    state.SkipWithError(why.c_str());
}

void BM_WindowLaunchToTitle(benchmark::State& state) {
    const char* figure = "window: launch to the title presented (median of 5)";
    if (!Screen().x) return NotMeasured(state, figure, "no Xvfb here", "<= 2 (paced frames apart)");
    const Title title = SettledTitle();
    const std::string dir = FreshDataDir("thimbral_window");
    std::vector<double> game, base;
    for (auto _ : state) {
        for (int k = 0; k < 5; ++k) {
            const std::string data = dir + "/data" + std::to_string(k);
            game.push_back(LaunchUntil(
                {programs::kThimbral, "--data-dir", data, "--seed", "57"},
                [&](const std::vector<uint32_t>& p) { return Differing(p, title.pixels) < 400; },
                dir + "/window.out"));
            base.push_back(LaunchUntil(
                {programs::kMinimalWindow, "10"},
                [](const std::vector<uint32_t>& p) {
                    return p.size() && p[size_t(250) * kW + 400] == 0x6b5a4a;
                },
                dir + "/minimal.out"));
        }
        state.SetIterationTime(figures::Median(game) / 1e3);
    }
    if (*std::min_element(game.begin(), game.end()) < 0)
        return state.SkipWithError(
            ("the window never showed the title: " + programs::ReadFile(dir + "/window.out")).c_str());
    if (*std::min_element(base.begin(), base.end()) < 0)
        return state.SkipWithError("the minimal window never showed its picture");
    const double launch = figures::Median(game), paced = title.frames * 40.0;
    state.counters["launch_ms"] = launch;
    state.counters["paced_frames"] = title.frames;
    figures::Ratio(state, figure, launch - paced, "ms", "minimal SDL + Cairo window's first frame",
                   figures::Median(base), 2,
                   "launch " + figures::Short(launch) + " ms less the title's " +
                       std::to_string(title.frames) + " paced frames, " + figures::Short(paced) +
                       " ms; whole ratio " + figures::Fixed(launch / figures::Median(base), 2));
}
BENCHMARK(BM_WindowLaunchToTitle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// VmRSS of a process in MiB; 0 when it is gone.
double RssMib(pid_t pid) {
    const std::string status = programs::ReadFile("/proc/" + std::to_string(pid) + "/status");
    const size_t at = status.find("VmRSS:");
    return at == std::string::npos ? 0 : std::atof(status.c_str() + at + 6) / 1024.0;
}

// The window process of this build that `parent` started; -1 when none runs.
pid_t WindowChild(pid_t parent) {
    char self[4096];
    const std::string binary = realpath(programs::kThimbral.c_str(), self) ? self : programs::kThimbral;
    DIR* proc = opendir("/proc");
    pid_t found = -1;
    while (dirent* e = proc ? readdir(proc) : nullptr) {
        const pid_t pid = std::atoi(e->d_name);
        if (pid <= 0) continue;
        const std::string stat = programs::ReadFile("/proc/" + std::to_string(pid) + "/stat");
        const size_t close = stat.rfind(')');
        if (close == std::string::npos || std::atoi(stat.c_str() + close + 4) != parent) continue;
        char exe[4096];
        const ssize_t n = readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), exe, sizeof exe - 1);
        if (n <= 0 || std::string(exe, size_t(n)) != binary) continue;
        if (programs::ReadFile("/proc/" + std::to_string(pid) + "/cmdline").find("--headless") !=
            std::string::npos)
            continue;
        found = pid;
    }
    if (proc) closedir(proc);
    return found;
}

void BM_WindowMemoryWholeGame(benchmark::State& state) {
    const char* figure = "window resident memory over the whole game (peak)";
    if (!Screen().x) return NotMeasured(state, figure, "no Xvfb here", "<= 150 MiB");
    // Kept: the replay's pictures show where a window went astray.
    const std::string dir = FreshDataDir("thimbral_window_game", true);
    const std::vector<std::string> parts = route::WriteParts(dir);
    double start = 0, peak = 0, end = 0, baseline = 0;
    std::vector<std::string> peaks;
    int exitCode = -1;
    for (auto _ : state) {
        // The baseline: the minimal window two seconds after its launch.
        std::vector<std::string> env = {Screen().env()};
        const double b0 = figures::WallMs();
        const pid_t minimal = programs::Start({programs::kMinimalWindow, "4"}, env, dir + "/minimal.out");
        std::this_thread::sleep_for(std::chrono::seconds(2));
        baseline = RssMib(minimal);
        programs::Wait(minimal, b0);

        std::vector<std::string> argv = {THIMBRAL_SOURCE_DIR "/scripts/window-playthrough",
                                         "--seed",
                                         std::to_string(route::Seed().seed),
                                         "--out",
                                         dir + "/play",
                                         "--headless-bin",
                                         programs::kThimbral,
                                         "--window-bin",
                                         programs::kThimbral};
        argv.insert(argv.end(), parts.begin(), parts.end());
        const double t0 = figures::WallMs();
        const pid_t driver = programs::Start(argv, programs::GameEnv(), dir + "/window-playthrough.out");
        pid_t window = -1;
        double partStart = 0, partPeak = 0;
        for (;;) {
            int status = 0;
            if (waitpid(driver, &status, WNOHANG) == driver) {
                exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            const pid_t now = WindowChild(driver);
            if (now != window) {
                if (window > 0) peaks.push_back(figures::Short(partPeak));
                window = now, partStart = figures::WallMs(), partPeak = 0;
            }
            const double rss = window > 0 ? RssMib(window) : 0;
            if (rss > 0) {
                // The start: once the window has run two seconds.
                if (start == 0 && figures::WallMs() - partStart > 2000) start = rss;
                peak = std::max(peak, rss), partPeak = std::max(partPeak, rss), end = rss;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        if (window > 0) peaks.push_back(figures::Short(partPeak));
        state.SetIterationTime((figures::WallMs() - t0) / 1e3);
    }
    // A window that fell behind a tap plays on astray: its memory is then
    // that of a part of the game, and the row says so.
    const std::string replay = exitCode == 0
                                   ? "the window showed every picture the headless run showed"
                                   : "the replay went astray, see " + dir + "/window-playthrough.out";
    state.counters["replay_exit"] = exitCode;
    if (peak == 0)
        return state.SkipWithError(
            ("the window did not run: " + programs::ReadFile(dir + "/window-playthrough.out")).c_str());
    state.counters["start_MiB"] = start;
    state.counters["end_MiB"] = end;
    std::string perPart;
    for (const std::string& p : peaks) perPart += (perPart.empty() ? "" : ", ") + p;
    figures::AgainstBaseline(state, figure, peak, "MiB", "minimal SDL + Cairo window", baseline, 150,
                             figures::Short(start) + " at start, " + figures::Short(end) +
                                 " at the end; peaks by run " + perPart + "; " + replay);
}
BENCHMARK(BM_WindowMemoryWholeGame)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace
