// The television close-up: the screen, the power button, two twelve-position
// dials (the lower one missing until the dial is fitted) and the panel over
// a compartment that opens when the upper dial stands at nine and the lower
// at five. The wall's small copy of the set follows every change.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

constexpr const char* kScene = "CUARTO_ZOOM_TV";
constexpr const char* kSolved = "DELAY_CUARTO_ZOOM_TV_DIALS_SOLVED";
constexpr const char* kTurning = "DELAY_CUARTO_ZOOM_TV_DIAL_TURNING";

// The ring of a dial's positions; the twelfth, where each dial starts, has
// no flag and shows the frame "Normal".
const char* const kPositions[] = {"ONE",   "TWO",   "THREE", "FOUR", "FIVE",  "SIX",
                                  "SEVEN", "EIGHT", "NINE",  "TEN",  "ELEVEN"};
const char* const kFrames[] = {"PositionOne",  "PositionTwo", "PositionThree", "PositionFour",
                               "PositionFive", "PositionSix", "PositionSeven", "PositionEight",
                               "PositionNine", "PositionTen", "PositionEleven"};

// After every turn: a click, and the compartment opens on the combination.
void SolvedEvent(Friend* f) {
    Dummy(f, "DUMMY", "START");
    Sound(f, "combinacion_cambia_digito", false, "DUMMY");
    Decide(f, "DECIDE_DIALS", "HAVE@TOP_DIAL_POSITION_NINE;HAVE@BOTTOM_DIAL_POSITION_FIVE", "DUMMY_ABRE",
           "DUMMY");
    Dummy(f, "DUMMY_ABRE", "");
    Flag(f, true, "TV_PANEL_OPEN", "DUMMY_ABRE");
    Visible(f, "PANEL_TV", false, "DUMMY_ABRE");
    Visible(f, "PANEL_TV_SMALL", false, "DUMMY_ABRE");
    Visible(f, "HOLE_TV_SMALL", true, "DUMMY_ABRE");
    Visible(f, "PLASTIC_HANDLE", true, "DUMMY_ABRE");
    Visible(f, "PLASTIC_HANDLE_SMALL", true, "DUMMY_ABRE");
    Sound(f, "puerta_compartimento_abre", false, "DUMMY_ABRE");
}

// One step round the ring of the dial that DIAL_POSITION names, the close-up's
// dial and its small copy together; then the check.
void TurningEvent(Friend* f) {
    const std::string dial = "<DIAL_POSITION>_DIAL";
    const std::string position = dial + "_POSITION_";
    Dummy(f, "DUMMY", "START");
    Task* decide = f->AddTask("DECIDE_DIAL_POSITION", "CONDITIONAL", "", std::string(), "DUMMY");
    for (int n = 0; n < 11; ++n) {
        const std::string joint = "DUMMY_" + std::to_string(n + 1);
        decide->AddCondition("HAVE@" + position + kPositions[n], joint);
        Dummy(f, joint, "");
        Flag(f, false, position + kPositions[n], joint);
        if (n + 1 < 11) Flag(f, true, position + kPositions[n + 1], joint);
        const std::string frame = n + 1 < 11 ? kFrames[n + 1] : "Normal";
        StopAt(f, dial, frame, joint);
        StopAt(f, dial + "_SMALL", frame, joint);
        Fire(f, "DELAY_DIALS_SOLVED", "DELAY_CUARTO_ZOOM_TV", kSolved, joint);
    }
    decide->AddCondition("ELSE", "DUMMY_12");
    Dummy(f, "DUMMY_12", "");
    Flag(f, true, position + kPositions[0], "DUMMY_12");
    StopAt(f, dial, kFrames[0], "DUMMY_12");
    StopAt(f, dial + "_SMALL", kFrames[0], "DUMMY_12");
    Fire(f, "DELAY_DIALS_SOLVED", "DELAY_CUARTO_ZOOM_TV", kSolved, "DUMMY_12");
}

// A tap on a dial turns it, until the compartment is open.
void DialTap(Item* dial, const std::string& which) {
    Friend* f = TapList(dial);
    if (!f) return;
    Task* decide = f->AddTask("DECIDE_TV_PANEL_OPEN", "CONDITIONAL", "", std::string(), "DUMMY");
    decide->AddCondition("HAVE@TV_PANEL_OPEN", "PANEL");
    decide->AddCondition("ELSE", "DUMMY_GIRA");
    Say(f, "PANEL", Text("NO_NEED"), "");
    Dummy(f, "DUMMY_GIRA", "");
    SetVar(f, "DIAL_POSITION", which, "DUMMY_GIRA");
    Fire(f, "DELAY_DIAL_TURNING", "DELAY_CUARTO_ZOOM_TV", kTurning, "DUMMY_GIRA");
}

