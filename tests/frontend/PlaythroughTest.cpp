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

#include <algorithm>
#include <cstdlib>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/Language.h"
#include "support/PlaythroughRoute.h"

namespace {

using namespace playthrough;

const SeedCase* FindSeed(uint64_t seed) {
    for (const SeedCase& c : Seeds())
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

TEST_P(Playthrough, FromTheTitleToTheEndScreen) {
    const std::string language = GetParam().language;
    const SeedCase* seed = FindSeed(GetParam().seed);
    ASSERT_TRUE(seed) << "no draw for seed " << GetParam().seed;
    const SeedCase& c = *seed;
    std::string dir = ::testing::TempDir() + "/playthroughXXXXXX";
    ASSERT_TRUE(mkdtemp(dir.data()));
    mkdir((dir + "/shots").c_str(), 0755);

    const ProgramRun drawn = RunPart(dir, "codes.txt", DrawScript(), c.seed, language);
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    // A changed draw would leave an index unplayed: the seed table follows it.
    ASSERT_EQ(Printed(drawn.out), DrawnText(c)) << "the seed's draw changed";

    for (const std::string& part : PartNames()) {
        ASSERT_FALSE(FixtureText(part).empty()) << "no route part " << part;
        // Every moment the game waits for the player, from the title on, is read.
        const ProgramRun run = RunPart(dir, part, "legibility on\n" + FilledPart(part, c), c.seed, language);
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
    EXPECT_EQ(seeds.size(), Seeds().size());
}

TEST(PlaythroughSeeds, CoverEverySolutionOfEveryLock) {
    for (size_t k = 0; k < Locks().size(); ++k) {
        std::map<int, int> seen;
        for (const SeedCase& c : Seeds()) ++seen[c.indexes[k]];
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
    for (const std::string& part : PartNames()) {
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
