#include "RoomScenes.h"
#include "TvWallPlay.h"

namespace {

// The goblet and the shadow once each on entries from the door wall, the
// eyes on the first look through the crack, the key out of reach until the
// rat drops it out, and the three light overlays.
TEST_F(TvWallPlay, ScaresPipeKeyAndLight) {
    ASSERT_EQ(PlayScene("tv_wall.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("tv_shadow"));
    EXPECT_FALSE(FindItemByName("RAT")->InInventory) << "the rat stays in the pipe";
    EXPECT_EQ(InfoText("HEX_KEY"), "Una llave con un mango hexagonal");
}

// The set switched on before the repair stays dark; the plug, then the
// tape, then a tap connect the cable and both screens show static at once;
// in the dark the running set shows through the overlays, off it does not.
TEST_F(TvWallPlay, CableRepairedAndStatic) {
    ASSERT_EQ(PlayScene("tv_cable.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("cables_connected"));
    EXPECT_FALSE(FindItemByName("PLUG")->InInventory);
    EXPECT_FALSE(FindItemByName("ZOOM_TAPE")->InInventory);
}

// The cassette and the ghost video on the running set, seen in the
// television close-up while the small screen on the wall plays along; the
// dial taken from the door wall's cabinet and fitted; the two dials through
// a wrong setting and a whole turn to nine and five; the handle.
TEST_F(TvWallPlay, GhostVideoDialsAndCompartment) {
    ASSERT_EQ(PlayScene("tv_video.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("tv_compartment_open"));
    EXPECT_FALSE(Engine.curFlowFriend) << "no event list is left waiting";
    EXPECT_FALSE(FindItemByName("VIDEO_CASSETTE")->InInventory);
    EXPECT_FALSE(FindItemByName("DIAL")->InInventory);
    EXPECT_TRUE(FindItemByName("PLASTIC_HANDLE")->InInventory);
    EXPECT_EQ(InfoText("PLASTIC_HANDLE"), "Un mango de plástico");
}

// The upper cupboards with the square-handled key, the tape and the photo;
// the lower ones with the oval- and hexagonal-handled keys, the bowl, the
// screwdriver and the wine; the wine poured into the goblet.
TEST_F(TvWallPlay, CupboardsKeysAndGoblet) {
    ASSERT_EQ(PlayScene("tv_cupboards.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("goblet_filled"));
    Item* goblet = FindItemByName("GOBLET_ITEM");
    ASSERT_FALSE(Inventario.Items.empty());
    EXPECT_EQ(Inventario.Items.front(), goblet) << "the filled goblet comes first";
    EXPECT_EQ(InfoText("GOBLET_ITEM"), "Una copa con vino tinto");
    EXPECT_EQ(goblet->curGraphFrame, "Filled");
    EXPECT_FALSE(FindItemByName("WINE_BOTTLE_ITEM")->InInventory);
    for (const char* key : {"SQUARE_KEY", "OVAL_KEY", "HEX_KEY"})
        EXPECT_FALSE(FindItemByName(key)->InInventory) << key << " stays in its lock";
    EXPECT_TRUE(FindItemByName("KEY_CABINET_DOOR")->InInventory) << "no upper lock takes it";
    for (const char* item : {"ZOOM_TAPE", "BOWL_ITEM", "SCREWDRIVER_ITEM"})
        EXPECT_TRUE(FindItemByName(item)->InInventory) << item;
}

using TvWallTest = RoomScenes;

// Every tap area of the wall and its close-ups carries a caption a player
// reads (its picture is not drawn), and the inventory pictures lie off the
// stage.
TEST_F(TvWallTest, TapAreasAreNamedAndInventoryPicturesOffStage) {
    for (const char* scene :
         {"CUARTO_TV", "CUARTO_ZOOM_TV", "CUARTO_ZOOM_VCR", "CUARTO_ZOOM_CABLES", "CUARTO_ZOOM_PIPE",
          "CUARTO_ZOOM_UPPER_CUPBOARDS", "CUARTO_ZOOM_LOWER_CUPBOARDS"}) {
        SCOPED_TRACE(scene);
        for (Item* item : ItemsOf(scene)) {
            if (!item->mc) continue;
            SCOPED_TRACE(item->ID);
            if (item->mc->name().rfind("mcAux", 0) == 0) {
                bool named = false;
                for (const rt::ClipPtr& c : item->mc->children())
                    named = named || (c && c->textField() && !c->textField()->text().empty());
                EXPECT_TRUE(named) << "a caption beside the tap area";
            }
            const bool onlyInBar =
                IsInventoryPicture(item) && item->ID != "ZOOM_TAPE" && item->ID != "PLASTIC_HANDLE";
            if (onlyInBar) {
                EXPECT_LT(item->mc->getBounds(nullptr).right(), 0) << "an inventory picture off the stage";
            }
        }
    }
}

}  // namespace
