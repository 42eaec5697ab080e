#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomChairTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_CHAIR")) return;
    AddFixedObjects("CUARTO_ZOOM_CHAIR");
}
