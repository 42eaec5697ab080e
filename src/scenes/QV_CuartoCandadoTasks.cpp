// The padlock close-up: four wheels of ten symbols. Each tap turns a wheel
// to its next symbol and asks the padlock clip whether the four now show
// the combination drawn for this game; when they do, the padlock opens and
// its cut-scene follows.

#include <string>

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

constexpr const char* kWheels[] = {"SIMBOLO_1", "SIMBOLO_2", "SIMBOLO_3", "SIMBOLO_4"};

// The first visit sets every wheel to symbol 1.
void Entry(Friend* f) {
    GoTo(f, "CUARTO_CANDADO", "DUMMY");
    Task* decide = f->AddTask("DECIDE_DEFINIO_SIMBOLOS", "CONDITIONAL", "", std::string(), "DUMMY");
    decide->AddCondition("HAVE@DEFINIO_SIMBOLOS", "NADA");
    decide->AddCondition("ELSE", "DUMMY_DEFINE");
    Dummy(f, "DUMMY_DEFINE", "");
    for (const char* wheel : kWheels) SetVar(f, std::string(wheel) + "_INDEX", "1", "DUMMY_DEFINE");
    Flag(f, true, "DEFINIO_SIMBOLOS", "DUMMY_DEFINE");
}

// The padlock opens: the wheels go, and 0.8 s later the cut-scene starts.
void Open(Friend* f) {
    Dummy(f, "DUMMY_ABRE", "");
    Visible(f, "AUX_COMBINATION_LOCK", false, "DUMMY_ABRE");
    StopAt(f, "PADLOCK_ZOOM", "Unlocked", "DUMMY_ABRE");
    MovieFrame(f, "OPEN_PADLOCK_GSTOP", "Main.Root.mcCuartoCandado.mcPadlockZoom.mcGraph.mcOpenPadlock",
               "<SOLUTION_INDEX_PADLOCK>", "PADLOCK_ZOOM_GSTOP_Unlocked");
    Sound(f, "puerta_quita_seguro", false, "DUMMY_ABRE");
    Flag(f, true, "HINT_LOCK_REMOVED", "DUMMY_ABRE");
    Flag(f, true, "COMBINATION_LOCK_REMOVED", "DUMMY_ABRE");
    for (const char* wheel : {"SIMBOLO_1", "SIMBOLO_2", "SIMBOLO_3"}) Visible(f, wheel, false, "DUMMY_ABRE");
    Visible(f, "SIMBOLO_4", false, "DUMMY_ABRE")->WaitFramesAtEnd = 20;
    HintButton(f, false, "OCULTA_SIMBOLO_4");
    Fire(f, "DELAY_ANI_CANDADO", "DELAY_CUARTO_ANI_CANDADO", "DELAY_CUARTO_ANI_CANDADO_INTRO",
         "OCULTA_SIMBOLO_4");
}

// One turn of the wheel named by "CURRENT_SIMBOLO": from 10 it passes
// through 0 to 1; then the check reads the new symbol.
void Turn(Friend* f) {
    const std::string index = "<CURRENT_SIMBOLO>_INDEX";
    Task* decide = f->AddTask("DECIDE_SIMBOLO_10", "CONDITIONAL", "", std::string(), "DUMMY");
    decide->AddCondition("DYNVAR@<" + index + ">=10", "SET_" + index);
    decide->AddCondition("ELSE", "DUMMY_GIRA");
    SetVar(f, index, "0", "");
    Dummy(f, "DUMMY_GIRA", "SET_" + index);
    IncVar(f, index, "DUMMY_GIRA");
    StopAt(f, "<CURRENT_SIMBOLO>", "Simbolo<" + index + ">", "DUMMY_GIRA");
    Sound(f, "combinacion_cambia_digito", false, "DUMMY_GIRA");
    f->AddTask("CALL_VALIDA_SOLUCION_CANDADO", "FUNCTION", "CUSTOM", std::string(), "DUMMY_GIRA")
        ->Call()
        .FunctionName = "Main.Root.mcCuartoCandado.ValidaSolucionCandado";
    Decide(f, "DECIDE_GANO_CANDADO", "HAVE@GANO_CANDADO", "DUMMY_ABRE", "DUMMY_GIRA");
    Open(f);
}

}  // namespace

void QV_CuartoCandadoTasks::Run() {
    if (!BeginSceneScript("CUARTO_CANDADO")) return;
    AddFixedObjects("CUARTO_CANDADO", {"DELAY_CUARTO_CANDADO_INTRO", "DELAY_CUARTO_CANDADO_CAMBIA_SIMBOLO"});
    if (Friend* f = StartList("CUARTO_CANDADO")) {
        Fire(f, "DELAY_INTRO", "DELAY_CUARTO_CANDADO", "DELAY_CUARTO_CANDADO_INTRO", "DUMMY");
        HintButton(f, true, "DUMMY");
    }
    if (Friend* f = DelayList("CUARTO_CANDADO", "DELAY_CUARTO_CANDADO_INTRO")) Entry(f);
    if (Friend* f = DelayList("CUARTO_CANDADO", "DELAY_CUARTO_CANDADO_CAMBIA_SIMBOLO")) {
        Dummy(f, "DUMMY", "START");
        Turn(f);
    }

    for (int n = 1; n <= 4; ++n) {
        const std::string id = kWheels[n - 1];
        if (Friend* f = TapList(Thing("mcSimboloCandado" + std::to_string(n), id))) {
            SetVar(f, "CURRENT_SIMBOLO", id, "DUMMY");
            Fire(f, "DELAY_CAMBIA_SIMBOLO", "DELAY_CUARTO_CANDADO", "DELAY_CUARTO_CANDADO_CAMBIA_SIMBOLO",
                 "DUMMY");
        }
    }
    Display("mcPadlockZoom", "PADLOCK_ZOOM");
    if (Item* dark = Display("mcDarknessPadlockZoom", "DARKNESS_PADLOCK_ZOOM"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    if (Friend* f = TapList(Thing("mcArrowPadlockZoom", "ARROW_PADLOCK_ZOOM")))
        GoTo(f, "CUARTO_DRESSER_ZOOM", "DUMMY");
}
