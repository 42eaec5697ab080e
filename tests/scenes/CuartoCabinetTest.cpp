#include "RoomPlay.h"

namespace {

struct CabinetPlay : RoomPlay {};

// The candle, the rattling top drawer, the key, the glove, the photo that the
// open top drawer covers, the large photo view, the bottom drawer, and the
// wall's cabinet following the close-up.
TEST_F(CabinetPlay, DrawersKeyGloveAndPhoto) {
    ASSERT_EQ(PlayScene("cabinet.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("cabinet_two_drawers"));
    EXPECT_FALSE(FindItemByName("KEY_CABINET_DOOR")->InInventory) << "the key stays in the drawer's lock";
    EXPECT_TRUE(FindItemByName("GLOVE")->InInventory);
    EXPECT_TRUE(FindItemByName("CANDLE_INVENTORY")->InInventory);
    EXPECT_FALSE(Engine.MouseBlocked || Engine.Blocks.MenuSceneBlocked)
        << "closing the photo lifts every block";
}

}  // namespace
