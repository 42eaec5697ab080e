#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoCablesTasks::Run() {
    if (!BeginSceneScript("CUARTO_CABLES")) return;
    AddFixedObjects("CUARTO_CABLES");
}
