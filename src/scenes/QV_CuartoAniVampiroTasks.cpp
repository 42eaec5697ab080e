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
        InventoryBar(f, false, "DUMMY");
        Mask(f, true, "DUMMY");
        GoTo(f, "CUARTO_ANI_VAMPIRO", "DUMMY");
        PlayFrom(f, "ANI_VAMPIRO", "Anima", true, "DUMMY");
        AdBreak(f, "ANI_VAMPIRO_GPLAY_Anima", "ANI_VAMPIRO_GPLAY_MuestraBoton");
        PlayFrom(f, "ANI_VAMPIRO", "MuestraBoton", true, "MUESTRA_ANUNCIO");
        Visible(f, "BOTON_SIGUIENTE_ANI_VAMPIRO", true, "ANI_VAMPIRO_GPLAY_MuestraBoton");
    }

    Display("mcAniVampiro", "ANI_VAMPIRO");
    if (Friend* f = TapList(Thing("mcBotonSiguienteAniVampiro", "BOTON_SIGUIENTE_ANI_VAMPIRO"))) {
        GoTo(f, "CUARTO_ZOOM_VAMPIRE", "DUMMY")->WaitFramesAtEnd = 20;
        HintButton(f, true, "DUMMY");
        InventoryBar(f, true, "DUMMY");
        Mask(f, false, "DUMMY");
    }
    if (Item* dark = Display("mcDarknessAniVampiro", "DARKNESS_ANI_VAMPIRO"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
}
