#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomRightDoorTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_RIGHT_DOOR")) return;
    AddFixedObjects("CUARTO_ZOOM_RIGHT_DOOR");
}
