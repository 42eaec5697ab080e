#include "RoomPlay.h"

namespace {

struct LightSwitchPlay : RoomPlay {};

// The warning of the empty hole, the switch placed, the light off in every
// built scene of the room with each back arrow above the dark, and on again.
TEST_F(LightSwitchPlay, PlacedSwitchedOffEverywhereAndOnAgain) {
    ASSERT_EQ(PlayScene("light_switch.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("door_dark"));
    EXPECT_FALSE(FindItemByName("LIGHT_SWITCH_COVER")->InInventory) << "the switch stays in the wall";
    for (const char* id : {"DARKNESS_DOOR", "DARKNESS_CABINET", "DARKNESS_CLOTHES_ZOOM",
                           "DARKNESS_PLANK_ZOOM1", "DARKNESS_WOOD_PLANK_ZOOM2", "DARKNESS_ZOOM_LIGHT_SWITCH"})
        EXPECT_FALSE(FindItemByName(id)->mc->childByName("mcGraph")->visible())
            << id << " after the light is on";
}

}  // namespace
