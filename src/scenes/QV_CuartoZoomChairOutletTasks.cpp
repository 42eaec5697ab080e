#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomChairOutletTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_CHAIR_OUTLET")) return;
    AddFixedObjects("CUARTO_ZOOM_CHAIR_OUTLET");
}
