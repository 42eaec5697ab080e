// Feeds deterministic mutations of real saved-game texts through the
// readers that the libFuzzer target runs (tests/fuzz/SaveReaders.h): no
// crash, no sanitizer report, no escaping exception, no allocation out of
// proportion to the input.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/TraceLog.h"
#include "fuzz/SaveReaders.h"
#include "support/XorshiftRng.h"

namespace {

// Pieces of the format and numbers at its edges.
const char* const kTokens[] = {"_%",    "_&",          "_#",  "_$#|_", "_$|#_",         "\r\n", "|",
                               "#",     "@",           ";",   ".",     "A_%",           "A_&",  "S_&",
                               "M_%",   "V_%1_%",      "I_%", "K_%",   "N_%",           "-1",   "0",
                               "1e308", "99999999999", "1.5", "NaN",   "mcCUARTO_DOOR", "\xff", "\xc3"};

// Applies one to four random edits, each to the result of the one before. The generator is passed
// by reference and moves on, so a text's mutations depend on all the draws made earlier.
std::string Mutate(const std::string& in, XorshiftRng& rng) {
    std::string s = in;
    const int edits = 1 + static_cast<int>(rng.below(4));
    for (int e = 0; e < edits; ++e) {
        // The position may equal the length, which means the end of the text. The + 1 also keeps
        // the range from being zero for an empty text.
        const size_t at = rng.below(s.size() + 1);
        switch (rng.below(5)) {
            case 0:
                // Flips a single bit; at the end of the text there is no character to change.
                if (at < s.size()) s[at] = static_cast<char>(s[at] ^ (1 << rng.below(8)));
                break;
            case 1:
                // Erasing past the end is cut short, and erasing at the end removes nothing.
                s.erase(at, 1 + rng.below(12));
                break;
            case 2:
                s.insert(at, kTokens[rng.below(std::size(kTokens))]);
                break;
            case 3:
                // Copies up to 48 characters to another place, which produces repeated keys and
                // separators.
                s.insert(rng.below(s.size() + 1), s.substr(at, 1 + rng.below(48)));
                break;
            default:
                // Cuts the text off at the position, possibly down to nothing.
                s.resize(at);
        }
    }
    return s;
}

TEST(SaveReadersFuzz, MutatedSavedTextsNeverBreakTheReaders) {
    // Swallows the trace lines that broken input causes; the empty sink at the end of the test
    // undoes this.
    SetTraceLogSink([](const std::string&) {});
    SaveReaderWorld world;
    const std::vector<std::string> seeds = {
        "A_%U_&_#S_&x_#N_&4",
        "A_%S_&HAVE_KEY_#S_&DOOR_OPEN",
        "E_%1\r\nI_%2\r\nT_%1\r\nF_%2\r\nL_%1\r\nK_%1\r\nV_%1_%HELLO\r\nM_%mcCUARTO_DOOR.mcFondo\r\nB_%t\r\n",
        "_$#|_A_$|#_x_$#|_B_$|#__$#|_",
        "_$#|_CLAVE_CANDADO_cd.txt_$|#_2#@&4719_$#|_Engine.txt_$|#_U_%\r\nN_%12\r\n_$#|_",
        PropertyOrderText(),
        "CUARTO_DOOR|CUARTO_WINDOW",
        "1#MOUSE|2#MOUSE",
        "1#1#START|2#2#START",
        "NEW_VERSION|1.1.45|1.1.20",
        "HINT_A;HINT_C",
    };
    // Records are long: fewer mutations of each.
    const std::vector<std::string> records = {
        StateSerializer::SaveEngineState() + StateSerializer::SaveInventoryState(),
        ItemsText(),
        TasksText() + FriendsText() + VoicesText(),
    };
    // The fixed seed gives the same inputs on every run, so a failure can be repeated.
    XorshiftRng rng{0x2545f4914f6cdd1dull};
    int runs = 0;
    auto fuzz = [&](const std::vector<std::string>& from, int mutations) {
        for (const std::string& seed : from) {
            for (int i = 0; i < mutations; ++i, ++runs) {
                // The first round uses the seed unchanged, so valid input is covered too.
                const std::string input = i == 0 ? seed : Mutate(seed, rng);
                try {
                    EXPECT_TRUE(RunSaveReaders(input)) << "out of proportion: " << input.substr(0, 200);
                } catch (const std::exception& e) {
                    // The exception is reported with its input and the loop goes on, so one run
                    // can show several failures.
                    ADD_FAILURE() << "an exception escaped (" << e.what() << ") on: " << input.substr(0, 200);
                }
            }
        }
    };
    fuzz(seeds, 400);
    fuzz(records, 100);
    // 11 seeds times 400 plus 3 records times 100 makes 4700, so a seed that is dropped shows up
    // here.
    EXPECT_GE(runs, 4700);
    SetTraceLogSink({});
}

}  // namespace
