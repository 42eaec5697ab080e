#include "RoomPlay.h"
#include "RoomScenes.h"
#include "engine/Flows.h"
#include "tasks/Friend.h"

namespace {

using ZoomSwitchTest = RoomScenes;

TEST_F(ZoomSwitchTest, ObjectsAndTheirRules) {
    CheckWellFormed("CUARTO_ZOOM_SWITCH");
    EXPECT_EQ(ThingIds("CUARTO_ZOOM_SWITCH"),
              (std::vector<std::string>{"DARKNESS_ZOOM_LIGHT_SWITCH", "ZOOM_SWITCH_ON", "ZOOM_SWITCH_OFF",
                                        "ZOOM_SWITCH", "ZOOM_SWITCH_HOLE", "ARROW_ZOOM_SWITCH",
                                        "AUX_ZOOM_LIGHT_SWITCH_COVER"}));
    CheckDisplayObjects("CUARTO_ZOOM_SWITCH",
                        {"DARKNESS_ZOOM_LIGHT_SWITCH", "ZOOM_SWITCH_ON", "ZOOM_SWITCH_OFF", "ZOOM_SWITCH"});
    CheckHiddenAtBuild("CUARTO_ZOOM_SWITCH",
                       {"mcZoomSwitchOff", "mcZoomSwitchOn", "mcZoomSwitch", "mcAuxZoomLightSwitchCover"});
    CheckTapsReach("CUARTO_ZOOM_SWITCH", {"ZOOM_SWITCH_HOLE", "ARROW_ZOOM_SWITCH"});
    // Once placed, a tap on the switch reaches the switch and not the hole.
    FindItemByName("AUX_ZOOM_LIGHT_SWITCH_COVER")->mc->setVisible(true);
    CheckTapsReach("CUARTO_ZOOM_SWITCH", {"AUX_ZOOM_LIGHT_SWITCH_COVER"});
    EXPECT_EQ(Texts(TapList("ZOOM_SWITCH_HOLE")->FindTask("PANEL")),
              (std::vector<std::string>{"Eso sería muy riesgoso", "That would be too risky",
                                        "Isso seria muito arriscado", "Ce serait très risqué.",
                                        "Das wäre zu riskant.", "Sarebbe troppo rischioso",
                                        "Это было бы очень рискованно."}));
}

TEST_F(ZoomSwitchTest, EveryBuiltSceneOfTheRoomHasItsDarkness) {
    const std::vector<std::pair<std::string, std::string>> overlays = {
        {"CUARTO_DOOR", "DARKNESS_DOOR"},
        {"CUARTO_CABINET", "DARKNESS_CABINET"},
        {"CUARTO_CLOTHES_ZOOM", "DARKNESS_CLOTHES_ZOOM"},
        {"CUARTO_PLANK_ZOOM1", "DARKNESS_PLANK_ZOOM1"},
        {"CUARTO_PLANK_ZOOM2", "DARKNESS_WOOD_PLANK_ZOOM2"},
        {"CUARTO_ZOOM_SWITCH", "DARKNESS_ZOOM_LIGHT_SWITCH"},
    };
    for (const auto& [scene, id] : overlays) {
        Item* dark = FindItemByName(id);
        ASSERT_TRUE(dark && dark->mc) << id;
        EXPECT_EQ(dark->Scene, Main::FindScene(scene)) << id;
        EXPECT_TRUE(dark->MouseEventsRemoved) << id;
        EXPECT_EQ(VisibleConditionsOf(id), (std::vector<std::string>{"mcGraph HAVE@GENERAL_SWITCH_OFF"}))
            << id;
        // Frontmost of the scene's pictures, so that it covers the scene.
        const auto& kids = dark->mc->parent()->children();
        for (size_t i = dark->mc->parent()->getChildIndex(dark->mc) + 1; i < kids.size(); ++i) {
            Item* above = kids[i]->ref<Item>("ParentItem");
            EXPECT_TRUE(!above || !above->MouseEventsRemoved || IsInventoryPicture(above))
                << id << " lies under the picture " << kids[i]->name();
        }
    }
}

struct LightSwitchPlay : RoomPlay {};

TEST_F(LightSwitchPlay, PlacedSwitchedOffEverySceneDarkensAndOnAgain) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    ASSERT_EQ(PlayText("tap AUX_ZOOM_LIGHT_SWITCH\nidle 20\nexpect IN_SCENE@CUARTO_ZOOM_SWITCH\n", "enter"),
              0)
        << Why();
    // The switch is found in a later scene: the test hands it over, and the
    // player uses it on the hole through the bar and the pointer.
    Item* cover = FindItemByName("LIGHT_SWITCH_COVER");
    ASSERT_TRUE(cover);
    Inventario.AddItem(cover);
    ASSERT_TRUE(cover->InInventory);
    ASSERT_EQ(PlayText("use LIGHT_SWITCH_COVER on ZOOM_SWITCH_HOLE\nidle 20\nexpect HAVE@HINT_SWITCH_PLACED\n"
                       "expect DONTHAVE@GENERAL_SWITCH_OFF\n",
                       "place"),
              0)
        << Why();
    EXPECT_FALSE(cover->InInventory);
    EXPECT_TRUE(FindItemByName("ZOOM_SWITCH_ON")->mc->visible());
    EXPECT_EQ(FindItemByName("LIGHT_SWITCH")->mc->childByName("mcGraph")->currentLabel(), "On");

    ASSERT_EQ(Play("light_switch.txt"), 0) << Why();
    EXPECT_TRUE(Screenshot("door_dark"));
    EXPECT_EQ(FindItemByName("LIGHT_SWITCH")->mc->childByName("mcGraph")->currentLabel(), "On");
    EXPECT_TRUE(FindItemByName("ZOOM_SWITCH_ON")->mc->visible());
    EXPECT_FALSE(FindItemByName("ZOOM_SWITCH_OFF")->mc->visible());
    for (const char* id : {"DARKNESS_DOOR", "DARKNESS_ZOOM_LIGHT_SWITCH"})
        EXPECT_FALSE(FindItemByName(id)->mc->childByName("mcGraph")->visible()) << id << " light again";
}

TEST_F(LightSwitchPlay, DarkWhileOffInEveryBuiltScene) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    ASSERT_EQ(PlayText("tap AUX_ZOOM_LIGHT_SWITCH\nidle 20\n", "enter"), 0) << Why();
    Inventario.AddItem(FindItemByName("LIGHT_SWITCH_COVER"));
    ASSERT_EQ(PlayText("use LIGHT_SWITCH_COVER on ZOOM_SWITCH_HOLE\nidle 20\ntap "
                       "AUX_ZOOM_LIGHT_SWITCH_COVER\nidle 20\ntap ARROW_ZOOM_SWITCH\nidle 20\n",
                       "off"),
              0)
        << Why();
    EXPECT_EQ(FindItemByName("LIGHT_SWITCH")->mc->childByName("mcGraph")->currentLabel(), "Off");
    EXPECT_TRUE(SceneShot("door_dark_scene"));
    for (const char* id : {"DARKNESS_DOOR", "DARKNESS_CABINET", "DARKNESS_CLOTHES_ZOOM",
                           "DARKNESS_PLANK_ZOOM1", "DARKNESS_WOOD_PLANK_ZOOM2", "DARKNESS_ZOOM_LIGHT_SWITCH"})
        EXPECT_TRUE(FindItemByName(id)->mc->childByName("mcGraph")->visible()) << id;
}

}  // namespace
