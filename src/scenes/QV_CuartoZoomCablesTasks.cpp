// The television cable close-up: the plug goes onto the torn end, the tape
// round it, and a tap connects it; a set already switched on then shows
// static. The wall shows the cable in the same state.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

// Three cases, told apart by two flags: with the plug on but no tape the player is only warned,
// with both the cable is connected, and otherwise the choice goes to NADA, a name no task in this
// list bears. Tasks added with an empty last argument, such as PANEL and DUMMY_CONECTA, wait for
// the decision to name them.
void CableTap(Friend* f) {
    Task* decide = f->AddTask("DECIDE_CABLE", "CONDITIONAL", "", std::string(), "DUMMY");
    decide->AddCondition("HAVE@PLACED_PLUG;DONTHAVE@TAPED_PLUG", "PANEL");
    decide->AddCondition("HAVE@PLACED_PLUG;HAVE@TAPED_PLUG", "DUMMY_CONECTA");
    decide->AddCondition("ELSE", "NADA");
    Say(f, "PANEL", Text("TOO_RISKY"), "");
    Dummy(f, "DUMMY_CONECTA", "");
    // Taping leaves the placed-plug pictures showing, so connecting has to clear both earlier
    // stages, on the wall and in the close-up, before only the repaired cable remains.
    Visible(f, "TAPED_CABLE", false, "DUMMY_CONECTA");
    Visible(f, "ZOOM_TAPED_CABLE", false, "DUMMY_CONECTA");
    Visible(f, "ZOOM_FIXED_CABLE", true, "DUMMY_CONECTA");
    Sound(f, "Interruptor_coloca", false, "DUMMY_CONECTA");
    // This is the hotspot the list hangs on; hiding it ends tapping and item use here once the
    // cable is connected.
    Visible(f, "AUX_TORN_CABLE", false, "DUMMY_CONECTA");
    Visible(f, "REPAIRED_CABLE", true, "DUMMY_CONECTA");
    // Set whether or not the set is switched on; only the static and TV_STARTED below depend on
    // TV_ON.
    Flag(f, true, "TV_WORKING", "DUMMY_CONECTA");
    Visible(f, "CABLE_PLUG_PLACED", false, "DUMMY_CONECTA");
    Visible(f, "ZOOM_PLACED_CABLE", false, "DUMMY_CONECTA");
    // A set switched on without power starts its picture now.
    Decide(f, "DECIDE_TV_ON", "HAVE@TV_ON", "DUMMY_ESTATICA", "DUMMY_CONECTA");
    Dummy(f, "DUMMY_ESTATICA", "");
    StopAt(f, "TV", "Static", "DUMMY_ESTATICA");
    StopAt(f, "TV_SCREEN_SMALL", "Static", "DUMMY_ESTATICA");
    Flag(f, true, "TV_STARTED", "DUMMY_ESTATICA");
    Flag(f, true, "HINT_TV_ON", "DUMMY_ESTATICA");
}

}  // namespace

void QV_CuartoZoomCablesTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_CABLES")) return;
    AddFixedObjects("CUARTO_ZOOM_CABLES");
    Scene* scene = Main::curScene();

    Display("mcZoomFixedCable", "ZOOM_FIXED_CABLE");
    Display("mcZoomTapedCable", "ZOOM_TAPED_CABLE");
    Display("mcZoomPlacedCable", "ZOOM_PLACED_CABLE");
    if (Item* cable = Thing("mcAuxTornCable", "AUX_TORN_CABLE")) {
        if (Friend* f = TapList(cable)) CableTap(f);
        // PLACED_PLUG is what both the tap and the tape check later, so it has to change together
        // with the two pictures.
        if (Friend* f = Event(cable, "PLUG")) {
            Dummy(f, "DUMMY", "START");
            Visible(f, "ZOOM_PLACED_CABLE", true, "DUMMY");
            Visible(f, "CABLE_PLUG_PLACED", true, "DUMMY");
            Inventory(f, "DROP", "PLUG", "DUMMY");
            Flag(f, true, "PLACED_PLUG", "DUMMY");
        }
        // The tape holds only over a fitted plug.
        if (Friend* f = Event(cable, "ZOOM_TAPE")) {
            Dummy(f, "DUMMY", "START");
            // There is no ELSE: without the plug nothing under DUMMY_PEGA runs, so the tape is not
            // dropped and can be tried again.
            Decide(f, "DECIDE_PLACED_PLUG", "HAVE@PLACED_PLUG", "DUMMY_PEGA", "DUMMY");
            Dummy(f, "DUMMY_PEGA", "");
            Visible(f, "TAPED_CABLE", true, "DUMMY_PEGA");
            Flag(f, true, "TAPED_PLUG", "DUMMY_PEGA");
            Visible(f, "ZOOM_TAPED_CABLE", true, "DUMMY_PEGA");
            Inventory(f, "DROP", "ZOOM_TAPE", "DUMMY_PEGA");
        }
    }
    if (Item* dark = Display("mcDarknessZoomCables", "DARKNESS_ZOOM_CABLES"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    if (Friend* f = TapList(Thing("mcArrowZoomCables", "ARROW_ZOOM_CABLES"))) GoTo(f, "CUARTO_TV", "DUMMY");

    // The three stages start hidden and are shown by the lists above; AUX_TORN_CABLE is left out
    // because it must take the first tap or item.
    for (const char* clip : {"mcZoomPlacedCable", "mcZoomTapedCable", "mcZoomFixedCable"})
        HideAtBuild(scene, clip);
}
