// A save cut short by the end of the process (SIGKILL) at each replacement
// of a file: the slot always loads afterwards, as the previous save or as the
// new one, never a mix of the two.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "frontend/SaveScriptCommands.h"
#include "save/SavedGamePlay.h"
#include "scenes/RoomPlay.h"

namespace fs = std::filesystem;
using namespace saved_game_play;

namespace {
// Armed in a forked child only: the process ends before the n-th rename of a
// file into place, as a power cut or a kill would end it.
int gKillAtRename = 0;
int gRenames = 0;
}  // namespace

// Every write of the game's storage puts its file into place with rename.
extern "C" int rename(const char* from, const char* to) noexcept {
    if (gKillAtRename > 0 && ++gRenames == gKillAtRename) raise(SIGKILL);
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

struct SaveKill : RoomPlay {
    void SetUp() override {
        RoomPlay::SetUp();
        AddSavePlayerCommands(player->commands());
    }
    // What a new run of the program finds after Continue.
    std::string ContinuedState(const std::string& name) {
        const std::string folder = dir + "_" + name;
        fs::remove_all(folder);
        fs::create_directories(folder + "/data");
        fs::copy(dir + "/Thimbral", folder + "/data/Thimbral", fs::copy_options::recursive);
        const ProgramRun r =
            saved_game_play::Play(folder, "continue", "continue\nsnapshot " + folder + "/state.txt\n");
        const std::string state = ReadAll(folder + "/state.txt");
        fs::remove_all(folder);
        return r.exitCode == 0 ? state : "continue failed:\n" + r.out;
    }
};

}  // namespace

TEST_F(SaveKill, EveryCutOfASaveLeavesThePreviousOrTheNewSave) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    const std::string previous = save_commands::Snapshot();
    ASSERT_EQ(PlayText("save\n", "previous save"), 0) << Why();
    ASSERT_EQ(PlayText("tap AUX_CABINET\nidle 20\ntap CANDLE\nidle 10\n", "play"), 0) << Why();
    const std::string next = save_commands::Snapshot();
    ASSERT_NE(previous, next);
    const std::string kept = dir + "_kept";
    fs::remove_all(kept);
    fs::copy(dir + "/Thimbral", kept, fs::copy_options::recursive);
    // Every file beside the slot is written again, as on the first save of a run.
    Engine.IdListsSaved = false;
    Engine.PropertyOrderSaved = false;

    int cuts = 0;
    for (int k = 1; k < 100; ++k) {
        SCOPED_TRACE("cut before rename " + std::to_string(k));
        fs::remove_all(dir + "/Thimbral");
        fs::copy(kept, dir + "/Thimbral", fs::copy_options::recursive);
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            gKillAtRename = k;
            const int r = PlayText("save\n", "save");
            _exit(r == 0 ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!killed) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save itself failed";
            EXPECT_TRUE(SameText(ContinuedState("whole"), next));
            break;
        }
        ++cuts;
        const std::string found = ContinuedState(std::to_string(k));
        EXPECT_TRUE(found == previous || found == next) << found.substr(0, 2000);
    }
    // At least the slot, the field order and the nine name lists.
    EXPECT_GE(cuts, 11);
    fs::remove_all(kept);
}
