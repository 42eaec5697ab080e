// The pipe crack close-up: a key lies inside, out of reach, until the rat
// put into the pipe's open end on the wall pushes it out. The wall's tap on
// the crack plays the eyes on the first look.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

void QV_CuartoZoomPipeTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_PIPE")) return;
    AddFixedObjects("CUARTO_ZOOM_PIPE");

    if (Item* dark = Display("mcDarknessZoomPipe", "DARKNESS_ZOOM_PIPE"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    if (Friend* f = TapList(Thing("mcArrowPipeZoom", "ARROW_PIPE_ZOOM"))) GoTo(f, "CUARTO_TV", "DUMMY");
    if (Friend* f = TapList(Thing("mcAuxKeyPipe", "AUX_KEY_PIPE"))) {
        Task* say = Say(f, "PANEL", Text("OUT_OF_REACH"), "DUMMY");
        say->DeltaX = -100;
        say->DeltaY = 100;
    }
    if (Item* inside = Display("mcOjosTubo", "OJOS_TUBO"))
        AddVisibleCondition(*inside, "mcGraph.mcLlave", "DONTHAVE@PUSO_RATON");
}
