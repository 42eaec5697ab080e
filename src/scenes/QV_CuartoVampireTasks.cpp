#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoVampireTasks::Run() {
    if (!BeginSceneScript("CUARTO_VAMPIRE")) return;
    AddFixedObjects("CUARTO_VAMPIRE");
}
