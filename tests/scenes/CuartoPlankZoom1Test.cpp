#include "RoomPlay.h"

namespace {

struct PlankPlay : RoomPlay {};

// The crowbar pries the plank off once and is kept, the board is taken, the
// hole leads to the garlic, and the wall's plank follows.
TEST_F(PlankPlay, CrowbarBoardHoleAndGarlic) {
    ASSERT_EQ(PlayScene("plank.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("hole"));
    for (const char* id : {"CROWBAR", "WOOD_PLANK_ITEM", "GARLIC"})
        EXPECT_TRUE(FindItemByName(id)->InInventory) << id;
}

}  // namespace
