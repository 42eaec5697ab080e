#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoWindowTasks::Run() {
    if (!BeginSceneScript("CUARTO_WINDOW")) return;
    AddFixedObjects("CUARTO_WINDOW");
}
