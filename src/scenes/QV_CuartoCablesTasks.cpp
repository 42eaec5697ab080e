// Inside the fusebox: nine cable pieces, each turning through four
// positions. With every piece in its fixed target position the fusebox is
// repaired, and the window lamp comes on if its switch is on.

#include <array>
#include <string>

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

constexpr std::array<const char*, 9> kPieces = {"ONE", "TWO",   "THREE", "FOUR", "FIVE",
                                                "SIX", "SEVEN", "EIGHT", "NINE"};
// The flag each piece holds in its target position, piece by piece.
constexpr std::array<const char*, 9> kSolution = {
    "PIECE_ONE_POSITION_FOUR",   "PIECE_TWO_POSITION_THREE",  "PIECE_THREE_POSITION_FOUR",
    "PIECE_FOUR_POSITION_TWO",   "PIECE_FIVE_POSITION_THREE", "PIECE_SIX_POSITION_THREE",
    "PIECE_SEVEN_POSITION_FOUR", "PIECE_EIGHT_POSITION_TWO",  "PIECE_NINE_POSITION_THREE"};

const std::string kPiece = "PIECE_<PIECE_NUMBER>";

// One turn of the tapped piece from the position held to the next, then
// the check.
void Turn(Friend* f, const std::string& head, const char* held, const char* next, const std::string& frame) {
    Dummy(f, head, "");
    if (held) Flag(f, false, kPiece + "_POSITION_" + held, head);
    StopAt(f, kPiece, frame, head);
    if (next) Flag(f, true, kPiece + "_POSITION_" + next, head);
    Fire(f, "DELAY_CHECK_SOLUTION", "DELAY_CUARTO_CABLES", "DELAY_CUARTO_CABLES_CHECK_SOLUTION", head);
}

void TurnPiece(Friend* f) {
    Dummy(f, "DUMMY", "START");
    Sound(f, "combinacion_cambia_digito", false, "DUMMY");
    Task* decide = f->AddTask("DECIDE_POSITION", "CONDITIONAL", "", std::string(), "DUMMY");
    decide->AddCondition("HAVE@" + kPiece + "_POSITION_TWO", "DUMMY_TWO");
    decide->AddCondition("HAVE@" + kPiece + "_POSITION_THREE", "DUMMY_THREE");
    decide->AddCondition("HAVE@" + kPiece + "_POSITION_FOUR", "DUMMY_FOUR");
    decide->AddCondition("ELSE", "DUMMY_ONE");
    Turn(f, "DUMMY_TWO", "TWO", "THREE", "Position3");
    Turn(f, "DUMMY_THREE", "THREE", "FOUR", "Position4");
    Turn(f, "DUMMY_FOUR", "FOUR", nullptr, "Normal");
    Turn(f, "DUMMY_ONE", nullptr, "TWO", "Position2");
}

// All nine in place: 0.8 s later the cables connect and the player is back
// at the window, the lamp lit if its switch is on.
void CheckSolution(Friend* f) {
    Dummy(f, "DUMMY", "START");
    std::string all;
    for (const char* flag : kSolution) all += (all.empty() ? "HAVE@" : ";HAVE@") + std::string(flag);
    Decide(f, "DECIDE_SOLUTION", all, "DUMMY_RESUELTO", "DUMMY");
    Dummy(f, "DUMMY_RESUELTO", "")->WaitFramesAtEnd = 20;
    for (const char* word : kPieces) Visible(f, std::string("PIECE_") + word, false, "DUMMY_RESUELTO");
    Visible(f, "CABLES_SOLUTION", true, "DUMMY_RESUELTO");
    StopAt(f, "CABLES_LIGHTS", "GreenLight", "DUMMY_RESUELTO")->WaitFramesAtEnd = 20;
    StopAt(f, "FUSEBOX", "Solved", "DUMMY_RESUELTO");
    StopAt(f, "FUSEBOX_ZOOM", "Solved", "DUMMY_RESUELTO");
    Visible(f, "AUX_CABLES", false, "DUMMY_RESUELTO");
    Sound(f, "Interruptor_coloca", false, "DUMMY_RESUELTO");
    Flag(f, true, "FUSEBOX_SOLVED", "DUMMY_RESUELTO");
    Task* light =
        f->AddTask("DECIDE_WINDOW_ZOOM_SWITCH_ON", "CONDITIONAL", "", std::string(), "DUMMY_RESUELTO");
    light->AddCondition("HAVE@WINDOW_ZOOM_SWITCH_ON", "DUMMY_LUZ");
    light->AddCondition("ELSE", "DUMMY_SIN_LUZ");
    Dummy(f, "DUMMY_LUZ", "");
    StopAt(f, "WINDOW", "LightBrightOn", "DUMMY_LUZ");
    StopAt(f, "WINDOW_ZOOM", "Bright", "DUMMY_LUZ");
    Flag(f, true, "LIGHTBRIGHT_WORKING", "DUMMY_LUZ");
    GoTo(f, "CUARTO_WINDOW_ZOOM", "DUMMY_LUZ");
    Dummy(f, "DUMMY_SIN_LUZ", "");
    GoTo(f, "CUARTO_WINDOW_ZOOM", "DUMMY_SIN_LUZ");
}

}  // namespace

void QV_CuartoCablesTasks::Run() {
    if (!BeginSceneScript("CUARTO_CABLES")) return;
    AddFixedObjects("CUARTO_CABLES", {"DELAY_CUARTO_CABLES_HANDLE_PIECE_CLICK", "DELAY_CUARTO_CABLES_INTRO",
                                      "DELAY_CUARTO_CABLES_CHECK_SOLUTION"});
    Scene* scene = Main::curScene();
    if (Friend* f = DelayList("CUARTO_CABLES", "DELAY_CUARTO_CABLES_HANDLE_PIECE_CLICK")) TurnPiece(f);
    if (Friend* f = DelayList("CUARTO_CABLES", "DELAY_CUARTO_CABLES_CHECK_SOLUTION")) CheckSolution(f);

    Display("mcCablesSolution", "CABLES_SOLUTION");
    for (size_t i = 0; i < kPieces.size(); ++i) {
        const std::string id = std::string("PIECE_") + kPieces[i];
        if (Friend* f = TapList(Thing("mcPiece" + std::to_string(i + 1), id))) {
            SetVar(f, "PIECE_NUMBER", kPieces[i], "DUMMY");
            Fire(f, "DELAY_HANDLE_PIECE_CLICK", "DELAY_CUARTO_CABLES",
                 "DELAY_CUARTO_CABLES_HANDLE_PIECE_CLICK", "DUMMY");
        }
    }
    if (Item* dark = Display("mcDarknessCables", "DARKNESS_CABLES"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    Display("mcCablesLights", "CABLES_LIGHTS");
    if (Friend* f = TapList(Thing("mcArrowCables", "ARROW_CABLES"))) GoTo(f, "CUARTO_WINDOW_ZOOM", "DUMMY");
    // The tester's shortcut: the solution's flags, then the check.
    if (Friend* f = TapList(Thing("mcCheatButton", "CHEAT_BUTTON"))) {
        for (const char* flag : kSolution) Flag(f, true, flag, "DUMMY");
        Fire(f, "DELAY_CHECK_SOLUTION", "DELAY_CUARTO_CABLES", "DELAY_CUARTO_CABLES_CHECK_SOLUTION", "DUMMY");
    }

    HideAtBuild(scene, "mcCablesSolution");
}
