#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoAniVampiroTasks::Run() {
    if (!BeginSceneScript("CUARTO_ANI_VAMPIRO")) return;
    AddFixedObjects("CUARTO_ANI_VAMPIRO");
}
