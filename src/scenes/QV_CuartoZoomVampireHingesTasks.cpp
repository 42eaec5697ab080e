#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomVampireHingesTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_VAMPIRE_HINGES")) return;
    AddFixedObjects("CUARTO_ZOOM_VAMPIRE_HINGES");
}
