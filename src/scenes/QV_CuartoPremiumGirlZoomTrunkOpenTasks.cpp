#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumGirlZoomTrunkOpenTasks::Run() {
    if (!BeginSceneScript("CUARTO_PREMIUM_GIRL_ZOOM_TRUNK_OPEN")) return;
    AddFixedObjects("CUARTO_PREMIUM_GIRL_ZOOM_TRUNK_OPEN");
}
