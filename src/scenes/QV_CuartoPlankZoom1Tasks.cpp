#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPlankZoom1Tasks::Run() {
    if (!BeginSceneScript("CUARTO_PLANK_ZOOM1")) return;
    AddFixedObjects("CUARTO_PLANK_ZOOM1");
}
