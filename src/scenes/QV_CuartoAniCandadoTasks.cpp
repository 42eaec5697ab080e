// The padlock cut-scene: the padlock comes off the dresser's bottom drawer,
// the story's advertisement break, then a next button back to the dresser.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

void QV_CuartoAniCandadoTasks::Run() {
    if (!BeginSceneScript("CUARTO_ANI_CANDADO")) return;
    AddFixedObjects("CUARTO_ANI_CANDADO");
    if (Friend* f = StartList("CUARTO_ANI_CANDADO"))
        Fire(f, "DELAY_INTRO", "DELAY_CUARTO_ANI_CANDADO", "DELAY_CUARTO_ANI_CANDADO_INTRO", "DUMMY");
    if (Friend* f = DelayList("CUARTO_ANI_CANDADO", "DELAY_CUARTO_ANI_CANDADO_INTRO")) {
        Flag(f, true, "HINT_LOCK_REMOVED", "DUMMY");
        CutSceneIntro(f, "CUARTO_ANI_CANDADO", "ANI_CANDADO", "BOTON_SIGUIENTE_ANI_CANDADO");
    }

    Display("mcAniCandado", "ANI_CANDADO");
    if (Friend* f = TapList(Thing("mcBotonSiguienteAniCandado", "BOTON_SIGUIENTE_ANI_CANDADO")))
        CutSceneExit(f, "CUARTO_DRESSER_ZOOM");
    if (Item* dark = Display("mcDarknessAniCandado", "DARKNESS_ANI_CANDADO"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
}
