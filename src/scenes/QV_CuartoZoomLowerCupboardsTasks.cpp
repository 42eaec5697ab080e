#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomLowerCupboardsTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_LOWER_CUPBOARDS")) return;
    AddFixedObjects("CUARTO_ZOOM_LOWER_CUPBOARDS");
}
