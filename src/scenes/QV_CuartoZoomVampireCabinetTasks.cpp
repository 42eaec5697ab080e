// The cabinet of the vampire wall, whole: its chest, its two doors and the
// left door's reels. It holds no puzzle; it shows what the close-ups did
// (doors open, chest open, the things inside) and leads to them.

#include "scenes/ReelLockSteps.h"
#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

// Registers the cabinet's clips under the ids that task lists use, then wires the taps that leave
// the scene. The door pictures follow VC_LEFT_OPEN and VC_RIGHT_OPEN, flags this code reads but
// does not set. If BeginSceneScript returns false, nothing is built.
void QV_CuartoZoomVampireCabinetTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_VAMPIRE_CABINET")) return;
    AddFixedObjects("CUARTO_ZOOM_VAMPIRE_CABINET");
    Scene* scene = Main::curScene();

    if (Item* dark = Display("mcDarknessVampireCabinet", "DARKNESS_VAMPIRE_CABINET"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    Display("mcVcLeftCombination", "VC_LEFT_COMBINATION");
    Display("mcZoomVcChest", "ZOOM_VC_CHEST");
    Display("mcZoomVcOvalKey", "ZOOM_VC_OVAL_KEY");
    Display("mcZoomVcLightPanel", "ZOOM_VC_LIGHT_PANEL");
    // Each door has a closed and an open clip tied to one flag by opposite conditions, so one of
    // the two shows: with VC_LEFT_OPEN held, mcZoomVcLeftDoorOpen appears and mcVcLeftDoorClosed
    // goes. Rename a flag in both of its lines.
    Bind(Display("mcZoomVc", "ZOOM_VC"), {{"mcGraph.mcVcRightDoorClosed", "DONTHAVE@VC_RIGHT_OPEN"},
                                          {"mcGraph.mcVcLeftDoorClosed", "DONTHAVE@VC_LEFT_OPEN"},
                                          {"mcGraph.mcVcRightDoorOpen", "HAVE@VC_RIGHT_OPEN"},
                                          {"mcGraph.mcZoomVcLeftDoorOpen", "HAVE@VC_LEFT_OPEN"}});
    FirstVisit(Thing("mcAuxZoomVampireChest", "AUX_ZOOM_VAMPIRE_CHEST"), "CUARTO_VAMPIRE_CHEST",
               "FIRST_TIME_VAMPIRE_CHEST", "VAMP_CHEST_SYMBOL", {"1", "2", "3", "4"}, "1");
    Display("mcZoomVcMirror", "ZOOM_VC_MIRROR");
    // The reels are given "0" where the chest's symbols are given "1", and this prefix ends in an
    // underscore that the chest's lacks.
    FirstVisit(Thing("mcAuxLeftDoorZoom", "AUX_LEFT_DOOR_ZOOM"), "CUARTO_ZOOM_LEFT_DOOR",
               "FIRST_TIME_LEFT_DOOR", "LEFT_DOOR_REEL_", {"ONE", "TWO", "THREE", "FOUR"}, "0");
    Display("mcZoomCabinetCombinationOne", "ZOOM_CABINET_COMBINATION_ONE");
    Display("mcZoomCabinetCombinationTwo", "ZOOM_CABINET_COMBINATION_TWO");
    Display("mcZoomCabinetCombinationThree", "ZOOM_CABINET_COMBINATION_THREE");
    Display("mcZoomCabinetCombinationFour", "ZOOM_CABINET_COMBINATION_FOUR");
    GoToOnTap(Thing("mcArrowZoomVampireCabinet", "ARROW_ZOOM_VAMPIRE_CABINET"), "CUARTO_VAMPIRE");
    GoToOnTap(Thing("mcAuxRightDoorZoom", "AUX_RIGHT_DOOR_ZOOM"), "CUARTO_ZOOM_RIGHT_DOOR");

    // Hidden by clip name, not by id; no list here brings them back.
    for (const char* clip :
         {"mcVcLeftCombination", "mcZoomVcMirror", "mcZoomVcOvalKey", "mcZoomVcLightPanel"})
        HideAtBuild(scene, clip);
}
