#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomCablesTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_CABLES")) return;
    AddFixedObjects("CUARTO_ZOOM_CABLES");
}
