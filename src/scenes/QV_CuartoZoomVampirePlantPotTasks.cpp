// The plant pot close-up: a stone lies in the pot; a tap takes it.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

void QV_CuartoZoomVampirePlantPotTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_VAMPIRE_PLANT_POT")) return;
    AddFixedObjects("CUARTO_ZOOM_VAMPIRE_PLANT_POT");

    if (Item* dark = Display("mcDarknessPlantPotZoom", "DARKNESS_PLANT_POT_ZOOM"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    // The stone's description comes with it, not after it.
    if (Friend* f = TapList(Thing("mcPlantRock", "PLANT_ROCK"))) {
        Flag(f, true, "HINT_STONE_TAKEN", "DUMMY");
        Inventory(f, "ADD", "ROCK", "DUMMY");
        Info(f, "ROCK", Text("ROCK"), "DUMMY");
        Visible(f, "PLANT_ROCK", false, "DUMMY");
    }
    GoToOnTap(Thing("mcArrowVampirePlantPot", "ARROW_VAMPIRE_PLANT_POT"), "CUARTO_VAMPIRE");
}
