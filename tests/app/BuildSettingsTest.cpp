#include <gtest/gtest.h>

#include <fstream>

#include "app/AuthoredGame.h"
#include "engine/TraceLog.h"

namespace {

struct BuildSettings : AuthoredGame {
    void PrepareFiles() override {
        std::ofstream(dir + "/" + kBuildSettingsFile)
            << "RewardedAdUnit=unit-7\nRewardedAdUnitt=secret-unit\n";
    }
};

// The values of the build's settings file are ids and keys: a line that is
// not understood is reported by its key only.
TEST_F(BuildSettings, UnknownLinesAreReportedWithoutTheirValues) {
    StartGame("build_settings_");
    EXPECT_EQ(Settings().RewardedAdUnit, "unit-7");
    std::string log;
    for (const std::string& line : TraceLogLines()) log += line + "\n";
    EXPECT_NE(log.find("line not understood: RewardedAdUnitt"), std::string::npos) << log;
    EXPECT_EQ(log.find("secret-unit"), std::string::npos) << log;
}

}  // namespace
