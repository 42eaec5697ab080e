#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomVampireCabinetTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_VAMPIRE_CABINET")) return;
    AddFixedObjects("CUARTO_ZOOM_VAMPIRE_CABINET");
}
