#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumGirlZoomNightstandLampTasks::Run() {
    if (!BeginSceneScript("CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND_LAMP")) return;
    AddFixedObjects("CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND_LAMP");
}
