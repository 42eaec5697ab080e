// The tester's build against the release, played headless: what each shows
// and what the bug-report window does with the game data.

#include <gtest/gtest.h>

#include <string>

#include "app/GameApp.h"
#include "config/MainConfig.h"
#include "runtime/Escape.h"
#include "runtime/WebLinks.h"
#include "scenes/RoomPlay.h"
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

// The log overlay lies over the scene in this build: the pop-ups below it
// are not "seen", so the way in is the same script without those checks.
std::string IntoTheTestersGame() {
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
    return script;
}

// The log's page buttons lie hidden over the door wall's right arrow's lower
// edge (on its right half, and on its left half once the log was opened and
// closed): a hidden clip takes no tap, so the arrow takes them all.
TEST(TesterBuildTest, HiddenLogButtonsTakeNoTapsFromTheArrowBeneath) {
    const struct {
        const char* what;
        const char* taps;
    } cases[] = {
        {"the arrow's right half", "tap 777 301\n"},
        {"its left half after the log was shown and hidden",
         "tap btnShowLog\nwait 1\ntap btnShowLog\nwait 1\nunseen mcScrollDownLog\ntap 760 301\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun r =
            RunProgram(IntoTheTestersGame() + c.taps + "idle 60\nexpect IN_SCENE@CUARTO_TV\n", "--tester");
        EXPECT_EQ(r.exitCode, 0) << c.what << "\n" << r.out << r.err;
    }
}

// The switches along the top answer their clicks: each of a pair shows its
// partner, the pause pair pauses and resumes (a tap on the scene then runs
// nothing), the map takes its tap (the door wall's walk grid is one cell);
// the display buttons that nothing answers are not offered. The abort ends
// the running event list and stops the engine there, for the tester to look.
TEST(TesterBuildTest, TheSwitchesAlongTheTopAnswer) {
    const ProgramRun r =
        RunProgram(IntoTheTestersGame() +
                       "unseen btnShowVis\nunseen btnShowActions\nseen btnShowMap\n"
                       "tap btnPauseGame\nwait 3\nseen btnContinueGame\nunseen btnPauseGame\n"
                       "tap DOOR\nwait 3\nunseen mcPopUp\n"
                       "tap btnContinueGame\nwait 3\nseen btnPauseGame\nunseen btnContinueGame\n"
                       "tap btnFastTesting\nwait 1\nseen btnNormalTesting\nunseen btnFastTesting\n"
                       "tap btnNormalTesting\nwait 1\nseen btnFastTesting\n"
                       "tap btnNormalPanel\nwait 1\nseen btnFastPanel\nunseen btnNormalPanel\n"
                       "tap btnFastPanel\nwait 1\nseen btnNormalPanel\n"
                       "tap btnShowMap\nwait 1\n",
                   "--tester");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;

    const ProgramRun abort =
        RunProgram(IntoTheTestersGame() + "tap DOOR\nwait 3\ntap btnAbortFlow\nwait 2\n", "--tester");
    EXPECT_EQ(abort.exitCode, 1) << abort.out;
    EXPECT_NE(abort.err.find("the tester aborted the event list MOUSECUARTODOOR"), std::string::npos)
        << abort.err;
}

TEST(TesterBuildTest, TheTestersBuildCopiesTheGameDataFromTheBugWindow) {
    std::string script = IntoTheTestersGame();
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

// The tester's build played in this process, for what it hands outside.
struct TesterPlay : RoomPlay {
    void PrepareFiles() override { MakeTesterBuild(false); }
};

// The bug window's Write field takes typing through the pointer and the
// keyboard, and Send mails what was written in place of the placeholder.
TEST_F(TesterPlay, TheBugReportMailCarriesWhatTheTesterWrote) {
    ASSERT_EQ(
        PlayText(IntoTheTestersGame() +
                     "tap mcSetupGame\nwait 30\ntap mcExit.mcBugButton\nwait 30\nseen mcBugWindow\n"
                     "tap mcBugWindow.mcBugInputButton\nwait 1\n"
                     "tap mcBugWindow.txtInput\ntype La puerta no abre ñ\nkey Backspace\nkey Backspace\n"
                     "wait 1\ntap mcBugWindow.mcBugProcessButton\nwait 1\n",
                 "bug_mail.txt"),
        0)
        << Why();
    ASSERT_FALSE(services->recordedLinks->opened.empty());
    const std::string mail = services->recordedLinks->opened.back().url;
    EXPECT_NE(mail.find(rt::Escape("La puerta no abre") + "%0D%0A"), std::string::npos) << mail;
    EXPECT_EQ(mail.find(rt::Escape("<DESCRIPCION>")), std::string::npos) << mail;
}

}  // namespace
