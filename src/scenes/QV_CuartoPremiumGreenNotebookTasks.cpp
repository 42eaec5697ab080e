#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumGreenNotebookTasks::Run() {
    if (!BeginSceneScript("CUARTO_PREMIUM_GREEN_NOTEBOOK")) return;
    AddFixedObjects("CUARTO_PREMIUM_GREEN_NOTEBOOK");
}
