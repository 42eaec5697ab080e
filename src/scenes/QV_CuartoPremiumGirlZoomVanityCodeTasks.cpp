#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumGirlZoomVanityCodeTasks::Run() {
    if (!BeginSceneScript("CUARTO_PREMIUM_GIRL_ZOOM_VANITY_CODE")) return;
    AddFixedObjects("CUARTO_PREMIUM_GIRL_ZOOM_VANITY_CODE");
}
