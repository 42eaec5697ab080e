#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomRatHoleTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_RAT_HOLE")) return;
    AddFixedObjects("CUARTO_ZOOM_RAT_HOLE");
}
