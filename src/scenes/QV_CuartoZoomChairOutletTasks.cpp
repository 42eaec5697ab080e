// The outlet beside the armchair: moved aside, it uncovers a key with a
// square handle in the hole behind it.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

void QV_CuartoZoomChairOutletTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_CHAIR_OUTLET")) return;
    AddFixedObjects("CUARTO_ZOOM_CHAIR_OUTLET");
    Scene* scene = Main::curScene();

    TapList(Thing("mcSquareKey", "SQUARE_KEY"));
    if (Item* dark = Display("mcDarknessOutletZoom", "DARKNESS_OUTLET_ZOOM"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    Display("mcOutletKey", "OUTLET_KEY");
    Display("mcOutletHole", "OUTLET_HOLE");
    // The armchair close-up shows its outlet moved from now on, moved here
    // or not.
    if (Friend* f = TapList(Thing("mcArrowChairZoomOutlet", "ARROW_CHAIR_ZOOM_OUTLET"))) {
        GoTo(f, "CUARTO_ZOOM_CHAIR", "DUMMY");
        StopAt(f, "OUTLET_CHAIR", "Moved", "DUMMY");
    }
    Display("mcOutlet", "OUTLET");
    if (Friend* f = TapList(Thing("mcAuxSquareKey", "AUX_SQUARE_KEY"))) {
        Visible(f, "AUX_SQUARE_KEY", false, "DUMMY");
        Inventory(f, "ADD", "SQUARE_KEY", "DUMMY");
        Visible(f, "OUTLET_KEY", false, "DUMMY");
        Flag(f, true, "SQUARE_KEY_TAKEN", "DUMMY");
        // The outlet's hint is done with the key in hand: the next one speaks of it.
        Flag(f, true, "HINT_OUTLET_MOVED", "DUMMY");
        Info(f, "SQUARE_KEY", Text("SQUARE_KEY"), "GANA_SQUARE_KEY");
    }
    if (Friend* f = TapList(Thing("mcAuxOutletZoom", "AUX_OUTLET_ZOOM"))) {
        Visible(f, "AUX_OUTLET_ZOOM", false, "DUMMY");
        StopAt(f, "OUTLET", "Moved", "DUMMY");
        Visible(f, "AUX_SQUARE_KEY", true, "DUMMY");
        Sound(f, "Interruptor_coloca", false, "DUMMY");
    }

    HideAtBuild(scene, "mcAuxSquareKey");
}
