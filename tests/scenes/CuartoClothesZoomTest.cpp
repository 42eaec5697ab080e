#include "RoomPlay.h"
#include "RoomScenes.h"

namespace {

using ClothesZoomTest = RoomScenes;

TEST_F(ClothesZoomTest, ObjectsAndTheirRules) {
    CheckWellFormed("CUARTO_CLOTHES_ZOOM");
    EXPECT_EQ(ThingIds("CUARTO_CLOTHES_ZOOM"),
              (std::vector<std::string>{"JACKET_ZOOM", "UMBRELLA_ZOOM", "DARKNESS_CLOTHES_ZOOM", "AUX_SLEEVE",
                                        "AUX_PIECE_PAPER", "PIECE_PAPER", "UMBRELLA_ITEM",
                                        "ARROW_CLOTHES_ZOOM", "SACO_VOLADOR"}));
    CheckDisplayObjects("CUARTO_CLOTHES_ZOOM", {"JACKET_ZOOM", "DARKNESS_CLOTHES_ZOOM", "SACO_VOLADOR"});
    CheckHiddenAtBuild("CUARTO_CLOTHES_ZOOM", {"mcAuxPiecePaper"});
    CheckTapsReach("CUARTO_CLOTHES_ZOOM", {"UMBRELLA_ZOOM", "AUX_SLEEVE", "ARROW_CLOTHES_ZOOM"});
    CheckOffStage({"PIECE_PAPER", "UMBRELLA_ITEM"});
    EXPECT_EQ(VisibleConditionsOf("JACKET_ZOOM"),
              (std::vector<std::string>{"mcGraph/mcPaper DONTHAVE@PAPER_TAKEN"}));
}

TEST_F(ClothesZoomTest, PaperTakenBlowsTheCoatAwayOnASecondLine) {
    EXPECT_EQ(Lines(TapList("AUX_PIECE_PAPER")),
              (std::vector<std::string>{
                  "DUMMY: DUMMY  after START",
                  "GANA_PIECE_PAPER: INVENTORY ITEM ADD PIECE_PAPER after DUMMY",
                  "CAMBIA_INFO_PIECE_PAPER: ITEM INFO Un pedazo de papel PIECE_PAPER after GANA_PIECE_PAPER",
                  "OCULTA_AUX_PIECE_PAPER: ITEM VISIBLE false AUX_PIECE_PAPER after GANA_PIECE_PAPER",
                  "ADD_PAPER_TAKEN: ACTION ADD PAPER_TAKEN after DUMMY",
                  "SACO_VOLADOR_GPLAY_Vuela: ITEM GOTOANDPLAY SACO_VOLADOR @Vuela SYNC after ADD_PAPER_TAKEN",
                  "SACO_VOLADOR_GPLAY_Vuela2: ITEM GOTOANDPLAY SACO_VOLADOR @Vuela2 SYNC after "
                  "SACO_VOLADOR_GPLAY_Vuela",
                  "OCULTA_SACO_VOLADOR: ITEM VISIBLE false SACO_VOLADOR after SACO_VOLADOR_GPLAY_Vuela2",
                  "OCULTA_COAT: ITEM VISIBLE false COAT after SACO_VOLADOR_GPLAY_Vuela2",
              }));
    // The umbrella's first task hangs on the start itself.
    EXPECT_EQ(Line(TapList("UMBRELLA_ZOOM")->Tasks[0]), "INVENTORY ITEM ADD UMBRELLA_ITEM after START");
    Friend* read = List("PIECE_PAPER", "INVENTORYCUARTOCLOTHESZOOM");
    ASSERT_TRUE(read);
    Task* decide = read->FindTask("DECIDE_HINT_BOOK");
    ASSERT_TRUE(decide && decide->Conditions.size() == 2);
    EXPECT_EQ(decide->Conditions[0]->ConditionText, "IN_SCENE@CUARTO_HINT_BOOK;HAVE@HINTBOOK_PAGE_SIX");
    EXPECT_EQ(read->FindTask("SCREEN_PAPER")->FrameLabel, "Paper");
    EXPECT_EQ(read->FirstInvTask, read->FindTask("DUMMY"));
}

struct CoatRackPlay : RoomPlay {};

TEST_F(CoatRackPlay, UmbrellaSleeveAndPaper) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    ASSERT_EQ(PlayText("tap AUX_CLOTHES\nidle 20\ntap AUX_SLEEVE\nidle 10\n", "look"), 0) << Why();
    EXPECT_TRUE(SceneShot("coat_rack_scene"));
    ASSERT_EQ(PlayText("tap ARROW_CLOTHES_ZOOM\nidle 20\n", "back"), 0) << Why();
    ASSERT_EQ(Play("coat_rack.txt"), 0) << Why();
    EXPECT_TRUE(Screenshot("coat_rack"));
    EXPECT_FALSE(FindItemByName("COAT")->mc->visible()) << "the coat has flown off the door wall too";
    EXPECT_FALSE(FindItemByName("UMBRELLA")->mc->visible());
    EXPECT_TRUE(FindItemByName("AUX_SLEEVE")->mc->visible()) << "the sleeve is turned back on leaving";
    EXPECT_EQ(Engine.curScene->Name, "CUARTO_DOOR");
}

}  // namespace
