#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomLeftDoorTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_LEFT_DOOR")) return;
    AddFixedObjects("CUARTO_ZOOM_LEFT_DOOR");
}
