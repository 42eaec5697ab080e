#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoAniCofreTasks::Run() {
    if (!BeginSceneScript("CUARTO_ANI_COFRE")) return;
    AddFixedObjects("CUARTO_ANI_COFRE");
}
