// The cabinet's right door: its touch screen leads to the dot-pattern lock;
// once the pattern is solved a tap opens the door (the lock's own list) on
// the oval key and the light-switch cover, taken one by one.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

void QV_CuartoZoomRightDoorTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_RIGHT_DOOR")) return;
    AddFixedObjects("CUARTO_ZOOM_RIGHT_DOOR");
    Scene* scene = Main::curScene();

    if (Item* dark = Display("mcDarknessZoomRightDoor", "DARKNESS_ZOOM_RIGHT_DOOR"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    Display("mcRightDoorOvalKey", "RIGHT_DOOR_OVAL_KEY");
    Display("mcZoomRightDoorLightPanel", "ZOOM_RIGHT_DOOR_LIGHT_PANEL");
    GoToOnTap(Thing("mcTouchscreen", "TOUCHSCREEN"), "CUARTO_TOUCH");
    Display("mcZoomRightDoorOpen", "ZOOM_RIGHT_DOOR_OPEN");
    if (Friend* f = TapList(Thing("mcZoomRightDoorClosed", "ZOOM_RIGHT_DOOR_CLOSED"))) {
        Task* decide = f->AddTask("DECIDE_TOUCH_SOLVED", "CONDITIONAL", "", std::string(), "DUMMY");
        // DELAY_OPEN is the name of the Fire step below, so a solved pattern leads straight to it
        // and an unsolved one to the rattle.
        decide->AddCondition("HAVE@TOUCH_SOLVED", "DELAY_OPEN");
        decide->AddCondition("ELSE", "START_puerta_intenta_abrir_fino");
        // The list fired here belongs to the touch-screen scene. Nothing in this tap shows the
        // open door or its contents, so a change to the opening has to be made in that list.
        Fire(f, "DELAY_OPEN", "DELAY_CUARTO_TOUCH", "DELAY_CUARTO_TOUCH_OPEN", "");
        Sound(f, "puerta_intenta_abrir_fino", false, "");
    }
    Bind(Display("mcZoomRightDoorCabinet", "ZOOM_RIGHT_DOOR_CABINET"),
         {{"mcGraph.mcRightDoorLeftOpen", "HAVE@VC_LEFT_OPEN"}});
    if (Friend* f = TapList(Thing("mcArrowZoomVcRightDoor", "ARROW_ZOOM_VC_RIGHT_DOOR")))
        GoTo(f, "CUARTO_VAMPIRE", "DUMMY", false);
    // Each thing taken leaves the door, the cabinet and the wall.
    if (Friend* f = TapList(Thing("mcAuxRightDoorOvalKey", "AUX_RIGHT_DOOR_OVAL_KEY"))) {
        Inventory(f, "ADD", "OVAL_KEY", "DUMMY");
        Info(f, "OVAL_KEY", Text("OVAL_KEY_INFO"), "GANA_OVAL_KEY");
        // The tap area, the close-up picture, the cabinet's copy and the wall's copy go together.
        // No flag records the taking in this list, so hiding the tap area is what stops a second
        // key.
        for (const char* id :
             {"AUX_RIGHT_DOOR_OVAL_KEY", "RIGHT_DOOR_OVAL_KEY", "ZOOM_VC_OVAL_KEY", "VAMPIRE_OVAL_KEY"})
            Visible(f, id, false, "DUMMY");
    }
    if (Friend* f = TapList(Thing("mcAuxZoomVcRightDoorLightPanel", "AUX_ZOOM_VC_RIGHT_DOOR_LIGHT_PANEL"))) {
        // The switch close-up accepts the item under this same ID, so the two must stay equal.
        Inventory(f, "ADD", "LIGHT_SWITCH_COVER", "DUMMY");
        Info(f, "LIGHT_SWITCH_COVER", Text("CuartoDoor.LIGHT_SWITCH"), "GANA_LIGHT_SWITCH_COVER");
        Visible(f, "AUX_ZOOM_VC_RIGHT_DOOR_LIGHT_PANEL", false, "DUMMY");
        // This step waits for the hiding of the tap area, whose step is called "OCULTA_" plus its
        // ID. Without the line above, the cabinet would go on showing the panel.
        Visible(f, "ZOOM_VC_LIGHT_PANEL", false, "OCULTA_AUX_ZOOM_VC_RIGHT_DOOR_LIGHT_PANEL");
        Visible(f, "VAMPIRE_LIGHT_PANEL", false, "DUMMY");
        Visible(f, "ZOOM_RIGHT_DOOR_LIGHT_PANEL", false, "DUMMY");
    }

    // The tap areas start hidden along with the open door, so neither thing can be taken while the
    // door is shut.
    for (const char* clip :
         {"mcAuxZoomVcRightDoorLightPanel", "mcAuxRightDoorOvalKey", "mcZoomRightDoorOpen"})
        HideAtBuild(scene, clip);
}
