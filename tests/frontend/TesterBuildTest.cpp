// The tester's build against the release, played headless: what each shows
// and what the bug-report window does with the game data.

#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"

namespace {

std::string IntoTheGame() {
    return ReadWholeFile(std::string(THIMBRAL_FIXTURE_DIR) + "/scenes10/new_game.txt");
}

TEST(TesterBuildTest, ReleasesShowNoTesterControlsAndNoBugButton) {
    const ProgramRun r = RunProgram(IntoTheGame() +
                                        "unseen mcFastTestingBorder25\nunseen mcScrollUpLog\n"
                                        "tap mcSetupGame\nwait 30\nseen mcExit\nunseen mcExit.mcBugButton\n",
                                    "");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}

TEST(TesterBuildTest, TheTestersBuildCopiesTheGameDataFromTheBugWindow) {
    // The log overlay lies over the scene in this build: the pop-ups below it
    // are not "seen", so the way in is the same script without those checks.
    std::string script;
    const std::string all = IntoTheGame();
    for (size_t at = 0; at < all.size();) {
        const size_t end = all.find('\n', at);
        const std::string line = all.substr(at, end - at);
        if (!line.starts_with("seen ") && !line.starts_with("unseen ") && !line.starts_with("fits ") &&
            !line.starts_with("screenshot "))
            script += line + "\n";
        at = end == std::string::npos ? all.size() : end + 1;
    }
    script +=
        "seen mcFastTestingBorder25\ntap btn5FPS\nseen mcFastTestingBorder5\nunseen mcFastTestingBorder25\n"
        "tap mcSetupGame\nwait 30\ntap mcExit.mcBugButton\nwait 30\nseen mcBugWindow\n"
        "tap mcBugWindow.mcCopyGameData\nwait 1\n"
        "tap mcBugWindow.mcBugCloseButton\nwait 1\nunseen mcBugWindow\n";
    const ProgramRun r = RunProgram(script, "--tester");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    const std::string log = ReadWholeFile(r.dir + "/data/Thimbral/log.txt");
    EXPECT_NE(log.find("SF;"), std::string::npos) << "the flows, in log.txt of the game folder";
}

}  // namespace
