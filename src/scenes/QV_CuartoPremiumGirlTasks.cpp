// The bonus room seen whole: six hot spots into its close-ups, and pictures
// of the trunk, mirror, black box, nightstand and red book that show what
// the close-ups changed.

#include "scenes/PremiumRoomSteps.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"

using namespace steps;

// Sets up the pictures and, apart from them, the hotspots that take the taps. The pictures are
// changed from the close-ups by item name: the lamp's switch, for example, stops
// PREMIUM_GIRL_NIGHTSTAND_LAMP at On or Normal. Those names must therefore stay the same in both
// places.
void QV_CuartoPremiumGirlTasks::Run() {
    if (!BeginPremiumScene("CUARTO_PREMIUM_GIRL")) return;
    AddFixedObjects("CUARTO_PREMIUM_GIRL");
    // Play begun here starts at the bonus room's first hint.
    if (Friend* f = StartList("CUARTO_PREMIUM_GIRL")) {
        HintButton(f, true, "DUMMY");
        f->AddTask("ADD_PREVIOUS_HINT_ACTIONS", "ADD_PREVIOUS_HINT_ACTIONS", "",
                   std::string("HINT_PREMIUM_NIGHTSTAND_OPEN"), "DUMMY");
    }

    Display("mcPremiumGirlShelves", "PREMIUM_GIRL_SHELVES");
    Display("mcPremiumGirlTrunk", "PREMIUM_GIRL_TRUNK");
    Display("mcPremiumGirlMirror", "PREMIUM_GIRL_MIRROR");
    Display("mcPremiumGirlBlackBox", "PREMIUM_GIRL_BLACK_BOX");
    // The bulb inside the door picture goes by the flag that the nightstand close-up sets when the
    // bulb is taken, so no step has to hide it here.
    Bind(Display("mcPremiumGirlNightstandDoor", "PREMIUM_GIRL_NIGHTSTAND_DOOR"),
         {{"mcGraph.mcPremiumGirlBulb", "DONTHAVE@PREMIUM_BULB_TAKEN"}});
    Display("mcPremiumGirlNightstandLamp", "PREMIUM_GIRL_NIGHTSTAND_LAMP");
    Display("mcPremiumGirlNightstandDrawer", "PREMIUM_GIRL_NIGHTSTAND_DRAWER");
    Display("mcPremiumGirlRedBook", "PREMIUM_GIRL_RED_BOOK");

    GoToOnTap(Thing("mcAuxPremiumGirlVanity", "AUX_PREMIUM_GIRL_VANITY"), "CUARTO_PREMIUM_GIRL_ZOOM_VANITY");
    GoToOnTap(Thing("mcAuxPremiumShelf", "AUX_PREMIUM_SHELF"), "CUARTO_PREMIUM_GIRL_ZOOM_SHELF");
    GoToOnTap(Thing("mcAuxPremiumBlackBox", "AUX_PREMIUM_BLACK_BOX"), "CUARTO_PREMIUM_GIRL_BLACK_BOX");
    GoToOnTap(Thing("mcAuxZoomPremiumLamp", "AUX_ZOOM_PREMIUM_LAMP"),
              "CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND_LAMP");
    GoToOnTap(Thing("mcAuxPremiumGirlNighttable", "AUX_PREMIUM_GIRL_NIGHTTABLE"),
              "CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND");
    if (Friend* f = TapList(Thing("mcAuxPremiumTrunk", "AUX_PREMIUM_TRUNK"))) {
        // The trunk has two close-ups, so its tap needs a decision where the other hotspots have a
        // fixed target.
        Task* decide = f->AddTask("DECIDE_PREMIUM_TRUNK_OPEN", "CONDITIONAL", "", std::string(), "DUMMY");
        decide->AddCondition("HAVE@PREMIUM_TRUNK_OPEN", "A_CUARTO_PREMIUM_GIRL_ZOOM_TRUNK_OPEN");
        decide->AddCondition("ELSE", "A_CUARTO_PREMIUM_GIRL_ZOOM_TRUNK");
        // Neither change of scene has a predecessor: the decision starts one of them by its A_
        // name. Tied to DUMMY, both would run on each tap.
        GoTo(f, "CUARTO_PREMIUM_GIRL_ZOOM_TRUNK_OPEN", "");
        GoTo(f, "CUARTO_PREMIUM_GIRL_ZOOM_TRUNK", "");
    }
}