// The power button: once the ghost video has played it only answers; with
// the cable repaired it starts the picture; an open set goes off; without
// power the button presses and the screen stays dark.
void PowerTap(Friend* f) {
    Task* decide = f->AddTask("DECIDE_POWER", "CONDITIONAL", "", std::string(), "DUMMY");
    decide->AddCondition("HAVE@GHOST_SHOW_DIAL", "PANEL");
    decide->AddCondition("HAVE@TV_WORKING;DONTHAVE@TV_ON", "DUMMY_ARRANCA");
    decide->AddCondition("HAVE@TV_ON", "DUMMY_APAGA");
    decide->AddCondition("DONTHAVE@TV_ON", "DUMMY_ENCIENDE");
    decide->AddCondition("ELSE", "NADA");
    Task* say = Say(f, "PANEL", Text("NOT_ALONE"), "");
    say->DeltaX = -350;
    say->DeltaY = 180;

    Dummy(f, "DUMMY_ARRANCA", "");
    Flag(f, true, "HINT_TV_ON", "DUMMY_ARRANCA");
    // Renamed: the sound of the last branch waits on a task of the first name.
    StopAt(f, "POWER_BUTTON_TV", "On", "DUMMY_ARRANCA")->ID = "POWER_BUTTON_TV_GSTOP_On_ARRANCA";
    Flag(f, true, "TV_ON", "DUMMY_ARRANCA");
    StopAt(f, "TV", "Static", "DUMMY_ARRANCA");
    StopAt(f, "TV_SCREEN_SMALL", "Static", "DUMMY_ARRANCA");
    Flag(f, true, "TV_STARTED", "DUMMY_ARRANCA");
    Sound(f, "baul_abre", false, "POWER_BUTTON_TV_GSTOP_On_ARRANCA");

    Dummy(f, "DUMMY_APAGA", "");
    StopAt(f, "TV", "Normal", "DUMMY_APAGA");
    StopAt(f, "TV_SCREEN_SMALL", "Normal", "DUMMY_APAGA");
    Sound(f, "baul_abre", false, "DUMMY_APAGA");
    StopAt(f, "POWER_BUTTON_TV", "Normal", "DUMMY_APAGA");
    Flag(f, false, "TV_ON", "DUMMY_APAGA");
    Flag(f, false, "TV_STARTED", "DUMMY_APAGA");

    Dummy(f, "DUMMY_ENCIENDE", "");
    StopAt(f, "POWER_BUTTON_TV", "On", "DUMMY_ENCIENDE");
    Flag(f, true, "TV_ON", "DUMMY_ENCIENDE");
    Sound(f, "baul_abre", false, "POWER_BUTTON_TV_GSTOP_On");
}

}  // namespace

void QV_CuartoZoomTvTasks::Run() {
    if (!BeginSceneScript(kScene)) return;
    AddFixedObjects(kScene, {kSolved, kTurning});
    Scene* scene = Main::curScene();

    // Play started here holds what a player would have found by now.
    if (Friend* f = StartList(kScene)) {
        Inventory(f, "ADD", "DIAL", "DUMMY");
        Flag(f, true, "TV_ON", "DUMMY");
    }
    if (Friend* f = DelayList(kScene, kSolved)) SolvedEvent(f);
    if (Friend* f = DelayList(kScene, kTurning)) TurningEvent(f);

    Display("mcPanelTV", "PANEL_TV");
    // The handle in the compartment is itself the inventory item.
    if (Friend* f = TapList(Thing("mcPlasticHandle", "PLASTIC_HANDLE"))) {
        Inventory(f, "ADD", "PLASTIC_HANDLE", "DUMMY");
        Info(f, "PLASTIC_HANDLE", Text("HANDLE"), "DUMMY");
        Visible(f, "PLASTIC_HANDLE_SMALL", false, "DUMMY");
    }
    if (Friend* f = TapList(Thing("mcPowerButtonTV", "POWER_BUTTON_TV"))) PowerTap(f);
    if (Friend* f = TapList(Thing("mcArrowZoomTV", "ARROW_ZOOM_TV"))) GoTo(f, "CUARTO_TV", "DUMMY");
    if (Item* dark = Display("mcDarknessZoomTV", "DARKNESS_ZOOM_TV"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF;DONTHAVE@TV_STARTED");
    if (Item* dark = Display("mcDarknessTvOn", "DARKNESS_TV_ON"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF;HAVE@TV_STARTED");
    Display("mcTV_Screen", "TV");
    DialTap(Thing("mcTopDial", "TOP_DIAL"), "TOP");
    DialTap(Thing("mcBottomDial", "BOTTOM_DIAL"), "BOTTOM");

    if (Item* socket = Thing("mcAuxBottomDial", "AUX_BOTTOM_DIAL")) {
        if (Friend* f = TapList(socket)) {
            Task* say = Say(f, "PANEL", Text("DIAL_MISSING"), "DUMMY");
            say->DeltaX = 210;
            say->DeltaY = 250;
        }
        if (Friend* f = Event(socket, "DIAL")) {
            Dummy(f, "DUMMY", "START");
            Visible(f, "BOTTOM_DIAL", true, "DUMMY");
            Visible(f, "AUX_BOTTOM_DIAL", false, "DUMMY");
            Visible(f, "BOTTOM_DIAL_SMALL", true, "DUMMY");
            Inventory(f, "DROP", "DIAL", "DUMMY");
            Flag(f, true, "DIAL_PLACED", "DUMMY");
            Sound(f, "Interruptor_coloca", false, "DUMMY");
        }
    }

    HideAtBuild(scene, "mcBottomDial");
    HideAtBuild(scene, "mcPlasticHandle");
}
