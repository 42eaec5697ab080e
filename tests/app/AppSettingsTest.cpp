/*
 * Applies a small settings text and checks which lines change a field and which are handed back as
 * rejected.
 */
#include "app/AppSettings.h"

#include <gtest/gtest.h>

namespace {
TEST(AppSettingsTest, LinesReplaceTheDefaultsAndBadLinesAreReturned) {
    AppSettings s;
    EXPECT_EQ(s.DevServerHost, "localhost");
    // Spaces around the equals sign and a trailing carriage return must not reach the value;
    // comment and blank lines are not rejected.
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
