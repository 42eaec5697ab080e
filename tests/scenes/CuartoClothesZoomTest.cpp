#include "RoomPlay.h"

namespace {

struct CoatRackPlay : RoomPlay {};

// The umbrella, the sleeve turned back on leaving with its paper hidden, the
// paper taken as the coat flies off both views, and the paper read from the
// bar on the picture screen.
TEST_F(CoatRackPlay, UmbrellaSleevePaperAndReading) {
    ASSERT_EQ(PlayScene("coat_rack.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("paper"));
    EXPECT_TRUE(FindItemByName("UMBRELLA_ITEM")->InInventory);
    EXPECT_TRUE(FindItemByName("PIECE_PAPER")->InInventory) << "reading the paper keeps it";
    EXPECT_TRUE(EngineIdle()) << "the picture screen's task ended when it closed";
}

}  // namespace
