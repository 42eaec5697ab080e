#pragma once
// Runs the thimbral program headless on a script, each run in a fresh folder
// of its own (its data in <folder>/data), and keeps what it printed.

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

struct ProgramRun {
    int exitCode = -1;
    std::string dir, out, err;
};

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Plays a script text with the extra arguments. Its pictures go to its own
// folder unless the arguments name another.
inline ProgramRun RunProgram(const std::string& script, std::string args) {
    ProgramRun r;
    std::string tmpl = ::testing::TempDir() + "/programXXXXXX";
    if (!mkdtemp(tmpl.data())) return r;
    r.dir = tmpl;
    std::ofstream(r.dir + "/script.txt") << script;
    if (args.find("--screenshot-dir") == std::string::npos) args += " --screenshot-dir '" + r.dir + "'";
    const std::string cmd = "LSAN_OPTIONS=print_suppressions=0 '" THIMBRAL_BINARY "' --headless --script '" +
                            r.dir + "/script.txt' --data-dir '" + r.dir + "/data' " + args + " >'" + r.dir +
                            "/out' 2>'" + r.dir + "/err'";
    const int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadWholeFile(r.dir + "/out");
    r.err = ReadWholeFile(r.dir + "/err");
    return r;
}

// The "NAME=VALUE" lines that the script's print commands wrote, in order.
inline std::string Printed(const std::string& out) {
    std::istringstream in(out);
    std::string line, printed;
    while (std::getline(in, line))
        if (line.find('=') != std::string::npos && line.find(' ') == std::string::npos)
            printed += line + "\n";
    return printed;
}
