#include <fstream>
#include <sstream>

#include "RoomPlay.h"

#include "world/Inventario.h"

namespace {

using WindowPlay = RoomPlay;

// The wall's things and hotspots, the ghost girl once after the tape, the
// armchair's shadow and the bulletin board's bad girl once each.
TEST_F(WindowPlay, HotspotsAndTheThreeScares) {
    ASSERT_EQ(PlayScene("window_wall.txt"), 0) << Why();
    for (const char* shot : {"window_wall", "chair_shadow", "bad_girl", "window_ghost"})
        EXPECT_TRUE(ShotWritten(shot)) << shot;
}

// The cushion's hand once, the refused glass, the knife's cut kept, the
// cross taken once, the chair put back on leaving, the outlet's key.
TEST_F(WindowPlay, ArmchairCutCrossAndOutletKey) {
    ASSERT_EQ(PlayScene("armchair.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("chair_cut"));
    EXPECT_TRUE(ShotWritten("outlet_key"));
    for (const char* id : {"KNIFE", "GLASS_PIECE", "WOOD_CROSS", "SQUARE_KEY"})
        EXPECT_TRUE(FindItemByName(id)->InInventory) << id;
}

// The stone breaks the glued bottle and is used up, the glass piece comes
// from the table once, the cheese is sliced once, the round key inside the
// bottle unlocks the cabinet's top drawer.
TEST_F(WindowPlay, BottleCheeseGlassAndRoundKey) {
    ASSERT_EQ(PlayScene("bottle.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("bottle_broken"));
    EXPECT_TRUE(ShotWritten("bottle_inside"));
    EXPECT_FALSE(FindItemByName("ROCK")->InInventory);
    EXPECT_FALSE(FindItemByName("KEY_CABINET_DOOR")->InInventory) << "the drawer's lock keeps the key";
    for (const char* id : {"GLASS_PIECE", "KNIFE", "CHEESE_CHUNK"})
        EXPECT_TRUE(FindItemByName(id)->InInventory) << id;
}

// Either item used on the other makes the knife, with its description; both
// are used up and nothing is left selected.
TEST_F(WindowPlay, GlassPieceAndHandleMakeTheKnife) {
    ASSERT_EQ(PlayScene("knife.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("knife_made"));
    EXPECT_FALSE(FindItemByName("GLASS_PIECE")->InInventory);
    EXPECT_FALSE(FindItemByName("PLASTIC_HANDLE")->InInventory);
    EXPECT_EQ(FindItemByName("KNIFE")->CurText(), "Un cuchillo improvisado");
    EXPECT_EQ(Inventario.ItemDragged, nullptr);
}

TEST_F(WindowPlay, TheHandleTakesTheGlassPieceToo) {
    std::ifstream in(std::string(THIMBRAL_FIXTURE_DIR) + "/scenes10/knife.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    const std::string use = "use PLASTIC_HANDLE on GLASS_PIECE";
    ASSERT_NE(script.find(use), std::string::npos);
    script.replace(script.find(use), use.size(), "use GLASS_PIECE on PLASTIC_HANDLE");
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    ASSERT_EQ(PlayText(script, "knife_reversed.txt"), 0) << Why();
    EXPECT_TRUE(FindItemByName("KNIFE")->InInventory);
    EXPECT_FALSE(FindItemByName("PLASTIC_HANDLE")->InInventory);
}

// One memo up at a time; the left one uncovers the safe's symbols.
TEST_F(WindowPlay, BulletinBoardMemosAndTheSafesSymbols) {
    ASSERT_EQ(PlayScene("bulletin.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("bulletin_symbols"));
}

}  // namespace
