#pragma once
// The program's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace frontend {

struct Options {
    bool help = false;
    bool headless = false;
    std::string script;         // --script FILE (headless only)
    std::string dataDir;        // --data-dir DIR: the storage folder; empty = the user's own
    std::string screenshotDir;  // --screenshot-dir DIR; empty = the current folder
    std::string assetsDir;      // --assets-dir DIR; empty = found beside the program
    std::string pointerLog;     // --pointer-log FILE (headless only): what the player did and when
    std::string fixture;        // --fixture NAME (test builds): a fixture game in place of the game
    // --tester: the tester's build (frame-rate and log buttons, the log panel
    // and log.txt, the bug-report window); --upload-grids (with --tester):
    // the walk grids are measured and sent to the development host.
    bool tester = false;
    bool uploadGrids = false;
    std::string error;  // why the command line was refused; empty when it is good

    // --seed N: every random draw of the run comes from one generator seeded
    // with N; without it each run draws anew.
    std::optional<uint64_t> seed;
};

Options ParseOptions(const std::vector<std::string>& args);

// The --help text; `commands` is the script command list of the registry.
std::string HelpText(const std::string& commands);

}  // namespace frontend
