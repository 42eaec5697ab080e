// The light-switch close-up: the switch placed in its hole turns the room's
// light off and on ("GENERAL_SWITCH_OFF" while it is off).

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {}

// The light's state is the single flag GENERAL_SWITCH_OFF. Its absence means the light is on, so a
// lit room needs no setup.
void QV_CuartoZoomSwitchTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_SWITCH")) return;
    AddFixedObjects("CUARTO_ZOOM_SWITCH");
    Scene* scene = Main::curScene();

    if (Item* dark = Display("mcDarknessZoomLightSwitch", "DARKNESS_ZOOM_LIGHT_SWITCH"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    Display("mcZoomSwitchOn", "ZOOM_SWITCH_ON");
    Display("mcZoomSwitchOff", "ZOOM_SWITCH_OFF");
    Display("mcZoomSwitch", "ZOOM_SWITCH");

    if (Item* hole = Thing("mcZoomSwitchHole", "ZOOM_SWITCH_HOLE")) {
        if (Friend* f = Event(hole, "MOUSE")) {
            // A list from Event is given its opening step by hand: DUMMY runs on START, and the
            // other steps hang on DUMMY. Without it they would have nothing to wait for.
            Dummy(f, "DUMMY", "START");
            Say(f, "PANEL", Text("TOO_RISKY"), "DUMMY");
        }
        // Placed, the switch stays on; its hotspot now lies over the hole.
        if (Friend* f = hole->AddFriend("LIGHT_SWITCH_COVER")) {
            Dummy(f, "DUMMY", "START");
            Flag(f, true, "HINT_SWITCH_PLACED", "DUMMY");
            Visible(f, "ZOOM_SWITCH", true, "DUMMY");
            Visible(f, "AUX_ZOOM_LIGHT_SWITCH_COVER", true, "DUMMY");
            Inventory(f, "DROP", "LIGHT_SWITCH_COVER", "DUMMY");
            // The switch goes in at the on position, which agrees with GENERAL_SWITCH_OFF not
            // being set, so placing it leaves that flag alone.
            Visible(f, "ZOOM_SWITCH_ON", true, "DUMMY");
            StopAt(f, "LIGHT_SWITCH", "On", "DUMMY");
            Sound(f, "Interruptor_coloca", false, "DUMMY");
        }
    }
    if (Friend* f = Event(Thing("mcArrowZoomSwitch", "ARROW_ZOOM_SWITCH"), "MOUSE")) {
        Dummy(f, "DUMMY", "START");
        GoTo(f, "CUARTO_DOOR", "DUMMY");
    }
    if (Friend* f = Event(Thing("mcAuxZoomLightSwitchCover", "AUX_ZOOM_LIGHT_SWITCH_COVER"), "MOUSE")) {
        Dummy(f, "DUMMY", "START");
        // The flag picks the direction. On the first tap it is absent, so DUMMY_APAGA runs and
        // sets it; the second tap finds it set, falls to ELSE and clears it in DUMMY_ENCIENDE.
        Task* decide = f->AddTask("DECIDE_GENERAL_SWITCH_OFF", "CONDITIONAL", "", std::string(), "DUMMY");
        decide->AddCondition("DONTHAVE@GENERAL_SWITCH_OFF", "DUMMY_APAGA");
        decide->AddCondition("ELSE", "DUMMY_ENCIENDE");
        Dummy(f, "DUMMY_APAGA", "");
        // Each branch hides one position and shows the other, so the two pictures are never left
        // on together.
        Visible(f, "ZOOM_SWITCH_ON", false, "DUMMY_APAGA");
        Visible(f, "ZOOM_SWITCH_OFF", true, "DUMMY_APAGA");
        // The darkness layers of the other close-ups test this flag, so setting it here darkens
        // them too.
        Flag(f, true, "GENERAL_SWITCH_OFF", "DUMMY_APAGA");
        StopAt(f, "LIGHT_SWITCH", "Off", "DUMMY_APAGA");
        // Unlike GENERAL_SWITCH_OFF, this flag is not cleared when the light comes back, so it
        // records that the light has been off at least once.
        Flag(f, true, "HINT_SWITCH_OFF", "DUMMY_APAGA");
        Sound(f, "baul_abre", false, "DUMMY_APAGA");
        Dummy(f, "DUMMY_ENCIENDE", "");
        Visible(f, "ZOOM_SWITCH_OFF", false, "DUMMY_ENCIENDE");
        Visible(f, "ZOOM_SWITCH_ON", true, "DUMMY_ENCIENDE");
        Flag(f, false, "GENERAL_SWITCH_OFF", "DUMMY_ENCIENDE");
        StopAt(f, "LIGHT_SWITCH", "On", "DUMMY_ENCIENDE");
        Sound(f, "baul_abre", false, "DUMMY_ENCIENDE");
    }

    for (const char* clip :
         {"mcZoomSwitchOff", "mcZoomSwitchOn", "mcZoomSwitch", "mcAuxZoomLightSwitchCover"})
        HideAtBuild(scene, clip);
}
