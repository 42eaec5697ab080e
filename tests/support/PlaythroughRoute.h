#pragma once
// The whole game as a player plays it (tests/fixtures/playthrough/): the
// route's parts, the codes a seed draws, and the taps that enter them. The
// parts are played one process each on one data folder; every part after the
// first starts with the title's Continue of the game the part before saved
// and left.

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CodeLocks.h"
#include "support/ProgramRun.h"

namespace playthrough {

// How a lock takes its code: reels that each tap turns one symbol on, from
// their start symbol, wrapping after the last; or dots tapped in order.
struct LockEntry {
    const char* mark;                // the route's placeholder, "@PADLOCK@"
    const char* clip;                // the lock's clip, for its solutions
    const char* index;               // the variable holding the drawn index
    std::vector<const char*> parts;  // reel objects in code order; empty: dots
    int first = 0;                   // the lowest symbol
    int symbols = 10;                // symbols on a reel
    int start = 0;                   // the symbol a reel shows at first
    char separator = 0;              // between the code's parts; 0: one digit a part
};

inline const std::vector<LockEntry>& Locks() {
    static const std::vector<LockEntry> locks = {
        {"@PADLOCK@",
         "mcCuartoCandado",
         "SOLUTION_INDEX_PADLOCK",
         {"SIMBOLO_1", "SIMBOLO_2", "SIMBOLO_3", "SIMBOLO_4"},
         1,
         10,
         1,
         '_'},
        {"@LEFT_DOOR@",
         "mcCuartoZoomLeftDoor",
         "SOLUTION_INDEX_VAMPIRE_LEFT",
         {"ZOOM_LEFT_DOOR_COMBINATION_ONE", "ZOOM_LEFT_DOOR_COMBINATION_TWO",
          "ZOOM_LEFT_DOOR_COMBINATION_THREE", "ZOOM_LEFT_DOOR_COMBINATION_FOUR"},
         0,
         10,
         0},
        {"@CHEST@",
         "mcCuartoVampireChest",
         "SOLUTION_INDEX_VAMPIRE_CHEST",
         {"CHEST_SYMBOLS1", "CHEST_SYMBOLS2", "CHEST_SYMBOLS3", "CHEST_SYMBOLS4"},
         1,
         9,
         1},
        {"@SAFE@",
         "mcCuartoZoomVampireSafe",
         "SOLUTION_INDEX_VAMPIRE_SAFE",
         {"VAMPIRE_SAFE_SYMBOLS_ONE", "VAMPIRE_SAFE_SYMBOLS_TWO", "VAMPIRE_SAFE_SYMBOLS_THREE",
          "VAMPIRE_SAFE_SYMBOLS_FOUR"},
         0,
         10,
         0},
        {"@TOUCH@", "mcCuartoTouch", "SOLUTION_INDEX_TOUCHDOOR", {}},
        {"@BOX@",
         "mcCuartoPremiumGirlBlackBoxCode",
         "PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_SOLUTION_INDEX",
         {"PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_REEL_1", "PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_REEL_2",
          "PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_REEL_3", "PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_REEL_4"},
         1,
         10,
         1,
         '_'},
        {"@VANITY@",
         "mcCuartoPremiumGirlZoomVanityCode",
         "PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_SOLUTION_INDEX",
         {"PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_REEL_1", "PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_REEL_2",
          "PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_REEL_3", "PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_REEL_4"},
         1,
         10,
         1,
         ';'},
    };
    return locks;
}

inline std::vector<int> CodeParts(const std::string& code, char separator) {
    std::vector<int> parts;
    if (!separator) {
        for (char c : code) parts.push_back(c - '0');
        return parts;
    }
    std::stringstream in(code);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(std::stoi(part));
    return parts;
}

// The objects tapped, in order, to enter the lock's solution `index` from its
// first state; empty when the lock has no such solution.
inline std::vector<std::string> EntryTapTargets(const LockEntry& lock, int index) {
    const CodeLockDef* def = FindCodeLockDef(lock.clip);
    if (!def || index < 1 || index > 4) return {};
    const std::vector<int> code = CodeParts(def->solutions[index - 1], lock.separator);
    std::vector<std::string> taps;
    if (lock.parts.empty()) {
        for (int dot : code) taps.push_back("BLACK_DOT" + std::to_string(dot));
        return taps;
    }
    for (size_t reel = 0; reel < lock.parts.size() && reel < code.size(); ++reel) {
        const int turns = ((code[reel] - lock.start) % lock.symbols + lock.symbols) % lock.symbols;
        for (int k = 0; k < turns; ++k) taps.push_back(lock.parts[reel]);
    }
    return taps;
}

// The script lines that enter the lock's solution `index`; each turn is let
// end before the next tap, as a player waits. The last tap opens the lock
// and may start a cut-scene or leave the scene, so what follows it is the
// route's own.
inline std::string EntryTaps(const LockEntry& lock, int index) {
    const std::vector<std::string> taps = EntryTapTargets(lock, index);
    if (taps.empty()) return "# no solution " + std::to_string(index) + "\n";
    std::ostringstream out;
    for (size_t k = 0; k < taps.size(); ++k) out << (k ? "idle 30\n" : "") << "tap " << taps[k] << "\n";
    return out.str();
}

inline std::string FixtureText(const std::string& name) {
    return ReadWholeFile(std::string(THIMBRAL_FIXTURE_DIR) + "/playthrough/" + name);
}

inline std::string Replaced(std::string text, const std::string& mark, const std::string& with) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size()))
        text.replace(at, mark.size(), with);
    return text;
}

