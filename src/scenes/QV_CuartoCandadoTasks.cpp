#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoCandadoTasks::Run() {
    if (!BeginSceneScript("CUARTO_CANDADO")) return;
    AddFixedObjects("CUARTO_CANDADO");
}
