// The armchair close-up: under the cushion the player feels something, cuts
// the upholstery with the knife, opens the cut and takes a wooden cross. The
// chair is put back with its cushion down whenever the player leaves.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

// Leaving puts the cushion back down; the flags keep the state.
void ResetChair(Friend* f) {
    // Both exits call this. No flag is touched, so the next lift can rebuild the view: leave after
    // cutting, with CHAIR_CUT held, and on return the cushion tap leads to DUMMY_CORTE, which
    // shows the cut and its hotspot again.
    Visible(f, "AUX_CHAIR_INSIDE", false, "DUMMY");
    Visible(f, "AUX_CROSS_CHAIR", false, "DUMMY");
    Visible(f, "AUX_RIP_CHAIR", false, "DUMMY");
    Visible(f, "AUX_CUSHION", true, "DUMMY");
    StopAt(f, "CHAIR_ZOOM", "Normal", "DUMMY");
}

// The cushion lifted shows the state its flags record; the first lift of the
// untouched chair brings out a shadow hand.
void LiftCushion(Friend* f) {
    // The lists in this scene keep at most one of these three flags set, since each step clears
    // the one before it. An untouched chair holds none and falls to ELSE. Each branch hides the
    // cushion, so it cannot be lifted twice without a reset.
    Task* decide = f->AddTask("DECIDE_ESTADO_SILLON", "CONDITIONAL", "", std::string(), "DUMMY");
    decide->AddCondition("HAVE@CROSS_FOUND", "DUMMY_CRUZ");
    decide->AddCondition("HAVE@CHAIR_CUT", "DUMMY_CORTE");
    decide->AddCondition("HAVE@CROSS_GONE", "DUMMY_SIN_CRUZ");
    decide->AddCondition("ELSE", "DUMMY_HUECO");

    Dummy(f, "DUMMY_CRUZ", "");
    Visible(f, "AUX_CUSHION", false, "DUMMY_CRUZ");
    StopAt(f, "CHAIR_ZOOM", "Cross", "DUMMY_CRUZ");
    Visible(f, "AUX_CROSS_CHAIR", true, "DUMMY_CRUZ");

    Dummy(f, "DUMMY_CORTE", "");
    Visible(f, "AUX_CHAIR_INSIDE", false, "DUMMY_CORTE");
    Visible(f, "AUX_CUSHION", false, "DUMMY_CORTE");
    Visible(f, "AUX_RIP_CHAIR", true, "DUMMY_CORTE");
    StopAt(f, "CHAIR_ZOOM", "ChairCut", "DUMMY_CORTE");

    // No hotspot is shown here, which keeps the cross from being taken a second time.
    Dummy(f, "DUMMY_SIN_CRUZ", "");
    Visible(f, "AUX_CUSHION", false, "DUMMY_SIN_CRUZ");
    StopAt(f, "CHAIR_ZOOM", "CrossGone", "DUMMY_SIN_CRUZ");

    Dummy(f, "DUMMY_HUECO", "");
    Visible(f, "AUX_CUSHION", false, "DUMMY_HUECO");
    Visible(f, "AUX_CHAIR_INSIDE", true, "DUMMY_HUECO");
    // The gap's hotspot is already shown by now, so the knife can be used after either outcome.
    // The first lift plays the hand and sets its flag; later lifts of the uncut chair go to the
    // plain lifted frame and its sound.
    Task* hand = f->AddTask("DECIDE_MOSTRO_MANO_SILLON", "CONDITIONAL", "", std::string(), "DUMMY_HUECO");
    hand->AddCondition("DONTHAVE@MOSTRO_MANO_SILLON", "LUNCHER_MANO");
    hand->AddCondition("ELSE", "DUMMY_LEVANTA");
    Luncher(f, "LUNCHER_MANO", "");
    PlayFrom(f, "CHAIR_ZOOM", "SombraMano", true, "LUNCHER_MANO");
    Flag(f, true, "MOSTRO_MANO_SILLON", "LUNCHER_MANO");
    Dummy(f, "DUMMY_LEVANTA", "");
    StopAt(f, "CHAIR_ZOOM", "CushionLifted", "DUMMY_LEVANTA");
    Sound(f, "sillon_mueve_cojin", false, "DUMMY_LEVANTA");
}

}  // namespace

