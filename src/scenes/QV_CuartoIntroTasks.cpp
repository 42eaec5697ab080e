#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoIntroTasks::Run() {
    if (!BeginSceneScript("CUARTO_INTRO")) return;
    AddFixedObjects("CUARTO_INTRO");
}
