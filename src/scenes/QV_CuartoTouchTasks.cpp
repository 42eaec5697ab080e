#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoTouchTasks::Run() {
    if (!BeginSceneScript("CUARTO_TOUCH")) return;
    AddFixedObjects("CUARTO_TOUCH");
}
