// The window close-up: the stuck window, its curtains, the switch of the
// window lamp and the fusebox, whose cables lead to the cable puzzle once
// the glove protects the player's hand. Reopening closed curtains shows a
// ghost the first time.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

Task* SayAt(Friend* f, const std::string& name, const SceneText& text, double dx, double dy,
            const std::string& after) {
    Task* t = Say(f, name, text, after);
    t->DeltaX = dx;
    t->DeltaY = dy;
    return t;
}

// With the curtains closed a tap opens them (through the delay list),
// otherwise `orElse` runs.
Task* OpenIfClosed(Friend* f, const std::string& orElse) {
    Task* decide = f->AddTask("DECIDE_CURTAINS_CLOSED", "CONDITIONAL", "", std::string(), "DUMMY");
    decide->AddCondition("HAVE@CURTAINS_CLOSED", "DELAY_ABRE_CORTINA");
    decide->AddCondition("ELSE", orElse);
    return Fire(f, "DELAY_ABRE_CORTINA", "DELAY_CUARTO_WINDOW_ZOOM", "DELAY_CUARTO_WINDOW_ZOOM_ABRE_CORTINA",
                "");
}

void OpenCurtains(Friend* f) {
    Dummy(f, "DUMMY", "START");
    Flag(f, false, "CURTAINS_CLOSED", "DUMMY");
    StopAt(f, "CURTAINS", "Normal", "DUMMY");
    StopAt(f, "CURTAINS_WINDOW_ZOOM", "Normal", "DUMMY");
    Events(f, true, "WINDOW_ZOOM", "DUMMY");
    Task* first = f->AddTask("DECIDE_MOSTRO_FANTASMA_VENTANA", "CONDITIONAL", "", std::string(), "DUMMY");
    first->AddCondition("DONTHAVE@MOSTRO_FANTASMA_VENTANA", "DECIDE_LIGHTBRIGHT_WORKING");
    first->AddCondition("ELSE", "START_cortina_abre_2");
    Task* light = f->AddTask("DECIDE_LIGHTBRIGHT_WORKING", "CONDITIONAL", "", std::string(), "");
    light->AddCondition("HAVE@LIGHTBRIGHT_WORKING", "WINDOW_ZOOM_GPLAY_GhostBlack");
    light->AddCondition("ELSE", "WINDOW_ZOOM_GPLAY_Ghost");
    PlayFrom(f, "WINDOW_ZOOM", "GhostBlack", true, "");
    Flag(f, true, "MOSTRO_FANTASMA_VENTANA", "WINDOW_ZOOM_GPLAY_GhostBlack");
    PlayFrom(f, "WINDOW_ZOOM", "Ghost", true, "");
    Flag(f, true, "MOSTRO_FANTASMA_VENTANA", "WINDOW_ZOOM_GPLAY_Ghost");
    Sound(f, "cortina_abre_2", false, "");
}

// One of the switch's four cases: the two switch pictures, and with power
// the window lamp, follow; `say` tells the player nothing came on.
void SwitchCase(Friend* f, const std::string& head, bool on, bool power, bool say) {
    Dummy(f, head, "");
    const char* frame = on ? "On" : "Normal";
    StopAt(f, "SWITCH_WINDOW_ZOOM", frame, head);
    StopAt(f, "SWITCH_WINDOW", frame, head);
    if (power) {
        StopAt(f, "WINDOW", on ? "LightBrightOn" : "Normal", head);
        StopAt(f, "WINDOW_ZOOM", on ? "Bright" : "Normal", head);
    }
    Flag(f, on, "WINDOW_ZOOM_SWITCH_ON", head);
    if (power) Flag(f, on, "LIGHTBRIGHT_WORKING", head);
    Sound(f, "baul_abre", false, head);
    if (say) SayAt(f, "PANEL", Text("NO_POWER"), 150, 60, head);
}

}  // namespace

