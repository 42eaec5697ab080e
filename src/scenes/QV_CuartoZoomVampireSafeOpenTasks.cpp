// The open safe: its lever, pulled once, unlocks the exit; the door wall's
// final list then takes the player to the half-open door.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

// Builds two tap lists: the lever's chain, where each step waits on the named task before it, and
// the arrow's way back to the wall. Both are skipped when BeginSceneScript returns false.
void QV_CuartoZoomVampireSafeOpenTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_VAMPIRE_SAFE_OPEN")) return;
    AddFixedObjects("CUARTO_ZOOM_VAMPIRE_SAFE_OPEN");

    if (Friend* f = TapList(Thing("mcZoomVampireSafeLever", "ZOOM_VAMPIRE_SAFE_LEVER"))) {
        Flag(f, true, "HINT_EXIT_OPEN", "DUMMY");
        PlayFrom(f, "ZOOM_VAMPIRE_SAFE_LEVER", "Moving", true, "DUMMY");
        // Starts along with the movement, not after it, so the lever stops taking taps while it
        // still moves.
        Events(f, false, "ZOOM_VAMPIRE_SAFE_LEVER", "DUMMY");
        Sound(f, "puerta_quita_seguro", false, "ZOOM_VAMPIRE_SAFE_LEVER_GPLAY_Moving");
        // Waits on the sound's START_ task; its 20 frames at the end hold back the Fire below.
        StopAt(f, "VAMPIRE_SAFE", "VampireSafeOpen", "START_puerta_quita_seguro")->WaitFramesAtEnd = 20;
        Fire(f, "DELAY_FINAL", "DELAY_CUARTO_DOOR", "DELAY_CUARTO_DOOR_FINAL",
             "VAMPIRE_SAFE_GSTOP_VampireSafeOpen");
    }
    if (Item* dark = Display("mcDarknessVampireSafeOpen", "DARKNESS_VAMPIRE_SAFE_OPEN"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    if (Friend* f = TapList(Thing("mcArrowZoomVampireSafeOpen", "ARROW_ZOOM_VAMPIRE_SAFE_OPEN"))) {
        GoTo(f, "CUARTO_VAMPIRE", "DUMMY");
        Flag(f, true, "SAFE_OPEN", "DUMMY");
    }
}
