#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomVampireTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_VAMPIRE")) return;
    AddFixedObjects("CUARTO_ZOOM_VAMPIRE");
}
