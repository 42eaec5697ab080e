#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomTable2Tasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_TABLE2")) return;
    AddFixedObjects("CUARTO_ZOOM_TABLE2");
}
