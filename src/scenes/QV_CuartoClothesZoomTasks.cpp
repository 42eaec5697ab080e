#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoClothesZoomTasks::Run() {
    if (!BeginSceneScript("CUARTO_CLOTHES_ZOOM")) return;
    AddFixedObjects("CUARTO_CLOTHES_ZOOM");
}
