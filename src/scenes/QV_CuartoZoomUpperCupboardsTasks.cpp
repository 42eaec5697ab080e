#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomUpperCupboardsTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_UPPER_CUPBOARDS")) return;
    AddFixedObjects("CUARTO_ZOOM_UPPER_CUPBOARDS");
}
