#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomVampireSafeTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_VAMPIRE_SAFE")) return;
    AddFixedObjects("CUARTO_ZOOM_VAMPIRE_SAFE");
}
