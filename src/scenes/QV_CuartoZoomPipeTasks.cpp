#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomPipeTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_PIPE")) return;
    AddFixedObjects("CUARTO_ZOOM_PIPE");
}
