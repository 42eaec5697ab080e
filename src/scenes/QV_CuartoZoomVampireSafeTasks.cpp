// The safe behind the picture: four reels, each turned one symbol on by a
// tap (here and on the wall's small reels), checked against the code the
// scene clip drew after every turn; once they match, the handle opens the
// safe. The picture can be swung shut, or left open by the arrow.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

constexpr const char* kDelay = "DELAY_CUARTO_ZOOM_VAMPIRE_SAFE";
constexpr const char* kCheck = "DELAY_CUARTO_ZOOM_VAMPIRE_SAFE_CHECK_COMBINATION";

// The reel named by SAFE_REEL turns on; from 9 it comes round to 0. Both
// branches then queue the check.
void ReelTurn(Friend* f) {
    IncVar(f, "VAMPIRE_REEL_<SAFE_REEL>", "DUMMY");
    Sound(f, "combinacion_cambia_digito", false, "DUMMY");
    Task* decide = f->AddTask("DECIDE_VUELTA", "CONDITIONAL", "", std::string(), "DUMMY");
    decide->AddCondition("DYNVAR@VAMPIRE_REEL_<SAFE_REEL>=10", "DUMMY_CERO");
    decide->AddCondition("ELSE", "DUMMY_SIGUE");
    Dummy(f, "DUMMY_CERO", "");
    StopAt(f, "VAMPIRE_SAFE_SYMBOLS_<SAFE_REEL>", "Symbol0", "DUMMY_CERO");
    SetVar(f, "VAMPIRE_REEL_<SAFE_REEL>", "0", "DUMMY_CERO");
    Fire(f, "DELAY_CHECK", kDelay, kCheck, "DUMMY_CERO");
    StopAt(f, "VAMP_SAFE_SYMBOLS_<SAFE_REEL>", "Symbol0", "DUMMY_CERO");
    Dummy(f, "DUMMY_SIGUE", "");
    const std::string next = "Symbol<VAMPIRE_REEL_<SAFE_REEL>>";
    StopAt(f, "VAMPIRE_SAFE_SYMBOLS_<SAFE_REEL>", next, "DUMMY_SIGUE");
    Fire(f, "DELAY_CHECK", kDelay, kCheck, "DUMMY_SIGUE");
    StopAt(f, "VAMP_SAFE_SYMBOLS_<SAFE_REEL>", next, "DUMMY_SIGUE");
}

// All four reels at their digits: the lock clicks and the reels stop.
void CheckCombination(Friend* f) {
    Decide(f, "DECIDE_COMBINATION",
           "DYNVAR@VAMPIRE_REEL_ONE=<FIRST_DIGIT_VAMPIRE_SAFE>;DYNVAR@VAMPIRE_REEL_TWO=<SECOND_DIGIT_VAMPIRE_"
           "SAFE>;"
           "DYNVAR@VAMPIRE_REEL_THREE=<THIRD_DIGIT_VAMPIRE_SAFE>;DYNVAR@VAMPIRE_REEL_FOUR=<FOURTH_DIGIT_"
           "VAMPIRE_SAFE>",
           "DUMMY_ABRE", "DUMMY");
    Dummy(f, "DUMMY_ABRE", "");
    Flag(f, true, "VAMPIRE_SAFE_UNLOCKED", "DUMMY_ABRE");
    for (const char* reel : {"VAMPIRE_SAFE_SYMBOLS_ONE", "VAMPIRE_SAFE_SYMBOLS_TWO",
                             "VAMPIRE_SAFE_SYMBOLS_THREE", "VAMPIRE_SAFE_SYMBOLS_FOUR"})
        Events(f, false, reel, "DUMMY_ABRE");
    Sound(f, "puerta_quita_seguro", false, "DUMMY_ABRE");
}

void Reel(Item* reel, const std::string& word) {
    Friend* f = TapList(reel);
    if (!f) return;
    Decide(f, "DECIDE_VAMPIRE_SAFE_UNLOCKED", "DONTHAVE@VAMPIRE_SAFE_UNLOCKED", "DUMMY_GIRA", "DUMMY");
    Dummy(f, "DUMMY_GIRA", "");
    SetVar(f, "SAFE_REEL", word, "DUMMY_GIRA");
    Fire(f, "DELAY_SET", kDelay, "VAMPIRE_SAFE_SET", "DUMMY_GIRA");
}

