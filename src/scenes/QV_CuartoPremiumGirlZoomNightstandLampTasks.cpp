// The lamp on the nightstand, lit or not as its switch left it; its socket
// leads closer, to the bulb and the switch.

#include "scenes/PremiumRoomSteps.h"
#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"

using namespace steps;

namespace {
constexpr const char* kScene = "CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND_LAMP";
}

void QV_CuartoPremiumGirlZoomNightstandLampTasks::Run() {
    if (!BeginPremiumScene(kScene)) return;
    AddFixedObjects(kScene);
    if (Friend* f = StartList(kScene)) HintButton(f, true, "DUMMY");

    GoToOnTap(Thing("mcAuxZoomPremiumLampSocket", "AUX_ZOOM_PREMIUM_LAMP_SOCKET"),
              "CUARTO_PREMIUM_GIRL_ZOOM_LAMP");
    Display("mcPremiumNightstandZoomLamp", "PREMIUM_NIGHTSTAND_ZOOM_LAMP");
    if (Friend* f = TapList(Thing("mcFlechaAbajoIzquierda",
                                  "FLECHA_ABAJO_IZQUIERDA_CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND_LAMP")))
        GoTo(f, "CUARTO_PREMIUM_GIRL", "DUMMY", false);
}