// The search is a chain of hotspots, each uncovered by the one before: cushion, gap, cut, cross. A
// step changes the picture, the hotspots and the flags together; if the flags were left behind,
// the chair would look different after the player leaves and returns.
void QV_CuartoZoomChairTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_CHAIR")) return;
    AddFixedObjects("CUARTO_ZOOM_CHAIR");
    Scene* scene = Main::curScene();

    // Play started here ends the game at once.
    if (Friend* f = StartList("CUARTO_ZOOM_CHAIR")) {
        Inventory(f, "ADD", "GLASS_PIECE", "DUMMY");
        Inventory(f, "ADD", "PLASTIC_HANDLE", "DUMMY");
        f->AddTask("FINISH_GAME", "FINISH_GAME", "", std::string("Ganaste"), "DUMMY");
    }

    if (Item* dark = Display("mcDarknessChair", "DARKNESS_CHAIR"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    Display("mcChairZoom", "CHAIR_ZOOM");
    Display("mcOutletChair", "OUTLET_CHAIR");

    // The gap under the lifted cushion: the knife cuts it open, the glass
    // piece is refused.
    if (Item* inside = Thing("mcAuxChairInside", "AUX_CHAIR_INSIDE")) {
        if (Friend* f = TapList(inside)) {
            Task* say = Say(f, "PANEL", Text("FEEL_INSIDE"), "DUMMY");
            say->DeltaX = 180;
            say->DeltaY = 120;
        }
        if (Friend* f = UseList(inside, "KNIFE")) {
            // The gap gives way to the cut as the hotspot, so the next tap opens the upholstery
            // instead of feeling inside.
            Flag(f, true, "HINT_CHAIR_CUT", "DUMMY");
            StopAt(f, "CHAIR_ZOOM", "ChairCut", "DUMMY");
            Visible(f, "AUX_CHAIR_INSIDE", false, "DUMMY");
            Visible(f, "AUX_RIP_CHAIR", true, "DUMMY");
            Flag(f, true, "CHAIR_CUT", "DUMMY");
            Sound(f, "tela_rasga", false, "DUMMY");
        }
        if (Friend* f = UseList(inside, "GLASS_PIECE")) Say(f, "PANEL", Text("GLASS_DANGER"), "DUMMY");
    }
    if (Friend* f = TapList(Thing("mcAuxRipChair", "AUX_RIP_CHAIR"))) {
        // CHAIR_CUT is handed over to CROSS_FOUND, so a player who leaves now without the cross
        // finds it still there at the next lift.
        Flag(f, false, "CHAIR_CUT", "DUMMY");
        Flag(f, true, "CROSS_FOUND", "DUMMY");
        StopAt(f, "CHAIR_ZOOM", "Cross", "DUMMY");
        Visible(f, "AUX_CROSS_CHAIR", true, "DUMMY");
        Visible(f, "AUX_RIP_CHAIR", false, "DUMMY");
        Sound(f, "sillon_mueve_cojin", false, "DUMMY");
    }
    if (Friend* f = TapList(Thing("mcAuxCrossChair", "AUX_CROSS_CHAIR"))) {
        Inventory(f, "ADD", "WOOD_CROSS", "DUMMY");
        Info(f, "WOOD_CROSS", Text("WOOD_CROSS"), "DUMMY");
        // If CROSS_FOUND stayed set, its condition would still match at the next lift and offer
        // the cross again.
        Flag(f, false, "CROSS_FOUND", "DUMMY");
        StopAt(f, "CHAIR_ZOOM", "CrossGone", "DUMMY");
        Flag(f, true, "CROSS_GONE", "DUMMY");
        Visible(f, "AUX_CROSS_CHAIR", false, "DUMMY");
    }
    if (Friend* f = TapList(Thing("mcAuxOutlet", "AUX_OUTLET"))) {
        // The outlet's own arrow leads back to this scene, so the chair is reset on this way out
        // too and the player returns to a lowered cushion.
        ResetChair(f);
        GoTo(f, "CUARTO_ZOOM_CHAIR_OUTLET", "DUMMY");
    }
    if (Friend* f = TapList(Thing("mcAuxCushion", "AUX_CUSHION"))) LiftCushion(f);
    TapList(Thing("mcWoodCross", "WOOD_CROSS"));
    if (Friend* f = TapList(Thing("mcArrowChairZoom", "ARROW_CHAIR_ZOOM"))) {
        ResetChair(f);
        GoTo(f, "CUARTO_WINDOW", "DUMMY");
    }

    // Only the cushion may be tapped at first; the other three wait for LiftCushion or the step
    // before them.
    for (const char* clip : {"mcAuxChairInside", "mcAuxRipChair", "mcAuxCrossChair"})
        HideAtBuild(scene, clip);
}
