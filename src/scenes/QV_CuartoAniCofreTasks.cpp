// The chest's cut-scene once its lock opens: the animation in two parts,
// the picture of the opened combination at the drawn code, an
// advertisement break, then the next button back to the chest.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

void QV_CuartoAniCofreTasks::Run() {
    if (!BeginSceneScript("CUARTO_ANI_COFRE")) return;
    AddFixedObjects("CUARTO_ANI_COFRE");

    if (Friend* f = StartList("CUARTO_ANI_COFRE"))
        Fire(f, "DELAY_INTRO", "DELAY_CUARTO_ANI_COFRE", "DELAY_CUARTO_ANI_COFRE_INTRO", "DUMMY");
    // The start list only fires the delay; the film itself is this list. Its steps are chained by
    // the task name each one waits for: Anima, Anima2, the break, MuestraBoton, then the button.
    // Renaming a clip label also renames its GPLAY task, so the step waiting for it must follow.
    if (Friend* f = DelayList("CUARTO_ANI_COFRE", "DELAY_CUARTO_ANI_COFRE_INTRO")) {
        InventoryBar(f, false, "DUMMY");
        Mask(f, true, "DUMMY");
        GoTo(f, "CUARTO_ANI_COFRE", "DUMMY");
        PlayFrom(f, "ANI_COFRE", "Anima", true, "DUMMY");
        // The frame is the value of the variable named in angle brackets. The step waits for the
        // scene change above, as its path leads into this scene's clips.
        MovieFrame(f, "MUESTRA_COMBINACION",
                   "Main.Root.mcCuartoAniCofre.mcAniCofre.mcGraph.mcAnimationVampireChest",
                   "<SOLUTION_INDEX_VAMPIRE_CHEST>", "A_CUARTO_ANI_COFRE");
        PlayFrom(f, "ANI_COFRE", "Anima2", true, "ANI_COFRE_GPLAY_Anima");
        AdBreak(f, "ANI_COFRE_GPLAY_Anima2", "ANI_COFRE_GPLAY_MuestraBoton");
        PlayFrom(f, "ANI_COFRE", "MuestraBoton", true, "MUESTRA_ANUNCIO");
        Visible(f, "BOTON_SIGUIENTE_ANI_COFRE", true, "ANI_COFRE_GPLAY_MuestraBoton");
    }

    Bind(Display("mcAniCofre", "ANI_COFRE"), {{"mcGraph.mcParaguas", "DONTHAVE@GANO_PARAGUAS"}});
    if (Friend* f = TapList(Thing("mcBotonSiguienteAniCofre", "BOTON_SIGUIENTE_ANI_COFRE"))) {
        // No scene key is given: the player returns to whichever scene came before.
        Task* back = f->AddTask("A_ESCENA_ANTERIOR", "SCENE", "CHANGE_PREVIOUS", std::string(), "DUMMY");
        back->SceneChange().Transition = false;
        back->Position = "BACK";
        HintButton(f, true, "DUMMY");
        // Bar and mask are put back here, undoing the first two steps of the film's list.
        InventoryBar(f, true, "DUMMY");
        Mask(f, false, "DUMMY");
    }
    if (Item* dark = Display("mcDarknessAniCofre", "DARKNESS_ANI_COFRE"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");

    // Hidden until the last step of the film shows it, so the exit cannot be tapped early.
    HideAtBuild(Main::curScene(), "mcBotonSiguienteAniCofre");
}