// A seed and the solution indexes it draws, in the order of Locks().
struct SeedCase {
    uint64_t seed;
    std::vector<int> indexes;
};

// Named by its seed in a test list, not by its bytes.
inline void PrintTo(const SeedCase& c, std::ostream* os) {
    *os << "seed " << c.seed;
}

// Between them these seeds draw every solution of every lock.
inline const std::vector<SeedCase>& Seeds() {
    static const std::vector<SeedCase> seeds = {{1, {1, 1, 2, 1, 2, 4, 2}},
                                                {57, {3, 3, 4, 2, 1, 3, 4}},
                                                {89, {4, 4, 3, 3, 3, 1, 3}},
                                                {358, {2, 2, 1, 4, 4, 2, 1}}};
    return seeds;
}

// The route in its parts; a part after the first starts with Continue.
inline const std::vector<std::string>& PartNames() {
    static const std::vector<std::string> parts = {"part1.txt", "part2.txt", "part3.txt"};
    return parts;
}

// The part's text with every code mark replaced by the taps of the seed's draw.
inline std::string FilledPart(const std::string& part, const SeedCase& c) {
    std::string script = FixtureText(part);
    for (size_t k = 0; k < Locks().size() && k < c.indexes.size(); ++k)
        script = Replaced(script, Locks()[k].mark, EntryTaps(Locks()[k], c.indexes[k]));
    return script;
}

// The script that prints what the locks drew for a seed.
inline std::string DrawScript() {
    std::string codes = FixtureText("codes.txt");
    for (const LockEntry& lock : Locks()) codes += std::string("print ") + lock.index + "\n";
    return codes;
}

// What DrawScript prints for the seed's indexes.
inline std::string DrawnText(const SeedCase& c) {
    std::string expected;
    for (size_t k = 0; k < Locks().size() && k < c.indexes.size(); ++k)
        expected += std::string(Locks()[k].index) + "=" + std::to_string(c.indexes[k]) + "\n";
    return expected;
}

// Runs one script of the route on the data folder <dir>/data; the script
// itself, what it printed and its errors stay in <dir> under its name.
inline ProgramRun RunPart(const std::string& dir, const std::string& name, const std::string& script,
                          uint64_t seed, const std::string& language = "en", const std::string& args = "") {
    ProgramRun r;
    r.dir = dir;
    std::ofstream(dir + "/" + name) << script;
    const std::string cmd = "LANGUAGE=" + language +
                            " LSAN_OPTIONS=print_suppressions=0 timeout 600 '" THIMBRAL_BINARY
                            "' --headless --script '" +
                            dir + "/" + name + "' --data-dir '" + dir + "/data' --screenshot-dir '" + dir +
                            "/shots' --seed " + std::to_string(seed) + " " + args + " >'" + dir + "/" + name +
                            ".out' 2>'" + dir + "/" + name + ".err'";
    const int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadWholeFile(dir + "/" + name + ".out");
    r.err = ReadWholeFile(dir + "/" + name + ".err");
    return r;
}

// The last lines of a run, where a failure says what it met.
inline std::string Tail(const std::string& text, size_t lines = 40) {
    size_t at = text.size();
    for (size_t n = 0; n <= lines && at != std::string::npos && at > 0; ++n) at = text.rfind('\n', at - 1);
    return at == std::string::npos ? text : text.substr(at);
}

}  // namespace playthrough
