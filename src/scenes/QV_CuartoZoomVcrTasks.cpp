#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomVcrTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_VCR")) return;
    AddFixedObjects("CUARTO_ZOOM_VCR");
}
