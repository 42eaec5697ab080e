// The upper cupboards close-up: the right cupboard opens freely on a photo
// that can be looked at large; the left one, locked until the square-handled
// key is used, holds the insulating tape. The wall's cupboards follow.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

constexpr const char* kScene = "CUARTO_ZOOM_UPPER_CUPBOARDS";

}  // namespace

void QV_CuartoZoomUpperCupboardsTasks::Run() {
    if (!BeginSceneScript(kScene)) return;
    AddFixedObjects(kScene);
    Scene* scene = Main::curScene();

    // Play started here holds what a player would have found by now.
    if (Friend* f = StartList(kScene)) {
        for (const char* id : {"HEX_KEY", "SQUARE_KEY", "KEY_CABINET_DOOR", "OVAL_KEY"})
            Inventory(f, "ADD", id, "DUMMY");
    }

    if (Item* dark = Display("mcDarknessZoomUpperCabinets", "DARKNESS_ZOOM_UPPER_CABINETS"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    Display("mcZoomCupboadPhoto", "ZOOM_CUPBOAD_PHOTO");
    if (Item* cupboards = Display("mcZoomUpperCupboards", "ZOOM_UPPER_CUPBOARDS")) {
        AddVisibleCondition(*cupboards, "mcGraph.mcZoomTopRightCupboardOpen", "HAVE@TOP_RIGHT_CUPBOARD_OPEN");
        AddVisibleCondition(*cupboards, "mcGraph.mcZoomTopRightCupboardClosed",
                            "DONTHAVE@TOP_RIGHT_CUPBOARD_OPEN");
        AddVisibleCondition(*cupboards, "mcGraph.mcZoomTopLeftCupboardClosed",
                            "DONTHAVE@TOP_LEFT_CUPBOARD_OPEN");
        AddVisibleCondition(*cupboards, "mcGraph.mcZoomTopLeftCupboardOpen", "HAVE@TOP_LEFT_CUPBOARD_OPEN");
    }
    if (Friend* f = TapList(Thing("mcArrowZoomUpperCabinets", "ARROW_ZOOM_UPPER_CABINETS")))
        GoTo(f, "CUARTO_TV", "DUMMY");

    // The photo shown large: only its close button answers until it shuts.
    if (Friend* f = TapList(Thing("mcUpperCabinetPhoto", "UPPER_CABINET_PHOTO"))) {
        BlockInput(f, "CLOSE_ZOOM_CUPBOARD_PHOTO", false, "DUMMY");
        Visible(f, "ZOOM_CUPBOAD_PHOTO", true, "DUMMY");
        Visible(f, "CLOSE_ZOOM_CUPBOARD_PHOTO", true, "DUMMY");
        Visible(f, "ARROW_ZOOM_UPPER_CABINETS", false, "DUMMY");
    }
    // The tape is itself the inventory item; the wall's tape goes with it.
    if (Friend* f = TapList(Thing("mcZoomTape", "ZOOM_TAPE"))) {
        Flag(f, true, "TAPE_TAKEN", "DUMMY");
        Inventory(f, "ADD", "ZOOM_TAPE", "DUMMY");
        Visible(f, "TAPE", false, "DUMMY");
        Info(f, "ZOOM_TAPE", Text("TAPE"), "GANA_ZOOM_TAPE");
    }
    if (Friend* f = TapList(Thing("mcCloseZoomCupboardPhoto", "CLOSE_ZOOM_CUPBOARD_PHOTO"))) {
        Visible(f, "ZOOM_CUPBOAD_PHOTO", false, "DUMMY");
        Visible(f, "ARROW_ZOOM_UPPER_CABINETS", true, "DUMMY");
        UnblockInput(f, "DUMMY");
        Visible(f, "CLOSE_ZOOM_CUPBOARD_PHOTO", false, "OCULTA_ZOOM_CUPBOAD_PHOTO");
    }

    // The left cupboard: closing it hides the tape in both views.
    if (Friend* f = TapList(Thing("mcAuxZoomTopLeftCupboardOpen", "AUX_ZOOM_TOP_LEFT_CUPBOARD_OPEN"))) {
        Flag(f, false, "TOP_LEFT_CUPBOARD_OPEN", "DUMMY");
        Visible(f, "TAPE", false, "DUMMY");
        Visible(f, "ZOOM_TAPE", false, "DUMMY");
        Visible(f, "AUX_ZOOM_TOP_LEFT_CUPBOARD_OPEN", false, "DUMMY");
        Visible(f, "AUX_TOP_LEFT_CUPBOARD_CLOSED", true, "DUMMY");
        Sound(f, "puerta_alacena_cierra_2", false, "DUMMY");
    }
    // Locked it only rattles; unlocked it opens on the tape, unless taken.
    if (Friend* f = TapList(Thing("mcAuxTopLeftCupboardClosed", "AUX_TOP_LEFT_CUPBOARD_CLOSED"))) {
        Task* decide = f->AddTask("DECIDE_TOP_LEFT_UNLOCKED", "CONDITIONAL", "", std::string(), "DUMMY");
        decide->AddCondition("HAVE@TOP_LEFT_UNLOCKED", "LUNCHER");
        decide->AddCondition("ELSE", "START_puerta_intenta_abrir_fino");
        Luncher(f, "LUNCHER", "");
        Flag(f, true, "HINT_TOP_LEFT_OPEN", "LUNCHER");
        Flag(f, true, "TOP_LEFT_CUPBOARD_OPEN", "LUNCHER");
        Visible(f, "AUX_TOP_LEFT_CUPBOARD_CLOSED", false, "LUNCHER");
        Visible(f, "AUX_ZOOM_TOP_LEFT_CUPBOARD_OPEN", true, "LUNCHER");
        Sound(f, "puerta_alacena_abre_2", false, "LUNCHER");
        Task* tape = f->AddTask("DECIDE_TAPE_TAKEN", "CONDITIONAL", "", std::string(), "LUNCHER");
        tape->AddCondition("DONTHAVE@TAPE_TAKEN", "LUNCHER_TAPE");
        tape->AddCondition("ELSE", "NADA");
        Luncher(f, "LUNCHER_TAPE", "");
        Visible(f, "ZOOM_TAPE", true, "LUNCHER_TAPE");
        Visible(f, "TAPE", true, "LUNCHER_TAPE");
        Sound(f, "puerta_intenta_abrir_fino", false, "");
    }
    // The right cupboard needs no key; open, it shows its photo in both views.
    if (Friend* f = TapList(Thing("mcAuxTopRightCabinetClosed", "AUX_TOP_RIGHT_CABINET_CLOSED"))) {
        Flag(f, true, "TOP_RIGHT_CUPBOARD_OPEN", "DUMMY");
        Visible(f, "UPPER_CABINET_PHOTO", true, "DUMMY");
        Visible(f, "UPPER_CABINET_PHOTO2", true, "DUMMY");
        Visible(f, "AUX_TOP_RIGHT_CABINET_CLOSED", false, "DUMMY");
        Visible(f, "AUX_TOP_RIGHT_CUPBOARD_OPEN", true, "DUMMY");
        Sound(f, "puerta_alacena_abre_2", false, "DUMMY");
    }
    if (Friend* f = TapList(Thing("mcAuxTopRightCupboardOpen", "AUX_TOP_RIGHT_CUPBOARD_OPEN"))) {
        Flag(f, false, "TOP_RIGHT_CUPBOARD_OPEN", "DUMMY");
        Visible(f, "UPPER_CABINET_PHOTO", false, "DUMMY");
        Visible(f, "UPPER_CABINET_PHOTO2", false, "DUMMY");
        Visible(f, "AUX_TOP_RIGHT_CABINET_CLOSED", true, "DUMMY");
        Visible(f, "AUX_TOP_RIGHT_CUPBOARD_OPEN", false, "DUMMY");
        Sound(f, "puerta_alacena_cierra_2", false, "DUMMY");
    }

    // Only the square-handled key turns in the keyhole; the other keys are
    // taken and do nothing.
    if (Item* keyhole = Display("mcAuxTopLeftCupboardKeyhole", "AUX_TOP_LEFT_CUPBOARD_KEYHOLE")) {
        if (Friend* f = Event(keyhole, "SQUARE_KEY")) {
            Dummy(f, "DUMMY", "START");
            Flag(f, true, "TOP_LEFT_UNLOCKED", "DUMMY");
            Visible(f, "AUX_TOP_LEFT_CUPBOARD_KEYHOLE", false, "DUMMY");
            Sound(f, "puerta_quita_seguro", false, "DUMMY");
            Inventory(f, "DROP", "SQUARE_KEY", "DUMMY");
        }
        for (const char* key : {"KEY_CABINET_DOOR", "OVAL_KEY", "HEX_KEY"})
            if (Friend* f = Event(keyhole, key)) Dummy(f, "DUMMY", "START");
    }

    for (const char* clip : {"mcZoomCupboadPhoto", "mcUpperCabinetPhoto", "mcCloseZoomCupboardPhoto",
                             "mcZoomTape", "mcAuxZoomTopLeftCupboardOpen", "mcAuxTopRightCupboardOpen"})
        HideAtBuild(scene, clip);
}
