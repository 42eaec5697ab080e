#include "RoomScenes.h"

namespace {

using PlankZoomTest = RoomScenes;

TEST_F(PlankZoomTest, ObjectsAndTheirRules) {
    CheckWellFormed("CUARTO_PLANK_ZOOM1");
    CheckWellFormed("CUARTO_PLANK_ZOOM2");
    EXPECT_EQ(ThingIds("CUARTO_PLANK_ZOOM1"),
              (std::vector<std::string>{"DARKNESS_PLANK_ZOOM1", "WOOD_PLANK_ZOOM1", "AUX_PLANK_HOLE",
                                        "ARROW_PLANK_ZOOM1", "AUX_WOOD_PLANK", "WOOD_PLANK_ITEM"}));
    EXPECT_EQ(ThingIds("CUARTO_PLANK_ZOOM2"),
              (std::vector<std::string>{"DARKNESS_WOOD_PLANK_ZOOM2", "GARLIC", "ARROW_PLANK_ZOOM2"}));
    CheckDisplayObjects("CUARTO_PLANK_ZOOM1",
                        {"DARKNESS_PLANK_ZOOM1", "WOOD_PLANK_ZOOM1", "WOOD_PLANK_ITEM"});
    CheckDisplayObjects("CUARTO_PLANK_ZOOM2", {"DARKNESS_WOOD_PLANK_ZOOM2"});
    CheckHiddenAtBuild("CUARTO_PLANK_ZOOM1", {"mcAuxPlankHole", "mcAuxWoodPlank"});
    CheckHiddenAtBuild("CUARTO_PLANK_ZOOM2", {});
    CheckTapsReach("CUARTO_PLANK_ZOOM1", {"ARROW_PLANK_ZOOM1"});
    CheckTapsReach("CUARTO_PLANK_ZOOM2", {"GARLIC", "ARROW_PLANK_ZOOM2"});
    // Pried off: the hole and the loose board take their taps.
    FindItemByName("AUX_PLANK_HOLE")->mc->setVisible(true);
    FindItemByName("AUX_WOOD_PLANK")->mc->setVisible(true);
    CheckTapsReach("CUARTO_PLANK_ZOOM1", {"AUX_PLANK_HOLE", "AUX_WOOD_PLANK", "ARROW_PLANK_ZOOM1"});
    CheckOffStage({"WOOD_PLANK_ITEM"});
}

TEST_F(PlankZoomTest, CrowbarPriesThePlankOnceAndTheBoardAndGarlicAreTaken) {
    EXPECT_EQ(Lines(List("STARTGAME_CUARTO_PLANK_ZOOM1", "STARTGAME")),
              (std::vector<std::string>{"DUMMY: DUMMY  after START",
                                        "GANA_CROWBAR: INVENTORY ITEM ADD CROWBAR after DUMMY"}));
    EXPECT_EQ(
        Lines(List("WOOD_PLANK_ZOOM1", "CROWBAR")),
        (std::vector<std::string>{
            "DUMMY: DUMMY  after START",
            "DECIDE_SACO_MADERA: CONDITIONAL  after DUMMY",
            "DUMMY_SACA: DUMMY  after ''",
            "WOOD_PLANK_ZOOM1_GSTOP_BoardRemoved: ITEM GOTOANDSTOP WOOD_PLANK_ZOOM1 @BoardRemoved after "
            "DUMMY_SACA",
            "MUESTRA_AUX_PLANK_HOLE: ITEM VISIBLE true AUX_PLANK_HOLE after DUMMY_SACA",
            "MUESTRA_AUX_WOOD_PLANK: ITEM VISIBLE true AUX_WOOD_PLANK after DUMMY_SACA",
            "WOOD_PLANK_GSTOP_Removed: ITEM GOTOANDSTOP WOOD_PLANK @Removed after DUMMY_SACA",
            "DISABLE_EVENTS_WOOD_PLANK_ZOOM1: DISABLE_EVENTS  WOOD_PLANK_ZOOM1 after DUMMY_SACA",
            "START_madera_saca: SOUND ASINCRONO madera_saca after DUMMY_SACA",
            "ADD_SACO_MADERA: ACTION ADD SACO_MADERA after DUMMY_SACA",
            "DROP_DISABLED_WOOD_PLANK_ZOOM1: ITEM DROP_DISABLED WOOD_PLANK_ZOOM1 after DUMMY_SACA",
        }));
    EXPECT_EQ(
        List("WOOD_PLANK_ZOOM1", "CROWBAR")->FindTask("DECIDE_SACO_MADERA")->Conditions[0]->ConditionText,
        "DONTHAVE@SACO_MADERA");
    const Task* board = TapList("AUX_WOOD_PLANK")->FindTask("CAMBIA_INFO_WOOD_PLANK_ITEM");
    ASSERT_TRUE(board);
    EXPECT_EQ(Texts(board), (std::vector<std::string>{
                                "Una tabla pequeña", "A small board", "Uma pequena táboa", "Une petite table",
                                "Ein kleines Brett", "Un tavolino", "Маленькая доска"}));
    EXPECT_EQ(Line(board), "ITEM INFO Una tabla pequeña WOOD_PLANK_ITEM after GANA_WOOD_PLANK_ITEM");
    EXPECT_EQ(Lines(TapList("GARLIC")),
              (std::vector<std::string>{"DUMMY: DUMMY  after START",
                                        "GANA_GARLIC: INVENTORY ITEM ADD GARLIC after DUMMY",
                                        "CAMBIA_INFO_GARLIC: ITEM INFO Ajo GARLIC after DUMMY"}));
    EXPECT_EQ(Line(TapList("ARROW_PLANK_ZOOM2")->FindTask("A_CUARTO_PLANK_ZOOM1")),
              "SCENE CHANGE CUARTO_PLANK_ZOOM1 after DUMMY");
    EXPECT_EQ(Line(TapList("AUX_PLANK_HOLE")->FindTask("A_CUARTO_PLANK_ZOOM2")),
              "SCENE CHANGE CUARTO_PLANK_ZOOM2 after DUMMY");
}

}  // namespace
