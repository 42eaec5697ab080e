#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumGirlZoomShelfTasks::Run() {
    if (!BeginSceneScript("CUARTO_PREMIUM_GIRL_ZOOM_SHELF")) return;
    AddFixedObjects("CUARTO_PREMIUM_GIRL_ZOOM_SHELF");
}
