#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomBulletinTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_BULLETIN")) return;
    AddFixedObjects("CUARTO_ZOOM_BULLETIN");
}
