#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomRatTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_RAT")) return;
    AddFixedObjects("CUARTO_ZOOM_RAT");
}
