#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumGirlZoomVanityTasks::Run() {
    if (!BeginSceneScript("CUARTO_PREMIUM_GIRL_ZOOM_VANITY")) return;
    AddFixedObjects("CUARTO_PREMIUM_GIRL_ZOOM_VANITY");
}
