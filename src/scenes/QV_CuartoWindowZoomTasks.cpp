#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoWindowZoomTasks::Run() {
    if (!BeginSceneScript("CUARTO_WINDOW_ZOOM")) return;
    AddFixedObjects("CUARTO_WINDOW_ZOOM");
}
