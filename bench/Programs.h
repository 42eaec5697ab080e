#pragma once
// Runs a program of its own (the thimbral binary of this build, a baseline
// program beside the benchmarks) and reports what the system counted of it:
// processor time, wall time and resident peak. Output goes to files.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Figures.h"
#include "support/ProgramRun.h"

namespace programs {

inline const std::string kThimbral = THIMBRAL_BINARY;
inline const std::string kMinimalCairoPango = THIMBRAL_BENCH_PROGRAMS "/minimal_cairo_pango";
inline const std::string kMinimalWindow = THIMBRAL_BENCH_PROGRAMS "/minimal_sdl_cairo_window";

struct Usage {
    int exitCode = -1;
    double cpuMs = 0;  // user + system
    double wallMs = 0;
    double maxRssMb = 0;
};

inline double Ms(const timeval& t) {
    return t.tv_sec * 1e3 + t.tv_usec / 1e3;
}

// Starts argv with the extra environment entries, output to outPath; the
// child's id, or -1.
inline pid_t Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::string& outPath) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
        close(out);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

// Waits for the child and reads its counts.
inline Usage Wait(pid_t pid, double startedMs) {
    Usage u;
    if (pid < 0) return u;
    int status = 0;
    rusage r{};
    if (wait4(pid, &status, 0, &r) != pid) return u;
    u.wallMs = figures::WallMs() - startedMs;
    u.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    u.cpuMs = Ms(r.ru_utime) + Ms(r.ru_stime);
    u.maxRssMb = double(r.ru_maxrss) / 1024.0;
    return u;
}

inline Usage Run(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                 const std::string& outPath = "/dev/null") {
    const double t0 = figures::WallMs();
    return Wait(Start(argv, env, outPath), t0);
}

// The headless program on a script, in English, with the route's seed.
inline std::vector<std::string> Headless(const std::string& script, const std::string& dataDir,
                                         uint64_t seed = 57) {
    return {kThimbral,    "--headless", "--script", script,
            "--data-dir", dataDir,      "--seed",   std::to_string(seed)};
}

inline const std::vector<std::string>& GameEnv() {
    static const std::vector<std::string> env = {"LANGUAGE=en"};
    return env;
}

inline std::string ReadFile(const std::string& path) {
    return ReadWholeFile(path);
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

inline bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace programs
