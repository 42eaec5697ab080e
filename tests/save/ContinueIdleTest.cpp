// A game continued by a tap on the title's Continue button, as a player
// continues it: the loading screen shows for some frames, during which taps
// go nowhere, and "idle" waits until the loaded game takes them.

#include <gtest/gtest.h>

#include <string>

#include "save/SavedGamePlay.h"

using namespace saved_game_play;

TEST(ContinueByTheTitle, IdleWaitsUntilTheLoadedGameTakesTaps) {
    const std::string dir = NewFolder("continue_idle_");
    const ProgramRun first = Play(dir, "first", Fixture("scenes10/new_game.txt", dir) + "save\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    const ProgramRun second = Play(dir, "second",
                                   "wait 8\ntap mcPresentation.btnMainContinuar\nidle 100\n"
                                   "expect IN_SCENE@CUARTO_DOOR\ntap AUX_CABINET\nidle 20\n"
                                   "expect IN_SCENE@CUARTO_CABINET\n");
    EXPECT_EQ(second.exitCode, 0) << second.out;
}
