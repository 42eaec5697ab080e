#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoVampireChestTasks::Run() {
    if (!BeginSceneScript("CUARTO_VAMPIRE_CHEST")) return;
    AddFixedObjects("CUARTO_VAMPIRE_CHEST");
}
