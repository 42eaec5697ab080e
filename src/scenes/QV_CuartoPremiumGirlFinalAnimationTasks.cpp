#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumGirlFinalAnimationTasks::Run() {
    if (!BeginSceneScript("CUARTO_PREMIUM_GIRL_FINAL_ANIMATION")) return;
    AddFixedObjects("CUARTO_PREMIUM_GIRL_FINAL_ANIMATION");
}
