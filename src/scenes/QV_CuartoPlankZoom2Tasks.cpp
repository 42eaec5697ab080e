#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPlankZoom2Tasks::Run() {
    if (!BeginSceneScript("CUARTO_PLANK_ZOOM2")) return;
    AddFixedObjects("CUARTO_PLANK_ZOOM2");
}
