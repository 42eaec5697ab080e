// The pipe crack close-up: a key lies inside, out of reach, until the rat
// put into the pipe's open end on the wall pushes it out. The wall's tap on
// the crack plays the eyes on the first look.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

Texts kOutOfReach = {"Parece que hay algo ahí. Pero mi mano no entra en ese agujero.",
                     "It seems that there is something there. But my hand can't fit into that hole.",
                     "Parece que tem algo ali. Mas minha mão não passa pelo buraco.",
                     "On dirait qu'il y a quelque chose là-dedans. Mais ma main n'entre pas dans ce trou.",
                     "Es scheint, dass da etwas ist. Aber meine Hand passt nicht in dieses Loch.",
                     "Sembra che ci sia qualcosa lì. Ma la mia mano non entra in quel buco.",
                     "Кажется, там что-то есть. Но моя рука не входит в это отверстие."};

}  // namespace

void QV_CuartoZoomPipeTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_PIPE")) return;
    AddFixedObjects("CUARTO_ZOOM_PIPE");

    if (Item* dark = Display("mcDarknessZoomPipe", "DARKNESS_ZOOM_PIPE"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    if (Friend* f = TapList(Thing("mcArrowPipeZoom", "ARROW_PIPE_ZOOM"))) GoTo(f, "CUARTO_TV", "DUMMY");
    if (Friend* f = TapList(Thing("mcAuxKeyPipe", "AUX_KEY_PIPE"))) {
        Task* say = Say(f, "PANEL", kOutOfReach, "DUMMY");
        say->DeltaX = -100;
        say->DeltaY = 100;
    }
    if (Item* inside = Display("mcOjosTubo", "OJOS_TUBO"))
        AddVisibleCondition(*inside, "mcGraph.mcLlave", "DONTHAVE@PUSO_RATON");
}
