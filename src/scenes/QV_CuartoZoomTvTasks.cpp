#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomTvTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_TV")) return;
    AddFixedObjects("CUARTO_ZOOM_TV");
}
