#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumRedNotebookTasks::Run() {
    if (!BeginSceneScript("CUARTO_PREMIUM_RED_NOTEBOOK")) return;
    AddFixedObjects("CUARTO_PREMIUM_RED_NOTEBOOK");
}
