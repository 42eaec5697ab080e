// The padlock cut-scene: the padlock comes off the dresser's bottom drawer,
// the story's advertisement break, then a next button back to the dresser.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

void Intro(Friend* f) {
    Flag(f, true, "HINT_LOCK_REMOVED", "DUMMY");
    InventoryBar(f, false, "DUMMY");
    Mask(f, true, "DUMMY");
    GoTo(f, "CUARTO_ANI_CANDADO", "DUMMY");
    PlayFrom(f, "ANI_CANDADO", "Anima", true, "DUMMY");
    AdBreak(f, "ANI_CANDADO_GPLAY_Anima", "ANI_CANDADO_GPLAY_MuestraBoton");
    PlayFrom(f, "ANI_CANDADO", "MuestraBoton", true, "MUESTRA_ANUNCIO");
    Visible(f, "BOTON_SIGUIENTE_ANI_CANDADO", true, "ANI_CANDADO_GPLAY_MuestraBoton");
}

}  // namespace

void QV_CuartoAniCandadoTasks::Run() {
    if (!BeginSceneScript("CUARTO_ANI_CANDADO")) return;
    AddFixedObjects("CUARTO_ANI_CANDADO");
    if (Friend* f = StartList("CUARTO_ANI_CANDADO"))
        Fire(f, "DELAY_INTRO", "DELAY_CUARTO_ANI_CANDADO", "DELAY_CUARTO_ANI_CANDADO_INTRO", "DUMMY");
    if (Friend* f = DelayList("CUARTO_ANI_CANDADO", "DELAY_CUARTO_ANI_CANDADO_INTRO")) Intro(f);

    Display("mcAniCandado", "ANI_CANDADO");
    // The dresser takes no tap for 0.8 s after the button.
    if (Friend* f = TapList(Thing("mcBotonSiguienteAniCandado", "BOTON_SIGUIENTE_ANI_CANDADO"))) {
        GoTo(f, "CUARTO_DRESSER_ZOOM", "DUMMY")->WaitFramesAtEnd = 20;
        HintButton(f, true, "DUMMY");
        InventoryBar(f, true, "DUMMY");
        Mask(f, false, "DUMMY");
    }
    if (Item* dark = Display("mcDarknessAniCandado", "DARKNESS_ANI_CANDADO"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
}
