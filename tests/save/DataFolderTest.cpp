// The data folder as the program finds it: shared with another game, on a
// disk that takes no more, read-only.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "save/SavedGamePlay.h"

namespace fs = std::filesystem;
using namespace saved_game_play;

namespace {

// A new game to the door wall, without the pictures it takes on the way.
std::string NewGameWithoutPictures(const std::string& folder) {
    std::string out;
    std::istringstream in(Fixture("scenes10/new_game.txt", folder));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("screenshot", 0) != 0) out += line + "\n";
    return out;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// A second game started on a folder that a first one uses leaves the first
// one's temporary files alone (a save of it may be in flight); once the
// folder is free again, a start removes what is left of them.
TEST(DataFolder, ASecondGameOnTheFolderLeavesTheFirstOnesWritesInFlight) {
    const std::string dir = NewFolder("two_games_");
    const std::string data = dir + "/data";
    WriteAll(dir + "/first.txt", "wait 8\nwait 50000000\n");
    const std::string first =
        "exec env LANGUAGE=es LSAN_OPTIONS=print_suppressions=0 timeout 120 '" THIMBRAL_BINARY
        "' --headless --script '" +
        dir + "/first.txt' --data-dir '" + data + "' >'" + dir + "/first.out' 2>&1";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", first.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The first game is under way once it has claimed the folder (and, a
    // moment later, removed what earlier writes left).
    for (int k = 0; k < 600 && !fs::exists(data + "/.thimbral-in-use"); ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(fs::exists(data + "/.thimbral-in-use"));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::string inFlight = SlotFolder(dir) + "/.slot1.txt.tmp-Ab12Cd";
    WriteAll(inFlight, "half a save");

    const ProgramRun second = Play(dir, "second", "wait 8\n");
    EXPECT_EQ(second.exitCode, 0) << second.out;
    EXPECT_TRUE(fs::exists(inFlight)) << "the second game removed the first one's write in flight";
    EXPECT_TRUE(Contains(ReadAll(data + "/trace.log"), "is in use by another game"));

    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    const ProgramRun third = Play(dir, "third", "wait 8\n");
    EXPECT_EQ(third.exitCode, 0) << third.out;
    EXPECT_FALSE(fs::exists(inFlight)) << "a write cut short is removed once no game uses the folder";
}

// A write past the file-size limit fails as a write on a full disk does: the
// save is not made, the player is told why, and the game goes on.
TEST(DataFolder, AWritePastTheFileSizeLimitIsAFailedSaveNotTheEndOfTheGame) {
    const std::string dir = NewFolder("size_limit_");
    const ProgramRun r = Play(dir, "play",
                              NewGameWithoutPictures(dir) +
                                  "idle 20\ntap mcSetupGame\nwait 20\ntap mcExit.mcSave\nwait 60\n"
                                  "expect IN_SCENE@CUARTO_DOOR\n",
                              "", "ulimit -f 180;");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(Contains(r.out, "notice: No se pudo guardar slot1.txt: writing")) << r.out;
    EXPECT_TRUE(Contains(r.out, "File too large")) << r.out;
    EXPECT_TRUE(Contains(r.out, "notice: No se pudo guardar la partida")) << r.out;
    EXPECT_TRUE(ReadAll(SlotFolder(dir) + "/slot1.txt").empty());
}

// In a data folder that cannot be written, each notice names the real cause
// and none speaks of a previous saved game, for there is none.
TEST(DataFolder, InAReadOnlyFolderTheNoticesNameTheCauseAndNoPreviousSave) {
    const std::string dir = NewFolder("read_only_");
    const std::string data = dir + "/data";
    fs::create_directories(data);
    std::string as;
    if (geteuid() == 0) {
        // As root every folder can be written: the game runs as nobody.
        if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "no setpriv to run as nobody";
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        fs::permissions(dir, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    } else {
        fs::permissions(data, fs::perms::owner_write, fs::perm_options::remove);
    }
    WriteAll(dir + "/play.txt",
             NewGameWithoutPictures(dir) + "idle 20\ntap mcSetupGame\nwait 20\ntap mcExit.mcSave\nwait 60\n");
    const std::string cmd = as + "env LANGUAGE=es HOME=/tmp LSAN_OPTIONS=print_suppressions=0 timeout 120 '" +
                            THIMBRAL_BINARY + "' --headless --script '" + dir + "/play.txt' --data-dir '" +
                            data + "' >'" + dir + "/play.out' 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string out = ReadAll(dir + "/play.out");
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    const std::string cause = "cannot make the folder " + data + "/Thimbral: Permission denied";
    EXPECT_TRUE(Contains(out, "notice: No se pudo guardar settings.txt: " + cause)) << out;
    EXPECT_TRUE(Contains(out, "notice: No se pudo guardar la partida: " + cause + ".")) << out;
    EXPECT_FALSE(Contains(out, "No such file or directory")) << out;
    EXPECT_FALSE(Contains(out, "anterior")) << "no previous saved game is spoken of\n" << out;
}
