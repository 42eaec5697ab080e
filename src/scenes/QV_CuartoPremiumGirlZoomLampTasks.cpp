#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumGirlZoomLampTasks::Run() {
    if (!BeginSceneScript("CUARTO_PREMIUM_GIRL_ZOOM_LAMP")) return;
    AddFixedObjects("CUARTO_PREMIUM_GIRL_ZOOM_LAMP");
}
