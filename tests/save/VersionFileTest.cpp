/*
 * Checks how the version file's text is parsed into Engine's saved and first played releases, how
 * these become comparable numbers, and how the line is written again.
 */
#include "save/VersionFile.h"

#include "SaveWorld.h"

namespace {

TEST(ReleaseNumbers, ThreeNumbersReadAsOne) {
    // The parts weigh 1000, 100 and 1, so 1.1.45 gives 1000 + 100 + 45 = 1145. A part that does
    // not start with a digit counts as 0, a fourth is ignored, and a huge one is held at 99999.
    // Only an empty release gives the fallback.
    struct Case {
        const char* release;
        int number;
    } cases[] = {{"1.1.45", 1145},  {"1.0.17", 1017}, {"2", 2000},        {"1.x.3", 1003},
                 {"1.2.3.4", 1203}, {"v1.2", 200},    {"1.1.45\n", 1145}, {"99999999999999.1.1", 99999101}};
    for (const Case& c : cases) EXPECT_EQ(ReleaseNumber(c.release, -1), c.number) << c.release;
    EXPECT_EQ(ReleaseNumber("", 9999), 9999);
}

struct VersionFile : SaveWorld {};

TEST_F(VersionFile, TheRecordInItsFormsGivesBothReleasesAndTheirNumbers) {
    EXPECT_EQ(SavedVersionNumber(), 0) << "no version file";
    EXPECT_EQ(FirstVersionNumber(), 9999) << "no first release";
    // A bare release is the old form. Where no first release is given, the saved one stands for
    // it.
    struct Case {
        const char* text;
        const char* saved;
        const char* first;
        bool old;
        int savedNumber, firstNumber;
    } cases[] = {
        {"1.0.17", "1.0.17", "1.0.17", true, 1017, 1017},
        {"NEW_VERSION|1.1.30", "1.1.30", "1.1.30", false, 1130, 1130},
        {"NEW_VERSION|1.1.45|1.1.20\r\n", "1.1.45", "1.1.20", false, 1145, 1120},
    };
    for (const Case& c : cases) {
        ResetEngine();
        ReadVersionFileText(c.text);
        EXPECT_EQ(Engine.GameVersionFileText, c.saved) << c.text;
        EXPECT_EQ(Engine.FirstPlayedRelease, c.first) << c.text;
        EXPECT_EQ(Engine.SavedGameVersion, c.first) << c.text;
        EXPECT_EQ(Engine.OldVersionFile, c.old) << c.text;
        EXPECT_EQ(Engine.SavedVersion, c.savedNumber) << c.text;
        EXPECT_EQ(Engine.FirstPlayedVersion, c.firstNumber) << c.text;
    }
    EXPECT_EQ(VersionFileText("1.1.45"), "NEW_VERSION|1.1.45|1.1.20") << "the next save writes the same line";
    ReadVersionFileText("NEW_VERSION|1.1.46|1.1.20|x");
    EXPECT_EQ(Engine.GameVersionFileText, "1.1.45") << "more fields take nothing";
    // An empty text clears the saved release but keeps the first one.
    ReadVersionFileText("");
    EXPECT_EQ(Engine.GameVersionFileText, "");
    EXPECT_EQ(Engine.FirstPlayedRelease, "1.1.20");
}

}  // namespace
