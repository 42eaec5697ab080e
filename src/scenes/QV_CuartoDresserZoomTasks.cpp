#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoDresserZoomTasks::Run() {
    if (!BeginSceneScript("CUARTO_DRESSER_ZOOM")) return;
    AddFixedObjects("CUARTO_DRESSER_ZOOM");
}
