// The bonus room's trunk, shut with a padlock: the shiny key takes the
// padlock off, the room's trunk shows open and the view cuts to the open
// trunk. Until then a tap on the trunk only rattles it.

#include "scenes/PremiumRoomSteps.h"
#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"

using namespace steps;

namespace {
constexpr const char* kScene = "CUARTO_PREMIUM_GIRL_ZOOM_TRUNK";
}

void QV_CuartoPremiumGirlZoomTrunkTasks::Run() {
    if (!BeginPremiumScene(kScene)) return;
    AddFixedObjects(kScene);
    if (Friend* f = StartList(kScene)) HintButton(f, true, "DUMMY");

    Display("mcPremiumGirlZoomTrunkPadlock", "PREMIUM_GIRL_ZOOM_TRUNK_PADLOCK");
    // The padlock comes off at once; 20 frames later the trunk opens, then
    // the cut, and only then the flag that the room's trunk reads.
    if (Friend* f =
            UseList(Display("mcAuxPremiumTrunkPadlock", "AUX_PREMIUM_TRUNK_PADLOCK"), "PREMIUM_KEY_INV")) {
        Sound(f, "puerta_abre_llave_quita_cerradura_unlock_door_with_key_velmora", false, "DUMMY");
        Inventory(f, "DROP", "PREMIUM_KEY_INV", "DUMMY");
        Visible(f, "AUX_PREMIUM_TRUNK_PADLOCK", false, "DUMMY");
        Flag(f, true, "HINT_PREMIUM_CHEST_UNLOCKED", "DUMMY");
        Visible(f, "PREMIUM_GIRL_ZOOM_TRUNK_PADLOCK", false, "DUMMY")->WaitFramesAtEnd = 20;
        StopAt(f, "PREMIUM_GIRL_TRUNK", "Open", "OCULTA_PREMIUM_GIRL_ZOOM_TRUNK_PADLOCK");
        Sound(f, "TrunkOpen", false, "OCULTA_PREMIUM_GIRL_ZOOM_TRUNK_PADLOCK");
        GoTo(f, "CUARTO_PREMIUM_GIRL_ZOOM_TRUNK_OPEN", "PREMIUM_GIRL_TRUNK_GSTOP_Open");
        Flag(f, true, "PREMIUM_TRUNK_OPEN", "A_CUARTO_PREMIUM_GIRL_ZOOM_TRUNK_OPEN");
    }
    if (Friend* f = TapList(Thing("mcPremiumGirlZoomTrunk", "PREMIUM_GIRL_ZOOM_TRUNK")))
        Sound(f, "DrawerLocked", false, "DUMMY");
    if (Friend* f =
            TapList(Thing("mcFlechaAbajoIzquierda", "FLECHA_ABAJO_IZQUIERDA_CUARTO_PREMIUM_GIRL_ZOOM_TRUNK")))
        GoTo(f, "CUARTO_PREMIUM_GIRL", "DUMMY", false);
}
