// The whole game played as a player plays it: the thimbral program, from a new
// game on the title to the end screen, through the pointer only (taps, uses,
// waits and advert breaks; no set-up command). A first run reads the
// solutions the seed draws; the route's parts are filled with the taps that
// enter each code, and each part is played by a process of its own on one data
// folder, so that every later part starts with the title's Continue of the
// game the part before saved and left. Each language plays the route once,
// with the legibility check on: a text that cannot be read at any moment the
// game waits for the player fails the play.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CodeLocks.h"
#include "config/Language.h"
#include "support/ProgramRun.h"

namespace {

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

const std::vector<LockEntry>& Locks() {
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

std::vector<int> CodeParts(const std::string& code, char separator) {
    std::vector<int> parts;
    if (!separator) {
        for (char c : code) parts.push_back(c - '0');
        return parts;
    }
    std::stringstream in(code);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(std::stoi(part));
    return parts;
}

// The script lines that enter the lock's solution `index` from its first
// state; each turn is let end before the next tap, as a player waits. The
// last tap opens the lock and may start a cut-scene or leave the scene, so
// what follows it is the route's own.
std::string EntryTaps(const LockEntry& lock, int index) {
    const CodeLockDef* def = FindCodeLockDef(lock.clip);
    if (!def || index < 1 || index > 4) return "# no solution " + std::to_string(index) + "\n";
    const std::vector<int> code = CodeParts(def->solutions[index - 1], lock.separator);
    std::vector<std::string> taps;
    if (lock.parts.empty()) {
        for (int dot : code) taps.push_back("BLACK_DOT" + std::to_string(dot));
    } else {
        for (size_t reel = 0; reel < lock.parts.size() && reel < code.size(); ++reel) {
            const int turns = ((code[reel] - lock.start) % lock.symbols + lock.symbols) % lock.symbols;
            for (int k = 0; k < turns; ++k) taps.push_back(lock.parts[reel]);
        }
    }
    std::ostringstream out;
    for (size_t k = 0; k < taps.size(); ++k) out << (k ? "idle 30\n" : "") << "tap " << taps[k] << "\n";
    return out.str();
}

std::string FixtureText(const std::string& name) {
    return ReadWholeFile(std::string(THIMBRAL_FIXTURE_DIR) + "/playthrough/" + name);
}

std::string Replaced(std::string text, const std::string& mark, const std::string& with) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size()))
        text.replace(at, mark.size(), with);
    return text;
}

// Runs one part of the route on the data folder of `dir`, in `language`.
ProgramRun RunPart(const std::string& dir, const std::string& name, const std::string& script, uint64_t seed,
                   const std::string& language) {
    ProgramRun r;
    r.dir = dir;
    std::ofstream(dir + "/" + name) << script;
    const std::string cmd = "LANGUAGE=" + language + " LSAN_OPTIONS=print_suppressions=0 timeout 600 '" +
                            THIMBRAL_BINARY + "' --headless --script '" + dir + "/" + name +
                            "' --data-dir '" + dir + "/data' --screenshot-dir '" + dir + "/shots' --seed " +
                            std::to_string(seed) + " >'" + dir + "/" + name + ".out' 2>'" + dir + "/" + name +
                            ".err'";
    const int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadWholeFile(dir + "/" + name + ".out");
    r.err = ReadWholeFile(dir + "/" + name + ".err");
    return r;
}

// The last lines of a run, where a failure says what it met.
std::string Tail(const std::string& text, size_t lines = 40) {
    size_t at = text.size();
    for (size_t n = 0; n <= lines && at != std::string::npos && at > 0; ++n) at = text.rfind('\n', at - 1);
    return at == std::string::npos ? text : text.substr(at);
}

// A seed and the solution indexes it draws, in the order of Locks().
struct SeedCase {
    uint64_t seed;
    std::vector<int> indexes;
};

// Between them these seeds draw every solution of every lock.
const std::vector<SeedCase> kSeeds = {{1, {1, 1, 2, 1, 2, 4, 2}},
                                      {57, {3, 3, 4, 2, 1, 3, 4}},
                                      {89, {4, 4, 3, 3, 3, 1, 3}},
                                      {358, {2, 2, 1, 4, 4, 2, 1}}};

const SeedCase* FindSeed(uint64_t seed) {
    for (const SeedCase& c : kSeeds)
        if (c.seed == seed) return &c;
    return nullptr;
}

// A language and the seed it plays; between them the cases play every
// language and every seed, one play a case, run side by side.
struct PlayCase {
    const char* language;
    uint64_t seed;
};

const std::vector<PlayCase> kCases = {{"es", 1}, {"en", 57}, {"pt", 89}, {"fr", 358},
                                      {"de", 1}, {"it", 57}, {"ru", 89}};

// Named by its language and seed in the test list, not by its bytes.
void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.language << ", seed " << c.seed;
}

struct Playthrough : ::testing::TestWithParam<PlayCase> {};

// The route in its parts; a part after the first starts with Continue.
const char* const kParts[] = {"part1.txt", "part2.txt", "part3.txt"};

