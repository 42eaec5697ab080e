#pragma once
// What every benchmark here reports: a figure beside the baseline measured in
// the same run (interleaved with it, on a machine that others load), their
// ratio and the target, as counters, and one line of the closing table that
// the program prints when it ends:
//
//   TABLE| still frame ... | 0.104 ms | opaque fill 0.034 ms | 3.1 | <= 0.5 | not met
//
// `make bench` gathers those lines of every program into one table.

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace figures {

// Milliseconds of processor time this thread has used.
inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline double WallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline std::string Fixed(double v, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

// Three significant digits at most, as a person reads a figure.
inline std::string Short(double v) {
    const double a = std::fabs(v);
    return Fixed(v, a >= 100 ? 0 : a >= 10 ? 1 : a >= 1 ? 2 : 3);
}

// The closing table of this program, one row per figure, printed at exit.
class Table {
  public:
    static Table& Get() {
        static Table table;
        return table;
    }
    // A later run of the same benchmark replaces its row.
    void row(const std::string& figure, const std::string& cells) {
        if (!rows_.count(figure)) order_.push_back(figure);
        rows_[figure] = cells;
    }
    ~Table() {
        for (const std::string& f : order_) std::printf("TABLE| %s | %s\n", f.c_str(), rows_[f].c_str());
        std::fflush(stdout);
    }

  private:
    std::vector<std::string> order_;
    std::map<std::string, std::string> rows_;
};

// A figure against a baseline of the same unit, with a target for the ratio:
// counters now, baseline, ratio, target, and the table's row.
inline void Ratio(benchmark::State& state, const std::string& figure, double now, const std::string& unit,
                  const std::string& baselineName, double baseline, double target,
                  const std::string& note = "") {
    const double ratio = baseline > 0 ? now / baseline : 0;
    state.counters["now_" + unit] = now;
    state.counters["base_" + unit] = baseline;
    state.counters["ratio"] = ratio;
    state.counters["target"] = target;
    Table::Get().row(figure, Short(now) + " " + unit + (note.empty() ? "" : " (" + note + ")") + " | " +
                                 baselineName + " " + Short(baseline) + " " + unit + " | " + Fixed(ratio, 2) +
                                 " | <= " + Short(target) + " | " + (ratio <= target ? "met" : "not met"));
}

// A figure with a target of its own unit and no baseline.
inline void Absolute(benchmark::State& state, const std::string& figure, double now, const std::string& unit,
                     double target, const std::string& note = "", const std::string& baseline = "-") {
    state.counters["now_" + unit] = now;
    state.counters["target_" + unit] = target;
    Table::Get().row(figure, Short(now) + " " + unit + (note.empty() ? "" : " (" + note + ")") + " | " +
                                 baseline + " | - | <= " + Short(target) + " " + unit + " | " +
                                 (now <= target ? "met" : "not met"));
}

// A figure beside a baseline, with a target of the figure's own unit.
inline void AgainstBaseline(benchmark::State& state, const std::string& figure, double now,
                            const std::string& unit, const std::string& baselineName, double baseline,
                            double target, const std::string& note = "") {
    const double ratio = baseline > 0 ? now / baseline : 0;
    state.counters["now_" + unit] = now;
    state.counters["base_" + unit] = baseline;
    state.counters["ratio"] = ratio;
    state.counters["target_" + unit] = target;
    Table::Get().row(figure, Short(now) + " " + unit + (note.empty() ? "" : " (" + note + ")") + " | " +
                                 baselineName + " " + Short(baseline) + " " + unit + " | " + Fixed(ratio, 2) +
                                 " | <= " + Short(target) + " " + unit + " | " +
                                 (now <= target ? "met" : "not met"));
}

// The value below which the fraction p of the samples lie.
inline double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const size_t k = std::min(samples.size() - 1, size_t(p * double(samples.size())));
    return samples[k];
}

inline double Median(std::vector<double> samples) {
    return Percentile(std::move(samples), 0.5);
}

inline double Mean(const std::vector<double>& samples) {
    double sum = 0;
    for (double s : samples) sum += s;
    return samples.empty() ? 0 : sum / double(samples.size());
}

// The baselines of the painting figures: the 800 x 500 stage filled with
// Cairo, in an image of the stage's format, opaque or at 50 % alpha.
class StageFill {
  public:
    StageFill()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 500)), cr_(cairo_create(surface_)) {}
    ~StageFill() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    StageFill(const StageFill&) = delete;
    StageFill& operator=(const StageFill&) = delete;

    void opaque() { fill(1.0); }
    void halfAlpha() { fill(0.5); }

  private:
    void fill(double alpha) {
        cairo_set_source_rgba(cr_, 0.42, 0.35, 0.29, alpha);
        cairo_rectangle(cr_, 0, 0, 800, 500);
        cairo_fill(cr_);
        cairo_surface_flush(surface_);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface_));
    }
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Times `work` and `baseline` in turn in every iteration, on this thread's
// processor clock; the benchmark's own time is the work's. Returns the mean
// milliseconds of each.
struct Interleaved {
    double work = 0, baseline = 0;
};
template <class Work, class Baseline>
Interleaved Interleave(benchmark::State& state, Work&& work, Baseline&& baseline) {
    double workMs = 0, baseMs = 0;
    long n = 0;
    for (auto _ : state) {
        const double t0 = ThreadCpuMs();
        work();
        const double t1 = ThreadCpuMs();
        baseline();
        const double t2 = ThreadCpuMs();
        workMs += t1 - t0;
        baseMs += t2 - t1;
        ++n;
        state.SetIterationTime((t1 - t0) / 1e3);
    }
    return n ? Interleaved{workMs / double(n), baseMs / double(n)} : Interleaved{};
}

}  // namespace figures
