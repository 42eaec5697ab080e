// The touch screen of the cabinet's right door: nine dots joined by taps into
// a pattern. The scene clip keeps the pattern and draws its lines; after
// every dot the pattern is checked against the drawn code, which opens the
// lock only once the player has seen its scratches on the door wall. The
// delay object also holds the opening of the right door.

#include <string>

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"

using namespace steps;

namespace {

constexpr const char* kScene = "CUARTO_TOUCH";
constexpr const char* kDelay = "DELAY_CUARTO_TOUCH";
constexpr const char* kOpen = "DELAY_CUARTO_TOUCH_OPEN";
constexpr const char* kCheck = "DELAY_CUARTO_TOUCH_CHECK_WIN";

// The lines between two dots that pass over no third one.
constexpr const char* kLines[] = {
    "mcLine_1_2", "mcLine_1_4", "mcLine_1_5", "mcLine_1_6", "mcLine_1_8", "mcLine_2_3", "mcLine_2_4",
    "mcLine_2_5", "mcLine_2_6", "mcLine_2_7", "mcLine_2_9", "mcLine_3_4", "mcLine_3_5", "mcLine_3_6",
    "mcLine_3_8", "mcLine_4_5", "mcLine_4_7", "mcLine_4_8", "mcLine_4_9", "mcLine_5_6", "mcLine_5_7",
    "mcLine_5_8", "mcLine_5_9", "mcLine_6_7", "mcLine_6_8", "mcLine_6_9", "mcLine_7_8", "mcLine_8_9"};

Task* CallLock(Friend* f, const std::string& operation, const std::string& after) {
    Task* t = f->AddTask("CALL_" + operation, "FUNCTION", "CUSTOM", std::string(), after);
    t->Call().FunctionName = std::string("Main.Root.mcCuartoTouch.") + operation;
    return t;
}

// The door swings open on the key and the light-switch cover, here, in the
// cabinet close-up and on the wall.
void OpenDoor(Friend* f) {
    Dummy(f, "DUMMY", "START");
    Flag(f, true, "HINT_VC_RIGHT_OPEN", "DUMMY");
    Flag(f, true, "VC_RIGHT_OPEN", "DUMMY");
    Visible(f, "ZOOM_RIGHT_DOOR_CLOSED", false, "DUMMY");
    Visible(f, "ZOOM_RIGHT_DOOR_OPEN", true, "DUMMY");
    Visible(f, "TOUCHSCREEN", false, "DUMMY");
    for (const char* id :
         {"AUX_RIGHT_DOOR_OVAL_KEY", "AUX_ZOOM_VC_RIGHT_DOOR_LIGHT_PANEL", "ZOOM_VC_OVAL_KEY",
          "ZOOM_VC_LIGHT_PANEL", "VAMPIRE_LIGHT_PANEL", "VAMPIRE_OVAL_KEY"})
        Visible(f, id, true, "DUMMY");
    Sound(f, "puerta_alacena_abre_2", false, "DUMMY");
}

// Every dot clicks; the drawn code opens the lock once the scratch that
// shows it has been seen, and the screen then takes no taps.
void CheckWin(Friend* f) {
    Dummy(f, "DUMMY", "START");
    Sound(f, "combinacion_cambia_digito", false, "DUMMY");
    Decide(f, "DECIDE_TOUCH_SOLVED", "DYNVAR@DOT_CODE=<CODE_TOUCHDOOR>;HAVE@SCRATCH_TWO_SHOWN", "LUNCHER",
           "DUMMY");
    Luncher(f, "LUNCHER", "");
    Flag(f, true, "TOUCH_SOLVED", "LUNCHER");
    GoTo(f, "CUARTO_ZOOM_RIGHT_DOOR", "LUNCHER");
    Sound(f, "puerta_quita_seguro", false, "LUNCHER");
    Events(f, false, "TOUCHSCREEN", "LUNCHER");
}

// The dot's number goes to the clip, which extends the pattern; the check
// runs once this list has ended.
void DotTap(Item* dot, int n) {
    Friend* f = TapList(dot);
    if (!f) return;
    SetVar(f, "CLICKED_DOT", std::to_string(n), "DUMMY");
    CallLock(f, "ManageDots", "DUMMY");
    Fire(f, "DELAY_CHECK_WIN", kDelay, kCheck, "DUMMY");
}

}  // namespace

void QV_CuartoTouchTasks::Run() {
    if (!BeginSceneScript(kScene)) return;
    AddFixedObjects(kScene, {"DELAY_CUARTO_TOUCH_INTRO", kOpen, kCheck});
    Scene* scene = Main::curScene();

    if (Friend* f = StartList(kScene)) Flag(f, true, "SCRATCH_TWO_SHOWN", "DUMMY");
    if (Friend* f = DelayList(kScene, kOpen)) OpenDoor(f);
    if (Friend* f = DelayList(kScene, kCheck)) CheckWin(f);

    for (int n = 1; n <= 9; ++n)
        DotTap(Thing("mcBlackDot" + std::to_string(n), "BLACK_DOT" + std::to_string(n)), n);
    if (Friend* f = TapList(Thing("mcDotReset", "DOT_RESET"))) {
        Sound(f, "hoja_rompe", false, "DUMMY");
        CallLock(f, "ResetDots", "DUMMY");
    }
    if (Friend* f = TapList(Thing("mcArrowTouch", "ARROW_TOUCH"))) {
        GoTo(f, "CUARTO_ZOOM_RIGHT_DOOR", "DUMMY");
        CallLock(f, "ResetDots", "DUMMY");
    }

    for (const char* line : kLines) HideAtBuild(scene, line);
}
