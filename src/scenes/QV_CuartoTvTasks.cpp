#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoTvTasks::Run() {
    if (!BeginSceneScript("CUARTO_TV")) return;
    AddFixedObjects("CUARTO_TV");
}
