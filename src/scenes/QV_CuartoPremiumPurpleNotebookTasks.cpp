#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumPurpleNotebookTasks::Run() {
    if (!BeginSceneScript("CUARTO_PREMIUM_PURPLE_NOTEBOOK")) return;
    AddFixedObjects("CUARTO_PREMIUM_PURPLE_NOTEBOOK");
}
