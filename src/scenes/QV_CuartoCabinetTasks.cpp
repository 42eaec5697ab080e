// The cabinet close-up: three drawers (the top one locked), the candle, the
// photo, the glove and, once the ghost video has shown it, the dial.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

// Each step's last argument names the task it waits for, and the names follow from the step: a
// flag set or cleared is ADD_ or DROP_, an object shown or hidden is MUESTRA_ or OCULTA_, an item
// gained is GANA_. An empty last argument means that the step runs only when a condition picks it.
// The drawers' state lives in the flags; the AUX_ objects are the tap areas, swapped in pairs to
// match.
void QV_CuartoCabinetTasks::Run() {
    if (!BeginSceneScript("CUARTO_CABINET")) return;
    AddFixedObjects("CUARTO_CABINET");
    Scene* scene = Main::curScene();

    // Play started here holds what a player would have found by now.
    if (Friend* f = StartList("CUARTO_CABINET")) {
        // The cabinet key and the matchbook are used by lists below; the three other keys are not.
        for (const char* id : {"KEY_CABINET_DOOR", "SQUARE_KEY", "OVAL_KEY", "HEX_KEY", "MATCHBOOK"})
            Inventory(f, "ADD", id, "DUMMY");
    }

    Display("mcZoomPicture", "ZOOM_PICTURE");
    if (Item* dark = Display("mcDarknessCabinet", "DARKNESS_CABINET"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    if (Friend* f = TapList(Thing("mcArrowCabinet", "ARROW_CABINET"))) GoTo(f, "CUARTO_DOOR", "DUMMY");

    // Locked it only rattles; unlocked it opens, hiding the photo of an open
    // middle drawer beneath it.
    if (Item* top = Thing("mcAuxTopDrawer", "AUX_TOP_DRAWER")) {
        if (Friend* f = TapList(top)) {
            // The first condition that holds picks the branch. Without the flag only the rattle
            // runs; otherwise DUMMY_ABRE starts, and every opening step hangs from it directly or
            // through another step.
            Task* decide =
                f->AddTask("DECIDE_CABINET_DOOR_UNLOCKED", "CONDITIONAL", "", std::string(), "DUMMY");
            decide->AddCondition("DONTHAVE@CABINET_DOOR_UNLOCKED", "START_puerta_intenta_abrir_fino");
            decide->AddCondition("ELSE", "DUMMY_ABRE");
            Sound(f, "puerta_intenta_abrir_fino", false, "");
            Dummy(f, "DUMMY_ABRE", "");
            Flag(f, true, "TOP_DRAWER_OPEN", "DUMMY_ABRE");
            Flag(f, true, "HINT_GLOVE_DRAWER_OPEN", "DUMMY_ABRE");
            // A glove already taken leaves its tap area hidden when the drawer is opened again.
            Decide(f, "DECIDE_GLOVE_TAKEN", "DONTHAVE@GLOVE_TAKEN", "MUESTRA_AUX_GLOVE", "DUMMY_ABRE");
            Visible(f, "AUX_GLOVE", true, "");
            Visible(f, "AUX_TOP_DRAWER", false, "ADD_TOP_DRAWER_OPEN");
            // Example: with the middle drawer open and the glove still there, opening the top one
            // shows AUX_GLOVE and hides AUX_PHOTO, so a tap cannot reach the photo through the
            // drawer.
            Decide(f, "DECIDE_MID_DRAWER_OPEN", "HAVE@MID_DRAWER_OPEN", "OCULTA_AUX_PHOTO",
                   "ADD_TOP_DRAWER_OPEN");
            Visible(f, "AUX_PHOTO", false, "");
            Visible(f, "AUX_TOP_DRAWER_CLOSE", true, "OCULTA_AUX_TOP_DRAWER");
            Sound(f, "puerta_cajon_abre", false, "OCULTA_AUX_TOP_DRAWER");
        }
        // Using the key only unlocks. The drawer stays shut until the next tap, which then takes
        // the ELSE branch above.
        if (Friend* f = top->AddFriend("KEY_CABINET_DOOR")) {
            Dummy(f, "DUMMY", "START");
            Flag(f, true, "CABINET_DOOR_UNLOCKED", "DUMMY");
            Sound(f, "puerta_quita_seguro", false, "DUMMY");
            Inventory(f, "DROP", "KEY_CABINET_DOOR", "DUMMY");
        }
    }
    if (Friend* f = TapList(Thing("mcAuxMiddleDrawer", "AUX_MIDDLE_DRAWER"))) {
        Flag(f, true, "MID_DRAWER_OPEN", "DUMMY");
        Visible(f, "AUX_MIDDLE_DRAWER", false, "ADD_MID_DRAWER_OPEN");
        Visible(f, "AUX_PHOTO", true, "OCULTA_AUX_MIDDLE_DRAWER");
        Visible(f, "AUX_MIDDLE_DRAWER_CLOSE", true, "OCULTA_AUX_MIDDLE_DRAWER");
        Sound(f, "puerta_cajon_abre", false, "OCULTA_AUX_MIDDLE_DRAWER");
        // The photo's area is shown first and hidden again if the top drawer is open. The check
        // waits one task further than the showing, so that the hiding has the last word.
        Decide(f, "DECIDE_TOP_DRAWER_OPEN", "HAVE@TOP_DRAWER_OPEN", "OCULTA_AUX_PHOTO",
               "MUESTRA_AUX_MIDDLE_DRAWER_CLOSE");
        Visible(f, "AUX_PHOTO", false, "");
    }
    // This drawer has no lock and covers nothing, so its two areas and its flag are all there is
    // to keep in step.
    if (Friend* f = TapList(Thing("mcAuxBottomDrawer", "AUX_BOTTOM_DRAWER"))) {
        Visible(f, "AUX_BOTTOM_DRAWER", false, "DUMMY");
        Visible(f, "AUX_BOTTOM_DRAWER_CLOSE", true, "OCULTA_AUX_BOTTOM_DRAWER");
        Flag(f, true, "BOTTOM_DRAWER_OPEN", "MUESTRA_AUX_BOTTOM_DRAWER_CLOSE");
        Sound(f, "puerta_cajon_abre", false, "MUESTRA_AUX_BOTTOM_DRAWER_CLOSE");
    }
    if (Friend* f = TapList(Thing("mcAuxTopDrawerClose", "AUX_TOP_DRAWER_CLOSE"))) {
        Flag(f, false, "TOP_DRAWER_OPEN", "DUMMY");
        Visible(f, "AUX_TOP_DRAWER_CLOSE", false, "DROP_TOP_DRAWER_OPEN");
        Visible(f, "AUX_GLOVE", false, "OCULTA_AUX_TOP_DRAWER_CLOSE");
        Visible(f, "AUX_TOP_DRAWER", true, "OCULTA_AUX_TOP_DRAWER_CLOSE");
        Sound(f, "puerta_cajon_cierra", false, "OCULTA_AUX_TOP_DRAWER_CLOSE");
        // The reverse of the check made on opening: the photo can be tapped again only if the
        // middle drawer beneath is still open.
        Decide(f, "DECIDE_MID_DRAWER_OPEN", "HAVE@MID_DRAWER_OPEN", "MUESTRA_AUX_PHOTO",
               "OCULTA_AUX_TOP_DRAWER_CLOSE");
        Visible(f, "AUX_PHOTO", true, "");
    }

    // The pictures follow the flags by themselves, apart from the tap areas. Conditions joined by
    // ";" must all hold: with the top drawer open and the glove taken, the open drawer is drawn
    // without the glove. A new drawer state needs both its flag condition here and its tap area
    // above.
    if (Item* cabinet = Display("mcCabinet", "CABINET")) {
        AddVisibleCondition(*cabinet, "mcGraph.mcPicture", "HAVE@MID_DRAWER_OPEN");
        AddVisibleCondition(*cabinet, "mcGraph.mcGlove", "HAVE@TOP_DRAWER_OPEN;DONTHAVE@GLOVE_TAKEN");
        AddVisibleCondition(*cabinet, "mcGraph.mcBottomDrawer", "HAVE@BOTTOM_DRAWER_OPEN");
        AddVisibleCondition(*cabinet, "mcGraph.mcMiddleDrawer", "HAVE@MID_DRAWER_OPEN");
        AddVisibleCondition(*cabinet, "mcGraph.mcTopDrawer", "HAVE@TOP_DRAWER_OPEN");
    }

    // The dial is its own inventory item: taking it takes its picture away.
    if (Friend* f = TapList(Thing("mcDial", "DIAL"))) {
        Inventory(f, "ADD", "DIAL", "DUMMY");
        Info(f, "DIAL", Text("DIAL"), "DUMMY");
        Flag(f, true, "DIAL_TAKEN", "DUMMY");
    }
    // The candle in the scene and the one in the inventory are two objects, so the scene's own
    // must be hidden by a step.
    if (Friend* f = TapList(Thing("mcCandle", "CANDLE"))) {
        Inventory(f, "ADD", "CANDLE_INVENTORY", "DUMMY");
        Info(f, "CANDLE_INVENTORY", Text("CANDLE"), "GANA_CANDLE_INVENTORY");
        Flag(f, true, "CANDLE_TAKEN", "DUMMY");
        Visible(f, "CANDLE", false, "DUMMY");
    }

    if (Friend* f = TapList(Thing("mcAuxMiddleDrawerClose", "AUX_MIDDLE_DRAWER_CLOSE"))) {
        Flag(f, false, "MID_DRAWER_OPEN", "DUMMY");
        Visible(f, "AUX_MIDDLE_DRAWER_CLOSE", false, "DROP_MID_DRAWER_OPEN");
        Visible(f, "AUX_MIDDLE_DRAWER", true, "OCULTA_AUX_MIDDLE_DRAWER_CLOSE");
        // No check of the top drawer is needed: with the middle one shut the photo is out of reach
        // either way.
        Visible(f, "AUX_PHOTO", false, "MUESTRA_AUX_MIDDLE_DRAWER");
        Sound(f, "puerta_cajon_cierra", false, "MUESTRA_AUX_MIDDLE_DRAWER");
    }
    if (Friend* f = TapList(Thing("mcAuxBottomDrawerClose", "AUX_BOTTOM_DRAWER_CLOSE"))) {
        Visible(f, "AUX_BOTTOM_DRAWER_CLOSE", false, "DUMMY");
        Visible(f, "AUX_BOTTOM_DRAWER", true, "OCULTA_AUX_BOTTOM_DRAWER_CLOSE");
        Flag(f, false, "BOTTOM_DRAWER_OPEN", "MUESTRA_AUX_BOTTOM_DRAWER");
        Sound(f, "puerta_cajon_cierra", false, "MUESTRA_AUX_BOTTOM_DRAWER");
    }
    if (Friend* f = TapList(Thing("mcAuxGlove", "AUX_GLOVE"))) {
        Inventory(f, "ADD", "GLOVE", "DUMMY");
        Info(f, "GLOVE", Text("GLOVE"), "GANA_GLOVE");
        // The flag is set before the area goes; it also takes the glove out of the cabinet's
        // picture.
        Flag(f, true, "GLOVE_TAKEN", "GANA_GLOVE");
        Visible(f, "AUX_GLOVE", false, "ADD_GLOVE_TAKEN");
    }
    // The photo shown large: only its close button answers until it shuts.
    if (Friend* f = TapList(Thing("mcAuxPhoto", "AUX_PHOTO"))) {
        Visible(f, "ZOOM_PICTURE", true, "DUMMY");
        // The arrow goes while the photo is large; the close button's list must bring it back and
        // unblock input, or the player stays stuck in the close-up.
        Visible(f, "ARROW_CABINET", false, "MUESTRA_ZOOM_PICTURE");
        Visible(f, "CLOSE_CABINET_PHOTO", true, "DUMMY");
        BlockInput(f, "CLOSE_CABINET_PHOTO", false, "DUMMY");
    }
    Thing("mcKey_Cabinet_Door", "KEY_CABINET_DOOR");
    if (Friend* f = TapList(Thing("mcCloseCabinetPhoto", "CLOSE_CABINET_PHOTO"))) {
        Visible(f, "CLOSE_CABINET_PHOTO", false, "DUMMY");
        Visible(f, "ZOOM_PICTURE", false, "DUMMY");
        UnblockInput(f, "DUMMY");
        Visible(f, "ARROW_CABINET", true, "DUMMY");
    }

    // The matchbook lights the candle wherever the two meet in the inventory.
    if (Item* candle = Display("mcCandleInventory", "CANDLE_INVENTORY")) {
        if (Friend* f = candle->AddFriend("MATCHBOOK")) {
            // Both items are in the inventory, so the list begins at START_INV, not at the START
            // that the key's list on the drawer uses.
            Dummy(f, "DUMMY", "START_INV");
            OnItem(f, "CANDLE_INVENTORY_GRAPH_FRAME_Lit", "GRAPH_FRAME", std::string("Lit"),
                   "CANDLE_INVENTORY", "DUMMY");
            Inventory(f, "DROP", "MATCHBOOK", "DUMMY");
            Info(f, "CANDLE_INVENTORY", Text("LIT_CANDLE"), "DUMMY");
            Flag(f, true, "CANDLE_LIT", "DUMMY");
            Inventory(f, "MOVE_FIRST", "CANDLE_INVENTORY", "DUMMY");
            // Selecting waits for the move, so the lit candle is already first in the bar when it
            // becomes the selected item.
            Inventory(f, "SELECT", "CANDLE_INVENTORY", "INV_MOVE_FIRST_CANDLE_INVENTORY");
            Sound(f, "gana_item", false, "DUMMY");
        }
    }

    // The starting state is a cabinet with all drawers shut: the opening areas stay visible, while
    // the closing areas and the contents are hidden. It has to agree with the drawer flags being
    // unset. No list here shows mcDial.
    for (const char* clip :
         {"mcZoomPicture", "mcAuxTopDrawerClose", "mcAuxMiddleDrawerClose", "mcAuxBottomDrawerClose",
          "mcAuxGlove", "mcAuxPhoto", "mcDial", "mcCloseCabinetPhoto"})
        HideAtBuild(scene, clip);
}
