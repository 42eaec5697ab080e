#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoCabinetTasks::Run() {
    if (!BeginSceneScript("CUARTO_CABINET")) return;
    AddFixedObjects("CUARTO_CABINET");
}
