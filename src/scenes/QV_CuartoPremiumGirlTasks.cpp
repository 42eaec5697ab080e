#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumGirlTasks::Run() {
    if (!BeginSceneScript("CUARTO_PREMIUM_GIRL")) return;
    AddFixedObjects("CUARTO_PREMIUM_GIRL");
}
