#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoDoorTasks::Run() {
    if (!BeginSceneScript("CUARTO_DOOR")) return;
    AddFixedObjects("CUARTO_DOOR");
}
