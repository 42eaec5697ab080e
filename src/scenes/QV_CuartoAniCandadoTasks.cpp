#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoAniCandadoTasks::Run() {
    if (!BeginSceneScript("CUARTO_ANI_CANDADO")) return;
    AddFixedObjects("CUARTO_ANI_CANDADO");
}
