#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomVampireSafeOpenTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_VAMPIRE_SAFE_OPEN")) return;
    AddFixedObjects("CUARTO_ZOOM_VAMPIRE_SAFE_OPEN");
}
