#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumYellowNotebookTasks::Run() {
    if (!BeginSceneScript("CUARTO_PREMIUM_YELLOW_NOTEBOOK")) return;
    AddFixedObjects("CUARTO_PREMIUM_YELLOW_NOTEBOOK");
}