TEST_P(Playthrough, FromTheTitleToTheEndScreen) {
    const std::string language = GetParam().language;
    const SeedCase* seed = FindSeed(GetParam().seed);
    ASSERT_TRUE(seed) << "no draw for seed " << GetParam().seed;
    const SeedCase& c = *seed;
    std::string dir = ::testing::TempDir() + "/playthroughXXXXXX";
    ASSERT_TRUE(mkdtemp(dir.data()));
    mkdir((dir + "/shots").c_str(), 0755);

    std::string codes = FixtureText("codes.txt");
    for (const LockEntry& lock : Locks()) codes += std::string("print ") + lock.index + "\n";
    const ProgramRun drawn = RunPart(dir, "codes.txt", codes, c.seed, language);
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    std::string expected;
    for (size_t k = 0; k < Locks().size(); ++k)
        expected += std::string(Locks()[k].index) + "=" + std::to_string(c.indexes[k]) + "\n";
    // A changed draw would leave an index unplayed: the seed table follows it.
    ASSERT_EQ(Printed(drawn.out), expected) << "the seed's draw changed";

    for (const char* part : kParts) {
        std::string script = FixtureText(part);
        ASSERT_FALSE(script.empty()) << "no route part " << part;
        for (size_t k = 0; k < Locks().size(); ++k)
            script = Replaced(script, Locks()[k].mark, EntryTaps(Locks()[k], c.indexes[k]));
        // Every moment the game waits for the player, from the title on, is read.
        const ProgramRun run = RunPart(dir, part, "legibility on\n" + script, c.seed, language);
        ASSERT_EQ(run.exitCode, 0) << part << " of seed " << c.seed << " in " << language << " in " << dir
                                   << "\n"
                                   << run.err << Tail(run.out);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguageAndSolution, Playthrough, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             return std::string(info.param.language) + "_Seed" +
                                    std::to_string(info.param.seed);
                         });

TEST(PlaythroughCases, PlayEveryLanguageAndEverySeed) {
    std::set<std::string> languages;
    std::set<uint64_t> seeds;
    for (const PlayCase& c : kCases) {
        languages.insert(c.language);
        seeds.insert(c.seed);
        EXPECT_TRUE(FindSeed(c.seed)) << c.seed;
    }
    const std::vector<std::string> codes = TranslationCodes();
    EXPECT_EQ(languages, std::set<std::string>(codes.begin(), codes.end()));
    EXPECT_EQ(seeds.size(), kSeeds.size());
}

TEST(PlaythroughSeeds, CoverEverySolutionOfEveryLock) {
    for (size_t k = 0; k < Locks().size(); ++k) {
        std::map<int, int> seen;
        for (const SeedCase& c : kSeeds) ++seen[c.indexes[k]];
        EXPECT_EQ(seen.size(), 4u) << Locks()[k].mark;
    }
}

// The route is played as a player plays: actions and checks only, no
// set-up command (give, flag, fire); each lock's code is entered once.
TEST(PlaythroughRoute, HoldsPlayerActionsAndChecksOnlyAndEntersEachCodeOnce) {
    static const std::set<std::string> allowed = {"tap",        "use",  "wait",     "idle",   "until",
                                                  "dismiss-ad", "key",  "continue", "save",   "quit",
                                                  "expect",     "seen", "unseen",   "frame",  "tappable",
                                                  "untappable", "fits", "apart",    "inside", "screenshot"};
    std::map<std::string, int> entered;
    for (const char* part : kParts) {
        std::istringstream lines(FixtureText(part));
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            std::istringstream words(line);
            std::string first;
            if (!(words >> first) || first[0] == '#') continue;
            if (first.front() == '@') {
                ++entered[first];
                continue;
            }
            EXPECT_TRUE(allowed.count(first)) << part << ":" << number << ": " << line;
        }
    }
    for (const LockEntry& lock : Locks()) EXPECT_EQ(entered[lock.mark], 1) << lock.mark;
}

TEST(PlaythroughEntry, TapsTurnEachReelFromItsStartAndWrap) {
    // The padlock's wheels start at 1: "10_9_4_2" is 9, 8, 3 and 1 taps.
    const std::string padlock = EntryTaps(Locks()[0], 1);
    size_t taps = 0;
    for (size_t at = padlock.find("tap SIMBOLO_1"); at != std::string::npos;
         at = padlock.find("tap SIMBOLO_1", at + 1))
        ++taps;
    EXPECT_EQ(taps, 9u);
    // The chest's reels count 1 to 9: "5364" from 1 is 4, 2, 5 and 3 taps.
    const std::string chest = EntryTaps(Locks()[2], 1);
    EXPECT_EQ(std::count(chest.begin(), chest.end(), '\n'), 2 * (4 + 2 + 5 + 3) - 1);
    EXPECT_EQ(chest.substr(chest.size() - 19), "tap CHEST_SYMBOLS4\n") << "nothing after the opening tap";
    // Dots are tapped in the pattern's order.
    EXPECT_EQ(EntryTaps(Locks()[4], 1).substr(0, 30), "tap BLACK_DOT1\nidle 30\ntap BLA");
}

}  // namespace
