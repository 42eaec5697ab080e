// The vampire cut-scene after the latch comes off: the animation, an
// advertisement break, then the next button back to the picture close-up.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

void QV_CuartoAniVampiroTasks::Run() {
    if (!BeginSceneScript("CUARTO_ANI_VAMPIRO")) return;
    AddFixedObjects("CUARTO_ANI_VAMPIRO");

    if (Friend* f = StartList("CUARTO_ANI_VAMPIRO"))
        f->AddTask("FINISH_GAME", "FINISH_GAME", "", std::string("Ganaste"), "DUMMY");
    // The taps of the player start nothing until the button shows.
    if (Friend* f = DelayList("CUARTO_ANI_VAMPIRO", "DELAY_CUARTO_ANI_VAMPIRO_INTRO")) {
        CutSceneIntro(f, "CUARTO_ANI_VAMPIRO", "ANI_VAMPIRO", "BOTON_SIGUIENTE_ANI_VAMPIRO");
    }

    Display("mcAniVampiro", "ANI_VAMPIRO");
    if (Friend* f = TapList(Thing("mcBotonSiguienteAniVampiro", "BOTON_SIGUIENTE_ANI_VAMPIRO")))
        CutSceneExit(f, "CUARTO_ZOOM_VAMPIRE");
    if (Item* dark = Display("mcDarknessAniVampiro", "DARKNESS_ANI_VAMPIRO"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
}
