#include "RoomPlay.h"
#include "RoomScenes.h"

namespace {

using CabinetTest = RoomScenes;

TEST_F(CabinetTest, ObjectsAndTheirRules) {
    CheckWellFormed("CUARTO_CABINET");
    EXPECT_EQ(ThingIds("CUARTO_CABINET"),
              (std::vector<std::string>{"ZOOM_PICTURE", "DARKNESS_CABINET", "ARROW_CABINET", "AUX_TOP_DRAWER",
                                        "AUX_MIDDLE_DRAWER", "AUX_BOTTOM_DRAWER", "AUX_TOP_DRAWER_CLOSE",
                                        "CABINET", "DIAL", "CANDLE", "AUX_MIDDLE_DRAWER_CLOSE",
                                        "AUX_BOTTOM_DRAWER_CLOSE", "AUX_GLOVE", "AUX_PHOTO",
                                        "KEY_CABINET_DOOR", "CLOSE_CABINET_PHOTO", "CANDLE_INVENTORY"}));
    CheckDisplayObjects("CUARTO_CABINET",
                        {"ZOOM_PICTURE", "DARKNESS_CABINET", "CABINET", "CANDLE_INVENTORY"});
    CheckHiddenAtBuild("CUARTO_CABINET", {"mcZoomPicture", "mcAuxTopDrawerClose", "mcAuxMiddleDrawerClose",
                                          "mcAuxBottomDrawerClose", "mcAuxGlove", "mcAuxPhoto", "mcDial",
                                          "mcCloseCabinetPhoto"});
    CheckTapsReach("CUARTO_CABINET",
                   {"ARROW_CABINET", "AUX_TOP_DRAWER", "AUX_MIDDLE_DRAWER", "AUX_BOTTOM_DRAWER", "CANDLE"});
    CheckOffStage({"KEY_CABINET_DOOR", "CANDLE_INVENTORY"});
    EXPECT_EQ(VisibleConditionsOf("CABINET"),
              (std::vector<std::string>{"mcGraph/mcPicture HAVE@MID_DRAWER_OPEN",
                                        "mcGraph/mcGlove HAVE@TOP_DRAWER_OPEN;DONTHAVE@GLOVE_TAKEN",
                                        "mcGraph/mcBottomDrawer HAVE@BOTTOM_DRAWER_OPEN",
                                        "mcGraph/mcMiddleDrawer HAVE@MID_DRAWER_OPEN",
                                        "mcGraph/mcTopDrawer HAVE@TOP_DRAWER_OPEN"}));
}

TEST_F(CabinetTest, TopDrawerRattlesUntilUnlockedAndTheMatchbookLightsTheCandle) {
    Task* decide = TapList("AUX_TOP_DRAWER")->FindTask("DECIDE_CABINET_DOOR_UNLOCKED");
    ASSERT_TRUE(decide && decide->Conditions.size() == 2);
    EXPECT_EQ(decide->Conditions[0]->ConditionText, "DONTHAVE@CABINET_DOOR_UNLOCKED");
    EXPECT_EQ(decide->Conditions[0]->Value, "START_puerta_intenta_abrir_fino");
    EXPECT_EQ(Lines(List("AUX_TOP_DRAWER", "KEY_CABINET_DOOR")),
              (std::vector<std::string>{
                  "DUMMY: DUMMY  after START",
                  "ADD_CABINET_DOOR_UNLOCKED: ACTION ADD CABINET_DOOR_UNLOCKED after DUMMY",
                  "START_puerta_quita_seguro: SOUND ASINCRONO puerta_quita_seguro after DUMMY",
                  "PIERDE_KEY_CABINET_DOOR: INVENTORY ITEM DROP KEY_CABINET_DOOR after DUMMY"}));
    Friend* light = List("CANDLE_INVENTORY", "MATCHBOOK");
    ASSERT_TRUE(light);
    EXPECT_EQ(light->FirstInvTask, light->FindTask("DUMMY")) << "an inventory use starts at START_INV";
    EXPECT_EQ(Line(light->FindTask("CANDLE_INVENTORY_GRAPH_FRAME_Lit")),
              "ITEM GRAPH_FRAME Lit CANDLE_INVENTORY after DUMMY");
    EXPECT_EQ(Texts(light->FindTask("CAMBIA_INFO_CANDLE_INVENTORY"))[1], "A lit candle");
    EXPECT_TRUE(light->FindTask("INV_MOVE_FIRST_CANDLE_INVENTORY"));
    // The photo view leaves the inventory usable and only its close button.
    const Task* block = TapList("AUX_PHOTO")->FindTask("BLOQUEA_MOUSE");
    ASSERT_TRUE(block);
    EXPECT_EQ(block->EnabledMenuItems, "CLOSE_CABINET_PHOTO");
    EXPECT_TRUE(block->WalkBlocked && block->MenuSceneBlocked && block->SceneDragBlocked);
    EXPECT_FALSE(block->InventoryBlocked || block->InventoryDragBlocked);
}

struct CabinetPlay : RoomPlay {};

TEST_F(CabinetPlay, CandleTakenAndTheLockedDrawerStaysShut) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    ASSERT_EQ(Play("cabinet.txt"), 0) << Why();
    EXPECT_TRUE(Screenshot("cabinet"));
    EXPECT_TRUE(SceneShot("cabinet_scene"));
    EXPECT_FALSE(FindItemByName("CANDLE")->mc->visible());
    EXPECT_FALSE(FindItemByName("CABINET2")->mc->descendant("mcGraph.mcCandle")->visible())
        << "the wall's cabinet follows the close-up";
    EXPECT_TRUE(FindItemByName("CABINET2")->mc->descendant("mcGraph.mcMidDrawer")->visible());
}

}  // namespace
