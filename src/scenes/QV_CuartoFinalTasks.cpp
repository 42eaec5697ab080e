#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoFinalTasks::Run() {
    if (!BeginSceneScript("CUARTO_FINAL")) return;
    AddFixedObjects("CUARTO_FINAL");
}
