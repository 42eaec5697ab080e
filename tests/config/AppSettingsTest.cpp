/*
 * Exercises AppSettings::Apply, first on a short text with known results, then on 2000 damaged
 * copies of a good one. Apply overwrites fields of its object and returns the lines it could not
 * use, so the first test reads both.
 */
#include "config/AppSettings.h"

#include <gtest/gtest.h>

namespace {
TEST(AppSettingsTest, LinesReplaceTheDefaultsAndBadLinesAreReturned) {
    AppSettings s;
    EXPECT_EQ(s.DevServerHost, "localhost");
    // The carriage return and the spaces around the equals sign must not reach the stored host.
    // Comment and blank lines are skipped without being returned, so two of the six lines come
    // back, in text order.
    auto rejected = s.Apply(
        "# tester machine\n"
        "DevServerHost = 10.0.0.7\r\n"
        "GameServer=othersite\n"
        "\n"
        "NoSuchKey=1\n"
        "just words\n");
    EXPECT_EQ(s.DevServerHost, "10.0.0.7");
    EXPECT_EQ(s.GameServer, "othersite");
    ASSERT_EQ(rejected.size(), 2u);
    EXPECT_EQ(rejected[0], "NoSuchKey=1");
    EXPECT_EQ(rejected[1], "just words");
    EXPECT_EQ(s.GamePagesFolder, AppSettings().GamePagesFolder) << "untouched keys keep their defaults";
}
}  // namespace

namespace {
// Deterministic mutations of a good settings text: whatever the bytes, the
// reader returns and no line break survives into a value.
TEST(AppSettingsTest, MutatedTextNeverBreaksTheReader) {
    const std::string good =
        "GameServer=maker\nGamePagesHost=pages.example\nDevServerHost=10.0.0.1\n# note\nAdAppId=x\n";
    // A fixed seed makes a failing round repeatable. It must not be zero, since shifts and xors of
    // zero stay zero.
    uint64_t s = 0x2545F4914F6CDD1Dull;
    auto next = [&s] {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    };
    for (int round = 0; round < 2000; ++round) {
        std::string text = good;
        int edits = 1 + static_cast<int>(next() % 8);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            size_t at = next() % text.size();
            switch (next() % 3) {
                case 0:
                    text[at] = static_cast<char>(next() & 0xFF);
                    break;
                case 1:
                    text.erase(at, 1 + next() % 4);
                    break;
                default:
                    // The literal's six characters include a zero byte, so an index of 0 to 5
                    // reaches each of them but not the terminator.
                    text.insert(at, 1, "=\n\r#\0 "[next() % 6]);
                    break;
            }
        }
        AppSettings settings;
        settings.Apply(text);
        for (const std::string* v : {&settings.GameServer, &settings.GamePagesHost, &settings.DevServerHost,
                                     &settings.AdAppId, &settings.GamePagesFolder})
            EXPECT_EQ(v->find('\n'), std::string::npos) << "round " << round;
    }
}
}  // namespace
