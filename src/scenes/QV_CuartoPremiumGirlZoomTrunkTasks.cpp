#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumGirlZoomTrunkTasks::Run() {
    if (!BeginSceneScript("CUARTO_PREMIUM_GIRL_ZOOM_TRUNK")) return;
    AddFixedObjects("CUARTO_PREMIUM_GIRL_ZOOM_TRUNK");
}
