// The hinges of the picture's latch: the screwdriver takes out each of the
// two screws; with both out the latch is gone for good and the vampire
// cut-scene begins.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

// The screw turns out once; the check runs after the screw's list.
Friend* Unscrew(Item* screw, const std::string& id, const std::string& label, const std::string& flag) {
    Friend* f = UseList(screw, "SCREWDRIVER_ITEM");
    if (!f) return nullptr;
    Decide(f, "DECIDE_" + flag, "DONTHAVE@" + flag, "DUMMY_SACA", "DUMMY");
    Dummy(f, "DUMMY_SACA", "");
    PlayFrom(f, id, label, true, "DUMMY_SACA");
    Sound(f, "metal_tornillo_saca", false, "DUMMY_SACA");
    Visible(f, id, false, id + "_GPLAY_" + label);
    return f;
}

void FireCheck(Friend* f, const std::string& after) {
    Fire(f, "DELAY_CHECK_SCREWS", "DELAY_CUARTO_ZOOM_VAMPIRE_HINGES",
         "DELAY_CUARTO_ZOOM_VAMPIRE_HINGES_CHECK_SCREWS", after);
}

}  // namespace

void QV_CuartoZoomVampireHingesTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_VAMPIRE_HINGES")) return;
    AddFixedObjects("CUARTO_ZOOM_VAMPIRE_HINGES", {"DELAY_CUARTO_ZOOM_VAMPIRE_HINGES_CHECK_SCREWS"});

    if (Friend* f = StartList("CUARTO_ZOOM_VAMPIRE_HINGES")) Inventory(f, "ADD", "SCREWDRIVER_ITEM", "DUMMY");
    // Both screws out: the latch comes off here, in the picture close-up and
    // on the wall, and the cut-scene follows.
    if (Friend* f =
            DelayList("CUARTO_ZOOM_VAMPIRE_HINGES", "DELAY_CUARTO_ZOOM_VAMPIRE_HINGES_CHECK_SCREWS")) {
        Dummy(f, "DUMMY", "START");
        Decide(f, "DECIDE_SCREWS_GONE", "HAVE@TOP_SCREW_GONE;HAVE@BOTTOM_SCREW_GONE", "DUMMY_SUELTA",
               "DUMMY");
        Dummy(f, "DUMMY_SUELTA", "");
        Visible(f, "HINGES", false, "DUMMY_SUELTA");
        Flag(f, true, "LATCH_OPENED", "DUMMY_SUELTA");
        // The screws' hint is done once both are out: with one still in, the
        // latch holds and the next hint would speak of it gone.
        Flag(f, true, "HINT_SCREW_REMOVED", "DUMMY_SUELTA");
        Visible(f, "AUX_SCREWS", false, "DUMMY_SUELTA");
        StopAt(f, "VAMPIRE_SAFE", "LatchOpen", "DUMMY_SUELTA")->WaitFramesAtEnd = 10;
        HintButton(f, false, "VAMPIRE_SAFE_GSTOP_LatchOpen");
        Fire(f, "DELAY_INTRO", "DELAY_CUARTO_ANI_VAMPIRO", "DELAY_CUARTO_ANI_VAMPIRO_INTRO",
             "VAMPIRE_SAFE_GSTOP_LatchOpen");
    }

    Display("mcHinges", "HINGES");
    if (Item* dark = Display("mcDarknessZoomVampireHinges", "DARKNESS_ZOOM_VAMPIRE_HINGES"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    if (Friend* f =
            Unscrew(Display("mcTopScrew", "TOP_SCREW"), "TOP_SCREW", "UnscrewingTop", "TOP_SCREW_GONE")) {
        Flag(f, true, "TOP_SCREW_GONE", "OCULTA_TOP_SCREW");
        FireCheck(f, "ADD_TOP_SCREW_GONE");
    }
    if (Friend* f = Unscrew(Display("mcBottomScrew", "BOTTOM_SCREW"), "BOTTOM_SCREW", "UnscrewingBottom",
                            "BOTTOM_SCREW_GONE")) {
        Flag(f, true, "BOTTOM_SCREW_GONE", "BOTTOM_SCREW_GPLAY_UnscrewingBottom");
        FireCheck(f, "ADD_BOTTOM_SCREW_GONE");
    }
    GoToOnTap(Thing("mcArrowZoomHinges", "ARROW_ZOOM_HINGES"), "CUARTO_ZOOM_VAMPIRE");
}
