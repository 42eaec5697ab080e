// Whole-program figures of the real thimbral binary of this build (Release),
// each run as a process of its own with the system's counts of it:
// - the headless start to `quit` after one frame, processor time, beside a
//   minimal Cairo + Pango program (programs/MinimalCairoPango.cpp), the two
//   run in turn ten times, medians; target 1.5 times the baseline;
// - the whole game headless, the route's three parts as three runs on one
//   data folder: the resident peak of the largest (target 40 MB), and under
//   heaptrack, when it is installed, the heap peak (target 16 MB).

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Figures.h"
#include "Programs.h"
#include "RealGame.h"
#include "Route.h"

namespace {

void BM_HeadlessStartToQuit(benchmark::State& state) {
    const std::string dir = FreshDataDir("thimbral_start");
    const std::string script = dir + "/one_frame.txt";
    programs::WriteFile(script, "wait 1\nquit\n");
    std::vector<double> game, base, gameWall, rss;
    std::string failure;
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k) {
            // A first start on a fresh data folder each time, as a new player's.
            const std::string data = dir + "/data" + std::to_string(k);
            const programs::Usage g =
                programs::Run(programs::Headless(script, data), programs::GameEnv(), dir + "/out.txt");
            const programs::Usage b = programs::Run({programs::kMinimalCairoPango});
            if (g.exitCode != 0) failure = "thimbral: " + programs::ReadFile(dir + "/out.txt");
            if (b.exitCode != 0) failure = "the minimal Cairo + Pango program failed";
            game.push_back(g.cpuMs), gameWall.push_back(g.wallMs), rss.push_back(g.maxRssMb);
            base.push_back(b.cpuMs);
        }
        state.SetIterationTime(figures::Median(game) / 1e3);
    }
    if (!failure.empty()) return state.SkipWithError(failure.c_str());
    state.counters["wall_ms"] = figures::Median(gameWall);
    state.counters["rss_MB"] = figures::Median(rss);
    figures::Ratio(state, "headless start to quit after one frame, CPU (median of 10)", figures::Median(game),
                   "ms", "minimal Cairo + Pango program", figures::Median(base), 1.5,
                   "wall " + figures::Short(figures::Median(gameWall)) + " ms");
}
BENCHMARK(BM_HeadlessStartToQuit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// heaptrack_print's "peak heap memory consumption: 29.63M" in megabytes; -1
// when it is not there.
double PeakHeapMb(const std::string& report) {
    const std::string key = "peak heap memory consumption: ";
    const size_t at = report.find(key);
    if (at == std::string::npos) return -1;
    double value = 0;
    char unit = 0;
    if (std::sscanf(report.c_str() + at + key.size(), "%lf%c", &value, &unit) < 1) return -1;
    return unit == 'G' ? value * 1000 : unit == 'K' ? value / 1000 : unit == 'B' ? value / 1e6 : value;
}

void BM_WholeGameHeadless(benchmark::State& state) {
    const std::string dir = FreshDataDir("thimbral_whole");
    const std::vector<std::string> parts = route::WriteParts(dir);
    const bool heaptrack = programs::OnPath("heaptrack") && programs::OnPath("heaptrack_print");
    double rssPeak = 0, cpu = 0, heapPeak = -1;
    std::string failure, rssNote = "parts", heapNote = "parts";
    for (auto _ : state) {
        for (size_t k = 0; k < parts.size(); ++k) {
            const programs::Usage u = programs::Run(programs::Headless(parts[k], dir + "/data"),
                                                    programs::GameEnv(), parts[k] + ".out");
            if (u.exitCode != 0) failure = parts[k] + ": " + programs::ReadFile(parts[k] + ".out");
            rssPeak = std::max(rssPeak, u.maxRssMb);
            rssNote.append(1, ' ').append(figures::Short(u.maxRssMb));
            cpu += u.cpuMs;
        }
        state.SetIterationTime(cpu / 1e3);
        if (!heaptrack || !failure.empty()) continue;
        // The same three runs again under heaptrack, on a data folder of their own.
        for (size_t k = 0; k < parts.size(); ++k) {
            const std::string trace = parts[k] + ".heaptrack";
            std::vector<std::string> argv = {"/usr/bin/env", "heaptrack", "-o", trace};
            for (const std::string& a : programs::Headless(parts[k], dir + "/heapdata")) argv.push_back(a);
            const programs::Usage u = programs::Run(argv, programs::GameEnv(), parts[k] + ".heaptrack.out");
            if (u.exitCode != 0)
                failure = "heaptrack " + parts[k] + ": " + programs::ReadFile(parts[k] + ".heaptrack.out");
            programs::Run(
                {"/bin/sh", "-c", "heaptrack_print -f '" + trace + ".zst' 2>/dev/null | grep -i 'peak'"}, {},
                trace + ".txt");
            const double peak = PeakHeapMb(programs::ReadFile(trace + ".txt"));
            heapPeak = std::max(heapPeak, peak);
            heapNote.append(1, ' ').append(figures::Short(peak));
        }
    }
    if (!failure.empty()) return state.SkipWithError(failure.c_str());
    state.counters["cpu_s"] = cpu / 1e3;
    figures::Absolute(state, "headless resident peak, whole game (largest of the 3 runs)", rssPeak, "MB", 40,
                      "rss of the " + rssNote);
    if (heapPeak < 0) {
        figures::Table::Get().row("heap peak, whole game",
                                  "not measured: heaptrack is not installed | - | - | <= 16 MB | -");
        return;
    }
    figures::Absolute(state, "heap peak, whole game (heaptrack, largest of the 3 runs)", heapPeak, "MB", 16,
                      "heap peak of the " + heapNote);
}
BENCHMARK(BM_WholeGameHeadless)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace
