#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomVampirePlantPotTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_VAMPIRE_PLANT_POT")) return;
    AddFixedObjects("CUARTO_ZOOM_VAMPIRE_PLANT_POT");
}
