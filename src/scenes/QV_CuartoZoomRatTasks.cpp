// The rat trap close-up: the bowl, then the board and the cheese in either
// order; with all three in place the rat runs out of its hole and is caught
// under the bowl, where the player takes it. The wall shows the trap too.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

// The board or the cheese placed once the bowl stands; before it, a remark.
void PlaceOnTrap(Item* spot, const std::string& item, const std::string& onWall, const std::string& here,
                 const std::string& flag) {
    Friend* f = UseList(spot, item);
    if (!f) return;
    Task* decide = f->AddTask("DECIDE_BOWL_PLACED", "CONDITIONAL", "", std::string(), "DUMMY");
    decide->AddCondition("HAVE@BOWL_PLACED", "DUMMY_COLOCA");
    decide->AddCondition("ELSE", "PANEL");
    Dummy(f, "DUMMY_COLOCA", "");
    Visible(f, onWall, true, "DUMMY_COLOCA");
    Visible(f, here, true, "DUMMY_COLOCA");
    Flag(f, true, flag, "DUMMY_COLOCA");
    Inventory(f, "DROP", item, "DUMMY_COLOCA");
    Fire(f, "DELAY_RUN", "DELAY_CUARTO_ZOOM_RAT", "DELAY_CUARTO_ZOOM_RAT_RUN", "DUMMY_COLOCA");
    Task* say = Say(f, "PANEL", Text("SOMETHING_FIRST"), "");
    say->DeltaX = 200;
    say->DeltaY = 80;
}

// Runs after every placing; only the third finds the trap complete. The rat
// runs out, then behind the bowl, and is left caught while the cheese fades.
void RatRun(Friend* f) {
    Decide(f, "DECIDE_TRAP_READY", "HAVE@BOARD_PLACED;HAVE@CHEESE_PLACED;HAVE@BOWL_PLACED", "DUMMY_CORRE",
           "DUMMY");
    Dummy(f, "DUMMY_CORRE", "");
    Visible(f, "RAT_RUN", true, "DUMMY_CORRE");
    Sound(f, "raton_chillido", false, "DUMMY_CORRE");
    PlayFrom(f, "RAT_RUN", "RatRunOut", true, "DUMMY_CORRE");
    Visible(f, "VAMPIRE_RAT", true, "DUMMY_CORRE");
    Visible(f, "TRAP_CHEESE", false, "DUMMY_CORRE");

    PlayFrom(f, "RAT_RUN", "RatBehind", true, "RAT_RUN_GPLAY_RatRunOut");
    for (const char* id :
         {"BOTTOM_BOWL", "ZOOM_RAT_BOARD", "DARKNESS_HOLE_LIT", "DARKNESSS_ZOOM_RAT", "ARROW_ZOOM_RAT"})
        BringForward(f, id, "RAT_RUN_GPLAY_RatRunOut");

    Visible(f, "AUX_RAT_TRAP", false, "RAT_RUN_GPLAY_RatBehind");
    Visible(f, "AUX_TAKE_RAT", true, "RAT_RUN_GPLAY_RatBehind");
    BringForward(f, "AUX_TAKE_RAT", "MUESTRA_AUX_TAKE_RAT");
    Fade(f, "ZOOM_RAT_CHEESE", 100, 0, 30, "RAT_RUN_GPLAY_RatBehind");
    StopAt(f, "RAT_RUN", "RatDone", "ALPHA_ZOOM_RAT_CHEESE");
}

}  // namespace

void QV_CuartoZoomRatTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_RAT")) return;
    AddFixedObjects("CUARTO_ZOOM_RAT", {"DELAY_CUARTO_ZOOM_RAT_RUN"});
    Scene* scene = Main::curScene();

    if (Friend* f = StartList("CUARTO_ZOOM_RAT")) {
        for (const char* id :
             {"CANDLE_INVENTORY", "MATCHBOOK", "BOWL_ITEM", "CHEESE_CHUNK", "WOOD_PLANK_ITEM"})
            Inventory(f, "ADD", id, "DUMMY");
        Flag(f, true, "GENERAL_SWITCH_OFF", "DUMMY");
        Flag(f, true, "RAT_HOLE_LIT", "DUMMY");
    }
    if (Friend* f = DelayList("CUARTO_ZOOM_RAT", "DELAY_CUARTO_ZOOM_RAT_RUN")) {
        Dummy(f, "DUMMY", "START");
        RatRun(f);
    }

    Display("mcZoomRatBoard", "ZOOM_RAT_BOARD");
    TapList(Thing("mcRatRun", "RAT_RUN"));
    if (Item* hole = Display("mcRatHoleZoom", "RAT_HOLE_ZOOM"))
        AddVisibleCondition(*hole, "mcGraph.mcRatPlug", "DONTHAVE@PLUG_TAKEN");
    if (Item* dark = Display("mcDarknessHoleLit", "DARKNESS_HOLE_LIT"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF;HAVE@RAT_HOLE_LIT");
    if (Item* dark = Display("mcDarknesssZoomRat", "DARKNESSS_ZOOM_RAT"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF;DONTHAVE@RAT_HOLE_LIT");
    Display("mcZoomRatCheese", "ZOOM_RAT_CHEESE");
    Display("mcTopBowl", "TOP_BOWL");
    GoToOnTap(Thing("mcArrowZoomRat", "ARROW_ZOOM_RAT"), "CUARTO_VAMPIRE");

    // The trap spot takes the three things and no taps.
    if (Item* spot = Display("mcAuxRatTrap", "AUX_RAT_TRAP")) {
        PlaceOnTrap(spot, "CHEESE_CHUNK", "TRAP_CHEESE", "ZOOM_RAT_CHEESE", "CHEESE_PLACED");
        PlaceOnTrap(spot, "WOOD_PLANK_ITEM", "TRAP_BOARD", "ZOOM_RAT_BOARD", "BOARD_PLACED");
        if (Friend* f = UseList(spot, "BOWL_ITEM")) {
            for (const char* id : {"TRAP_BOWL", "BOWL_BASE", "BOTTOM_BOWL", "TOP_BOWL"})
                Visible(f, id, true, "DUMMY");
            Flag(f, true, "BOWL_PLACED", "DUMMY");
            Inventory(f, "DROP", "BOWL_ITEM", "DUMMY");
            Fire(f, "DELAY_RUN", "DELAY_CUARTO_ZOOM_RAT", "DELAY_CUARTO_ZOOM_RAT_RUN", "DUMMY");
        }
    }
    Display("mcBottomBowl", "BOTTOM_BOWL");

    // The caught rat goes into the bar; the wall's rat goes with it.
    if (Friend* f = TapList(Thing("mcAuxTakeRat", "AUX_TAKE_RAT"))) {
        Inventory(f, "ADD", "RAT", "DUMMY");
        for (const char* id : {"RAT_RUN", "VAMPIRE_RAT", "AUX_TAKE_RAT"}) Visible(f, id, false, "DUMMY");
        Info(f, "RAT", Text("RAT"), "GANA_RAT");
    }
    GoToOnTap(Thing("mcAuxRatHole", "AUX_RAT_HOLE"), "CUARTO_ZOOM_RAT_HOLE");

    for (const char* clip :
         {"mcRatRun", "mcZoomRatBoard", "mcBottomBowl", "mcZoomRatCheese", "mcTopBowl", "mcAuxTakeRat"})
        HideAtBuild(scene, clip);
}
