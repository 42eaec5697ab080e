#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomSwitchTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_SWITCH")) return;
    AddFixedObjects("CUARTO_ZOOM_SWITCH");
}