// The wall's view of the shut safe: its reels and its handle.
void HideWallSafe(Friend* f, const std::string& after) {
    for (const char* id : {"VAMP_SAFE_SYMBOLS_ONE", "VAMP_SAFE_SYMBOLS_TWO", "VAMP_SAFE_SYMBOLS_THREE",
                           "VAMP_SAFE_SYMBOLS_FOUR", "VAMPIRE_SAFE_HANDLE"})
        Visible(f, id, false, after);
}

}  // namespace

void QV_CuartoZoomVampireSafeTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_VAMPIRE_SAFE")) return;
    AddFixedObjects("CUARTO_ZOOM_VAMPIRE_SAFE", {"VAMPIRE_SAFE_SET", kCheck});

    if (Friend* f = DelayList("CUARTO_ZOOM_VAMPIRE_SAFE", "VAMPIRE_SAFE_SET")) {
        Dummy(f, "DUMMY", "START");
        ReelTurn(f);
    }
    if (Friend* f = DelayList("CUARTO_ZOOM_VAMPIRE_SAFE", kCheck)) {
        Dummy(f, "DUMMY", "START");
        CheckCombination(f);
    }

    if (Item* dark = Display("mcDarknessVampireSafe", "DARKNESS_VAMPIRE_SAFE"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    Display("mcSafe", "SAFE");

    // Locked, the handle jiggles and the player asks for the combination;
    // unlocked, it opens the safe and 40 frames later the open safe shows.
    if (Friend* f = TapList(Thing("mcSafeHandle", "SAFE_HANDLE"))) {
        Task* decide = f->AddTask("DECIDE_VAMPIRE_SAFE_UNLOCKED", "CONDITIONAL", "", std::string(), "DUMMY");
        decide->AddCondition("HAVE@VAMPIRE_SAFE_UNLOCKED", "DUMMY_ABRE");
        decide->AddCondition("ELSE", "SAFE_HANDLE_GSTOP_Jiggle");
        Dummy(f, "DUMMY_ABRE", "");
        Flag(f, true, "HINT_VAMPIRE_SAFE_OPEN", "DUMMY_ABRE");
        Sound(f, "puerta_caja_fuerte_manija", false, "DUMMY_ABRE");
        StopAt(f, "SAFE_HANDLE", "Open", "DUMMY_ABRE")->WaitFramesAtEnd = 40;
        StopAt(f, "VAMPIRE_SAFE", "VampireSafeOpen", "DUMMY_ABRE");
        HideWallSafe(f, "DUMMY_ABRE");
        GoTo(f, "CUARTO_ZOOM_VAMPIRE_SAFE_OPEN", "SAFE_HANDLE_GSTOP_Open");
        Sound(f, "puerta_caja_fuerte_abre", false, "SAFE_HANDLE_GSTOP_Open");
        StopAt(f, "SAFE_HANDLE", "Jiggle", "")->WaitFramesAtEnd = 20;
        StopAt(f, "SAFE_HANDLE", "Normal", "SAFE_HANDLE_GSTOP_Jiggle");
        Say(f, "PANEL", Text("COMBINATION_NEEDED"), "SAFE_HANDLE_GSTOP_Normal");
    }
    Reel(Thing("mcVampireSafeSymbolsOne", "VAMPIRE_SAFE_SYMBOLS_ONE"), "ONE");
    Reel(Thing("mcVampireSafeSymbolsTwo", "VAMPIRE_SAFE_SYMBOLS_TWO"), "TWO");
    Reel(Thing("mcVampireSafeSymbolsThree", "VAMPIRE_SAFE_SYMBOLS_THREE"), "THREE");
    Reel(Thing("mcVampireSafeSymbolsFour", "VAMPIRE_SAFE_SYMBOLS_FOUR"), "FOUR");

    // Shut again, the picture shows its latch-free face on the wall; the
    // reels keep their values.
    if (Friend* f = TapList(Thing("mcAuxClosePicture", "AUX_CLOSE_PICTURE"))) {
        GoTo(f, "CUARTO_ZOOM_VAMPIRE", "DUMMY");
        Sound(f, "puerta_alacena_cierra_2", false, "DUMMY");
        Visible(f, "AUX_CUADRO_ABIERTO", false, "DUMMY");
        StopAt(f, "VAMPIRE_SAFE", "LatchOpen", "DUMMY");
        HideWallSafe(f, "DUMMY");
    }
    if (Friend* f = TapList(Thing("mcArrowZoomVampireSafe", "ARROW_ZOOM_VAMPIRE_SAFE"))) {
        GoTo(f, "CUARTO_VAMPIRE", "DUMMY");
        Flag(f, true, "PICTURE_OPEN", "DUMMY");
    }
}
