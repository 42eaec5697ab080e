#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoZoomBooksTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_BOOKS")) return;
    AddFixedObjects("CUARTO_ZOOM_BOOKS");
}
