// The plank close-up: the crowbar pries the plank off, leaving a loose board
// and a hole that leads on to the close-up behind it.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

// Sets up a two-step removal: the crowbar's list loosens the board and reveals two hotspots, then
// a tap on one takes the board and a tap on the other goes through the hole. Both steps move the
// close-up WOOD_PLANK_ZOOM1 and its counterpart WOOD_PLANK to matching frames, so the two views
// agree. The flag SACO_MADERA records that the crowbar has done its work.
void QV_CuartoPlankZoom1Tasks::Run() {
    if (!BeginSceneScript("CUARTO_PLANK_ZOOM1")) return;
    AddFixedObjects("CUARTO_PLANK_ZOOM1");
    Scene* scene = Main::curScene();

    if (Friend* f = StartList("CUARTO_PLANK_ZOOM1")) Inventory(f, "ADD", "CROWBAR", "DUMMY");

    if (Item* dark = Display("mcDarknessPlankZoom1", "DARKNESS_PLANK_ZOOM1"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");

    // Taps pass through the plank; only the crowbar acts on it, once.
    if (Item* plank = Display("mcWoodPlankZoom1", "WOOD_PLANK_ZOOM1")) {
        if (Friend* f = plank->AddFriend("CROWBAR")) {
            Dummy(f, "DUMMY", "START");
            // DUMMY_SACA has no predecessor, so it starts only through this decision. Once
            // SACO_MADERA is held, a second use of the crowbar starts nothing.
            Decide(f, "DECIDE_SACO_MADERA", "DONTHAVE@SACO_MADERA", "DUMMY_SACA", "DUMMY");
            Dummy(f, "DUMMY_SACA", "");
            StopAt(f, "WOOD_PLANK_ZOOM1", "BoardRemoved", "DUMMY_SACA");
            Visible(f, "AUX_PLANK_HOLE", true, "DUMMY_SACA");
            Visible(f, "AUX_WOOD_PLANK", true, "DUMMY_SACA");
            StopAt(f, "WOOD_PLANK", "Removed", "DUMMY_SACA");
            Events(f, false, "WOOD_PLANK_ZOOM1", "DUMMY_SACA");
            Sound(f, "madera_saca", false, "DUMMY_SACA");
            Flag(f, true, "SACO_MADERA", "DUMMY_SACA");
            OnItem(f, "DROP_DISABLED_WOOD_PLANK_ZOOM1", "DROP_DISABLED", std::string(), "WOOD_PLANK_ZOOM1",
                   "DUMMY_SACA");
        }
    }
    if (Friend* f = TapList(Thing("mcAuxPlankHole", "AUX_PLANK_HOLE")))
        GoTo(f, "CUARTO_PLANK_ZOOM2", "DUMMY");
    if (Friend* f = TapList(Thing("mcArrowPlankZoom1", "ARROW_PLANK_ZOOM1"))) GoTo(f, "CUARTO_DOOR", "DUMMY");
    if (Friend* f = TapList(Thing("mcAuxWoodPlank", "AUX_WOOD_PLANK"))) {
        Inventory(f, "ADD", "WOOD_PLANK_ITEM", "DUMMY");
        // The notice follows the step that adds the board to the inventory, not DUMMY as the
        // others do.
        Info(f, "WOOD_PLANK_ITEM", Text("BOARD"), "GANA_WOOD_PLANK_ITEM");
        Visible(f, "AUX_WOOD_PLANK", false, "DUMMY");
        StopAt(f, "WOOD_PLANK_ZOOM1", "BoardTaken", "DUMMY");
        StopAt(f, "WOOD_PLANK", "Taken", "DUMMY");
    }
    Display("mcWoodPlankItem", "WOOD_PLANK_ITEM");

    // Both hotspots wait for the crowbar's list to show them. Taking the board hides its own
    // again, while the hole stays open to taps.
    HideAtBuild(scene, "mcAuxPlankHole");
    HideAtBuild(scene, "mcAuxWoodPlank");
}
