#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumGirlBlackBoxTasks::Run() {
    if (!BeginSceneScript("CUARTO_PREMIUM_GIRL_BLACK_BOX")) return;
    AddFixedObjects("CUARTO_PREMIUM_GIRL_BLACK_BOX");
}
