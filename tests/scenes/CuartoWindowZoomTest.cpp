#include "RoomPlay.h"

namespace {

using WindowZoomPlay = RoomPlay;

// The switch without power, the fusebox door, the glove on the cables, a
// piece's four turns, the nineteen taps of the fixed solution lighting the
// lamp at once with the switch on, and the lamp following the switch.
TEST_F(WindowZoomPlay, FuseboxSolvedByItsFixedSolution) {
    ASSERT_EQ(PlayScene("fusebox.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("cables_one_left"));
    EXPECT_TRUE(ShotWritten("window_lit"));
    EXPECT_TRUE(FindItemByName("GLOVE")->InInventory) << "the glove is kept";
}

// The cheat button solves it whatever the pieces show.
TEST_F(WindowZoomPlay, FuseboxSolvedByTheCheatButton) {
    ASSERT_EQ(PlayScene("fusebox_cheat.txt"), 0) << Why();
}

// With the room light off: one darkness of three on the wall and in the
// close-up, by the lamp and the curtains; the black ghost once.
TEST_F(WindowZoomPlay, LampAndCurtainsInTheDark) {
    ASSERT_EQ(PlayScene("window_dark.txt"), 0) << Why();
    for (const char* shot : {"window_dark", "window_zoom_lamp", "window_zoom_curtains", "window_zoom_ghost"})
        EXPECT_TRUE(ShotWritten(shot)) << shot;
}

}  // namespace
