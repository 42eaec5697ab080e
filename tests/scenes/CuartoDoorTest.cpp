#include "RoomScenes.h"

namespace {

using DoorTest = RoomScenes;

TEST_F(DoorTest, ObjectsAndTheirRules) {
    CheckWellFormed("CUARTO_DOOR");
    EXPECT_EQ(ThingIds("CUARTO_DOOR"), (std::vector<std::string>{"WALLPAPER",
                                                                 "WOOD_PLANK",
                                                                 "DOOR",
                                                                 "LIGHT_SWITCH",
                                                                 "AUX_ZOOM_LIGHT_SWITCH",
                                                                 "DARKNESS_DOOR",
                                                                 "JACKET",
                                                                 "COAT",
                                                                 "UMBRELLA_HOOK",
                                                                 "UMBRELLA",
                                                                 "CABINET2",
                                                                 "GLOVE",
                                                                 "AUX_CABINET",
                                                                 "CROWBAR",
                                                                 "LIGHT_SWITCH_COVER",
                                                                 "AUX_CLOTHES",
                                                                 "FLECHA_DOOR_LEFT",
                                                                 "FLECHA_DOOR_RIGHT",
                                                                 "TEXTO_PARED_FINAL",
                                                                 "AUX_PUERTA_FINAL",
                                                                 "AUX_TAPIZ"}));
    CheckDisplayObjects("CUARTO_DOOR", {"LIGHT_SWITCH", "DARKNESS_DOOR", "JACKET", "COAT", "UMBRELLA_HOOK",
                                        "UMBRELLA", "CABINET2", "CROWBAR", "TEXTO_PARED_FINAL", "AUX_TAPIZ"});
    CheckHiddenAtBuild("CUARTO_DOOR", {"mcAuxPuertaFinal", "mcWallpaper"});
    CheckTapsReach("CUARTO_DOOR", {"WOOD_PLANK", "DOOR", "AUX_ZOOM_LIGHT_SWITCH", "AUX_CABINET",
                                   "AUX_CLOTHES", "FLECHA_DOOR_LEFT", "FLECHA_DOOR_RIGHT"});
    CheckOffStage({"GLOVE", "CROWBAR", "LIGHT_SWITCH_COVER"});
    EXPECT_TRUE(TapList("GLOVE") && TapList("GLOVE")->Tasks.empty()) << "an empty tap list: not tappable";
    EXPECT_EQ(VisibleConditionsOf("DARKNESS_DOOR"),
              (std::vector<std::string>{"mcGraph HAVE@GENERAL_SWITCH_OFF"}));
    EXPECT_EQ(VisibleConditionsOf("CABINET2"),
              (std::vector<std::string>{
                  "mcGraph/mcDial DONTHAVE@DIAL_TAKEN;HAVE@GHOST_SHOW_DIAL",
                  "mcGraph/mcCandle DONTHAVE@CANDLE_TAKEN", "mcGraph/mcBottomDrawer HAVE@BOTTOM_DRAWER_OPEN",
                  "mcGraph/mcMidDrawer HAVE@MID_DRAWER_OPEN", "mcGraph/mcTopDrawer HAVE@TOP_DRAWER_OPEN",
                  "mcGraph/mcGlove HAVE@TOP_DRAWER_OPEN;DONTHAVE@GLOVE_TAKEN"}));
    // The clue pictures have a frame for each solution of the touch lock.
    for (const char* clue : {"mcWallpaper.mcGraph.mc6684024", "mcWallpaper.mcGraph.mc3786014"}) {
        rt::Clip* wallpaper = Main::FindScene("CUARTO_DOOR")->Movie;
        FindItemByName("WALLPAPER")->mc->childByName("mcGraph")->gotoAndStop("Scratch3");
        rt::ClipPtr c = wallpaper->descendant(clue);
        ASSERT_TRUE(c) << clue;
        for (const char* frame : {"1", "2", "3", "4"})
            EXPECT_TRUE(c->hasLabel(frame)) << clue << " " << frame;
    }
}

TEST_F(DoorTest, StartOfPlaySlamsTheDoorThenSpeaks) {
    EXPECT_EQ(
        Lines(List("DELAY_CUARTO_DOOR", "DELAY_CUARTO_DOOR_INTRO")),
        (std::vector<std::string>{
            "LUNCHER: LUNCHER  after START",
            "MUESTRA_INVENTARIO: INVENTORY VISIBLE true after LUNCHER",
            "DOOR_GSTOP_Open: ITEM GOTOANDSTOP DOOR @Open after LUNCHER",
            "MUESTRA_MASCARA_CHICA: VELMORA_SHOW_MASK SMALL after LUNCHER",
            "A_CUARTO_DOOR: SCENE CHANGE CUARTO_DOOR +40 after LUNCHER",
            "DOOR_GSTOP_Normal: ITEM GOTOANDSTOP DOOR @Normal after A_CUARTO_DOOR",
            "START_puerta_slam: SOUND SINCRONO puerta_slam after A_CUARTO_DOOR",
            "START_puerta_quita_seguro: SOUND SINCRONO puerta_quita_seguro after START_puerta_slam",
            "PANEL_1: PANEL 0 ¡QUÉ DIABLOS! after START_puerta_quita_seguro",
            "PANEL_2: PANEL 0 No me gusta estar encerrado en este lugar. Será mejor que busque la forma de "
            "salir. after PANEL_1",
            "MUESTRA_HINT_BUTTON: HINT_BUTTON SHOW after PANEL_2",
        }));
    Friend* f = List("DELAY_CUARTO_DOOR", "DELAY_CUARTO_DOOR_INTRO");
    const Task* second = f->FindTask("PANEL_2");
    EXPECT_EQ(second->MovieName, "mcGuiaPanelIntro");
    EXPECT_EQ(second->PanelPlacement, "BOTTOM;CENTER");
    EXPECT_EQ(second->DeltaX, 20);
    EXPECT_EQ(Texts(f->FindTask("PANEL_1"))[1], "WHAT THE HELL!");
    EXPECT_EQ(Texts(second)[1], "I don't like being locked in this place. I'd better find a way out.");
    EXPECT_FALSE(f->FindTask("A_CUARTO_DOOR")->Transition);
}

TEST_F(DoorTest, ExitDoorEventHidesTheArrowsSetsTheDoorAjarAndWrites) {
    EXPECT_EQ(Lines(List("DELAY_CUARTO_DOOR", "DELAY_CUARTO_DOOR_FINAL")),
              (std::vector<std::string>{
                  "LUNCHER: LUNCHER  after START",
                  "OCULTA_FLECHA_DOOR_LEFT: ITEM VISIBLE false FLECHA_DOOR_LEFT after LUNCHER",
                  "OCULTA_FLECHA_DOOR_RIGHT: ITEM VISIBLE false FLECHA_DOOR_RIGHT after LUNCHER",
                  "DISABLE_EVENTS_DOOR: DISABLE_EVENTS  DOOR after LUNCHER",
                  "A_CUARTO_DOOR: SCENE CHANGE CUARTO_DOOR +20 after LUNCHER",
                  "START_puerta_abre_suspenso: SOUND ASINCRONO puerta_abre_suspenso after A_CUARTO_DOOR",
                  "DOOR_GSTOP_Semi: ITEM GOTOANDSTOP DOOR @Semi +20 after A_CUARTO_DOOR",
                  "ENABLE_EVENTS_DOOR: ENABLE_EVENTS  DOOR after A_CUARTO_DOOR",
                  "ADD_PUERTA_FINAL: ACTION ADD PUERTA_FINAL after A_CUARTO_DOOR",
                  "TEXTO_PARED_FINAL_GPLAY_Escribe: ITEM GOTOANDPLAY TEXTO_PARED_FINAL @Escribe SYNC after "
                  "DOOR_GSTOP_Semi",
                  "START_terror_aviso_previo: SOUND ASINCRONO terror_aviso_previo after DOOR_GSTOP_Semi",
              }));
}

TEST_F(DoorTest, BranchesOfTheDoorTheWallpaperAndTheRightArrow) {
    struct Case {
        const char* id;
        const char* decide;
        std::vector<std::pair<std::string, std::string>> branches;
    };
    const Case cases[] = {
        {"DOOR", "DECIDE_PUERTA_FINAL", {{"HAVE@PUERTA_FINAL", "DUMMY_ABRE"}, {"ELSE", "PANEL"}}},
        {"WALLPAPER",
         "DECIDE_SCRATCH",
         {{"DONTHAVE@SCRATCH_ONE_SHOWN;DONTHAVE@SCRATCH_TWO_SHOWN;DONTHAVE@SCRATCH_THREE_SHOWN", "DUMMY_1"},
          {"HAVE@SCRATCH_ONE_SHOWN;DONTHAVE@SCRATCH_TWO_SHOWN;DONTHAVE@SCRATCH_THREE_SHOWN", "DUMMY_2"},
          {"HAVE@SCRATCH_ONE_SHOWN;HAVE@SCRATCH_TWO_SHOWN;DONTHAVE@SCRATCH_THREE_SHOWN", "DUMMY_3"},
          {"ELSE", "NADA"}}},
        {"FLECHA_DOOR_RIGHT",
         "DECIDE_SYMBOLS_VIEWED",
         {{"HAVE@GENERAL_SWITCH_OFF;HAVE@LIGHTBRIGHT_WORKING;HAVE@CURTAINS_CLOSED",
           "ADD_HINT_SYMBOLS_VIEWED"},
          {"ELSE", "NADA"}}},
    };
    for (const Case& c : cases) {
        Friend* f = TapList(c.id);
        ASSERT_TRUE(f) << c.id;
        Task* decide = f->FindTask(c.decide);
        ASSERT_TRUE(decide) << c.id;
        ASSERT_EQ(decide->Conditions.size(), c.branches.size()) << c.id;
        for (size_t i = 0; i < c.branches.size(); ++i) {
            EXPECT_EQ(decide->Conditions[i]->ConditionText, c.branches[i].first) << c.id;
            EXPECT_EQ(decide->Conditions[i]->Value, c.branches[i].second) << c.id;
        }
    }
    // The open door leaves only the doorway to tap, inventory included.
    const Task* block = TapList("DOOR")->FindTask("BLOQUEA_MOUSE");
    ASSERT_TRUE(block);
    EXPECT_EQ(block->EnabledMenuItems, "AUX_PUERTA_FINAL");
    EXPECT_TRUE(block->WalkBlocked && block->MenuSceneBlocked && block->InventoryBlocked &&
                block->SceneDragBlocked && block->InventoryDragBlocked);
    EXPECT_EQ(Line(TapList("DOOR")->FindTask("PANEL")),
              "PANEL 0 La puerta no tiene manija. No veo la forma de "
              "abrirla. after ''");
    EXPECT_EQ(TapList("DOOR")->FindTask("PANEL")->DeltaY, 40);
    const Task* clue = TapList("WALLPAPER")->FindTask("CLUE_GSTOP_1");
    EXPECT_EQ(clue->FrameLabel, "<SOLUTION_INDEX_TOUCHDOOR>");
    EXPECT_TRUE(TapList("WALLPAPER")->FindTask("DISABLE_EVENTS_WALLPAPER"));
}

TEST_F(DoorTest, WaysOutAndTheItemsTheWallpaperTakes) {
    const std::vector<std::pair<std::string, std::string>> cuts = {
        {"WOOD_PLANK", "SCENE CHANGE CUARTO_PLANK_ZOOM1 after DUMMY"},
        {"AUX_ZOOM_LIGHT_SWITCH", "SCENE CHANGE CUARTO_ZOOM_SWITCH after DUMMY"},
        {"AUX_CABINET", "SCENE CHANGE CUARTO_CABINET after DUMMY"},
        {"AUX_CLOTHES", "SCENE CHANGE CUARTO_CLOTHES_ZOOM after DUMMY"},
        {"FLECHA_DOOR_LEFT", "DELAY  0 DELAY_CUARTO_WINDOW >DELAY_CUARTO_WINDOW_INTRO after START"},
        {"FLECHA_DOOR_RIGHT", "DELAY  0 DELAY_CUARTO_TV >DELAY_CUARTO_TV_INTRO after DUMMY"},
        {"AUX_PUERTA_FINAL", "DELAY  0 DELAY_CUARTO_FINAL >DELAY_CUARTO_FINAL_INTRO after DUMMY"},
    };
    for (const auto& [id, want] : cuts) {
        Friend* f = TapList(id);
        ASSERT_TRUE(f) << id;
        bool found = false;
        for (const Task* t : f->Tasks) found = found || Line(t) == want;
        EXPECT_TRUE(found) << id << ": " << ::testing::PrintToString(Lines(f));
    }
    EXPECT_EQ(Lines(List("AUX_TAPIZ", "KNIFE")),
              (std::vector<std::string>{"DUMMY: DUMMY  after START",
                                        "MUESTRA_WALLPAPER: ITEM VISIBLE true WALLPAPER after DUMMY",
                                        "START_raspa: SOUND ASINCRONO raspa after DUMMY",
                                        "OCULTA_AUX_TAPIZ: ITEM VISIBLE false AUX_TAPIZ after DUMMY"}));
    const Task* glass = List("AUX_TAPIZ", "GLASS_PIECE")->FindTask("PANEL");
    ASSERT_TRUE(glass);
    EXPECT_TRUE(glass->MovieName.empty()) << "the default text panel";
    EXPECT_EQ(Texts(glass)[1], "It would be very dangerous to use the glass as is");
    const Task* info = TapList("LIGHT_SWITCH_COVER")->FindTask("CAMBIA_INFO_LIGHT_SWITCH_COVER");
    ASSERT_TRUE(info);
    EXPECT_EQ(Texts(info)[0], "Un interruptor de luz");
    EXPECT_EQ(Texts(info)[1], "A light switch");
}

}  // namespace
