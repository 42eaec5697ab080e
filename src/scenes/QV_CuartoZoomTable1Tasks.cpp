#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomTable1Tasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_TABLE1")) return;
    AddFixedObjects("CUARTO_ZOOM_TABLE1");
}
