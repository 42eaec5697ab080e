#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumGirlBlackBoxCodeTasks::Run() {
    if (!BeginSceneScript("CUARTO_PREMIUM_GIRL_BLACK_BOX_CODE")) return;
    AddFixedObjects("CUARTO_PREMIUM_GIRL_BLACK_BOX_CODE");
}
