#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumIntroTasks::Run() {
    if (!BeginSceneScript("CUARTO_PREMIUM_INTRO")) return;
    AddFixedObjects("CUARTO_PREMIUM_INTRO");
}
