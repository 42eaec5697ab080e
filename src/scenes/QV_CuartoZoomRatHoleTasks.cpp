// The rat hole close-up: the lit candle lights the hole (here, in the trap
// close-up and on the wall) and shows a plug out of reach at its back, which
// the umbrella hooks out.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

void QV_CuartoZoomRatHoleTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_RAT_HOLE")) return;
    AddFixedObjects("CUARTO_ZOOM_RAT_HOLE");
    Scene* scene = Main::curScene();

    if (Friend* f = StartList("CUARTO_ZOOM_RAT_HOLE")) {
        for (const char* id : {"CANDLE_INVENTORY", "MATCHBOOK", "LIGHT_SWITCH_COVER"})
            Inventory(f, "ADD", id, "DUMMY");
    }

    Display("mcRatHoleCandle", "RAT_HOLE_CANDLE");
    if (Item* dark = Display("mcDarknessZoomHole", "DARKNESS_ZOOM_HOLE"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF;DONTHAVE@RAT_HOLE_LIT");

    // Only a burning candle lights the hole; the plug shows once the light
    // has grown.
    if (Item* hole = Display("mcHoleLight", "HOLE_LIGHT")) {
        AddVisibleCondition(*hole, "mcGraph.mcZoomRatHolePlug", "DONTHAVE@PLUG_TAKEN");
        if (Friend* f = UseList(hole, "CANDLE_INVENTORY")) {
            Decide(f, "DECIDE_CANDLE_LIT", "HAVE@CANDLE_LIT", "DUMMY_ENCIENDE", "DUMMY");
            Dummy(f, "DUMMY_ENCIENDE", "");
            Visible(f, "RAT_HOLE_CANDLE", true, "DUMMY_ENCIENDE");
            Inventory(f, "DROP", "CANDLE_INVENTORY", "DUMMY_ENCIENDE");
            PlayFrom(f, "HOLE_LIGHT", "Lit", true, "DUMMY_ENCIENDE");
            StopAt(f, "RAT_HOLE", "Lit", "DUMMY_ENCIENDE");
            StopAt(f, "RAT_HOLE_ZOOM", "LitUp", "DUMMY_ENCIENDE");
            StopAt(f, "HOLE_LIGHT", "LitDone", "HOLE_LIGHT_GPLAY_Lit");
            Flag(f, true, "RAT_HOLE_LIT", "HOLE_LIGHT_GPLAY_Lit");
            Visible(f, "AUX_PLUG", true, "HOLE_LIGHT_GSTOP_LitDone");
        }
    }

    // A candle object that is never given: its matchbook list starts only
    // from the inventory, so it never runs.
    if (Item* candle = Thing("mcCandleItem", "CANDLE_ITEM")) {
        TapList(candle);
        UseList(candle, "MATCHBOOK", true);
    }

    if (Item* plug = Thing("mcAuxPlug", "AUX_PLUG")) {
        if (Friend* f = TapList(plug)) {
            Task* say = Say(f, "PANEL", Text("CANT_REACH"), "DUMMY");
            say->DeltaX = -170;
            say->DeltaY = 30;
        }
        if (Friend* f = UseList(plug, "UMBRELLA_ITEM")) {
            Inventory(f, "ADD", "PLUG", "DUMMY");
            Sound(f, "gana_item", false, "DUMMY");
            Info(f, "PLUG", Text("PLUG"), "DUMMY");
            Flag(f, true, "PLUG_TAKEN", "DUMMY");
            Visible(f, "AUX_PLUG", false, "DUMMY");
        }
    }
    GoToOnTap(Thing("mcArrowZoomRatHole", "ARROW_ZOOM_RAT_HOLE"), "CUARTO_ZOOM_RAT");
    if (Item* dark = Display("mcDarknesssZoomRatHoleLit", "DARKNESSS_ZOOM_RAT_HOLE_LIT"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF;HAVE@RAT_HOLE_LIT");

    HideAtBuild(scene, "mcAuxPlug");
    HideAtBuild(scene, "mcRatHoleCandle");
}
