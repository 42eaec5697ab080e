#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumGirlZoomNightstandTasks::Run() {
    if (!BeginSceneScript("CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND")) return;
    AddFixedObjects("CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND");
}