void QV_CuartoWindowZoomTasks::Run() {
    if (!BeginSceneScript("CUARTO_WINDOW_ZOOM")) return;
    AddFixedObjects("CUARTO_WINDOW_ZOOM",
                    {"DELAY_CUARTO_WINDOW_ZOOM_INTRO", "DELAY_CUARTO_WINDOW_ZOOM_ABRE_CORTINA"});
    Scene* scene = Main::curScene();
    if (Friend* f = StartList("CUARTO_WINDOW_ZOOM")) {
        Inventory(f, "ADD", "GLOVE", "DUMMY");
        Flag(f, true, "FUSEBOX_SOLVED", "DUMMY");
    }
    if (Friend* f = DelayList("CUARTO_WINDOW_ZOOM", "DELAY_CUARTO_WINDOW_ZOOM_ABRE_CORTINA")) OpenCurtains(f);

    // With the room light off one of three overlays shows, by the window
    // lamp and the curtains.
    if (Item* dark = Display("mcDarknessLightbrightZoom", "DARKNESS_LIGHTBRIGHT_ZOOM"))
        AddVisibleCondition(*dark, "mcGraph",
                            "HAVE@GENERAL_SWITCH_OFF;HAVE@LIGHTBRIGHT_WORKING;DONTHAVE@CURTAINS_CLOSED");
    if (Item* dark = Display("mcDarknessWindowZoom", "DARKNESS_WINDOW_ZOOM"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF;DONTHAVE@LIGHTBRIGHT_WORKING");
    if (Friend* f = TapList(Thing("mcWindowZoom", "WINDOW_ZOOM"))) {
        OpenIfClosed(f, "PANEL");
        SayAt(f, "PANEL", Text("STUCK"), -300, 160, "");
    }
    if (Item* dark =
            Display("mcDarknessLightbrightCurtainWindowZoom", "DARKNESS_LIGHTBRIGHT_CURTAIN_WINDOW_ZOOM"))
        AddVisibleCondition(*dark, "mcGraph",
                            "HAVE@GENERAL_SWITCH_OFF;HAVE@LIGHTBRIGHT_WORKING;HAVE@CURTAINS_CLOSED");

    // The fusebox door opens once, on the cables.
    if (Friend* f = TapList(Thing("mcFuseboxZoom", "FUSEBOX_ZOOM"))) {
        Flag(f, true, "HINT_FUSEBOX_OPEN", "DUMMY");
        StopAt(f, "FUSEBOX_ZOOM", "Open", "DUMMY");
        Sound(f, "puerta_alacena_abre_2", false, "DUMMY");
        StopAt(f, "FUSEBOX", "Open", "DUMMY");
        Visible(f, "AUX_CABLES", true, "DUMMY");
        Events(f, false, "FUSEBOX_ZOOM", "DUMMY");
    }
    // The switch lights the window lamp only once the fusebox is repaired.
    if (Friend* f = TapList(Thing("mcSwitchWindowZoom", "SWITCH_WINDOW_ZOOM"))) {
        Flag(f, true, "HINT_WINDOW_SWITCH_ON", "DUMMY");
        Task* decide = f->AddTask("DECIDE_INTERRUPTOR", "CONDITIONAL", "", std::string(), "DUMMY");
        decide->AddCondition("HAVE@FUSEBOX_SOLVED;HAVE@WINDOW_ZOOM_SWITCH_ON", "DUMMY_APAGA_LUZ");
        decide->AddCondition("HAVE@FUSEBOX_SOLVED;DONTHAVE@WINDOW_ZOOM_SWITCH_ON", "DUMMY_ENCIENDE_LUZ");
        decide->AddCondition("DONTHAVE@FUSEBOX_SOLVED;HAVE@WINDOW_ZOOM_SWITCH_ON", "DUMMY_APAGA");
        decide->AddCondition("ELSE", "DUMMY_ENCIENDE");
        SwitchCase(f, "DUMMY_APAGA_LUZ", false, true, false);
        SwitchCase(f, "DUMMY_ENCIENDE_LUZ", true, true, false);
        SwitchCase(f, "DUMMY_APAGA", false, false, false);
        SwitchCase(f, "DUMMY_ENCIENDE", true, false, true);
    }
    if (Friend* f = TapList(Thing("mcArrowWindowZoom", "ARROW_WINDOW_ZOOM")))
        GoTo(f, "CUARTO_WINDOW", "DUMMY");

    // Closed curtains take the window's taps.
    if (Friend* f = TapList(Thing("mcCurtainsWindowZoom", "CURTAINS_WINDOW_ZOOM"))) {
        OpenIfClosed(f, "DUMMY_CIERRA");
        Dummy(f, "DUMMY_CIERRA", "");
        StopAt(f, "CURTAINS", "Closed", "DUMMY_CIERRA");
        Flag(f, true, "CURTAINS_CLOSED", "DUMMY_CIERRA");
        StopAt(f, "CURTAINS_WINDOW_ZOOM", "Closed", "DUMMY_CIERRA");
        Sound(f, "cortina_abre_2", false, "DUMMY_CIERRA");
        Flag(f, true, "HINT_CURTAINS_CLOSED", "DUMMY_CIERRA");
        Events(f, false, "WINDOW_ZOOM", "DUMMY_CIERRA");
    }
    // The cables: only the glove lets the hand touch them.
    if (Item* cables = Thing("mcAuxCables", "AUX_CABLES")) {
        if (Friend* f = TapList(cables)) SayAt(f, "PANEL", Text("BARE_HANDS"), 100, 300, "DUMMY");
        if (Friend* f = UseList(cables, "GLOVE")) {
            Flag(f, true, "HINT_GLOVE_FUSEBOX", "DUMMY");
            GoTo(f, "CUARTO_CABLES", "DUMMY");
        }
    }

    HideAtBuild(scene, "mcAuxCables");
}
