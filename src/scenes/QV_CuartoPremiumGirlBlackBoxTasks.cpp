// The black box: shut by a four-reel lock whose symbols show on its lid;
// opened, it holds the potion that ends the game.

#include "scenes/PremiumRoomSteps.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"

using namespace steps;

void QV_CuartoPremiumGirlBlackBoxTasks::Run() {
    constexpr const char* kScene = "CUARTO_PREMIUM_GIRL_BLACK_BOX";
    if (!BeginPremiumScene(kScene)) return;
    Scene* scene = Main::curScene();
    AddFixedObjects(kScene);
    if (Friend* f = StartList(kScene)) HintButton(f, true, "DUMMY");

    for (int n = 1; n <= 4; ++n)
        Display("mcPremiumBlackBoxCode" + std::to_string(n), "PREMIUM_BLACK_BOX_CODE" + std::to_string(n));
    if (Friend* f = TapList(Thing("mcPremiumGirlZoomBlackBox", "PREMIUM_GIRL_ZOOM_BLACK_BOX")))
        Fire(f, "DELAY_CODE", "DELAY_CUARTO_PREMIUM_GIRL_BLACK_BOX_CODE",
             "DELAY_CUARTO_PREMIUM_GIRL_BLACK_BOX_CODE_INTRO", "DUMMY");
    if (Friend* f = TapList(Thing("mcAuxPremiumPotion", "AUX_PREMIUM_POTION")))
        Fire(f, "DELAY_FINAL", "DELAY_CUARTO_PREMIUM_GIRL_FINAL_ANIMATION",
             "DELAY_CUARTO_PREMIUM_GIRL_FINAL_ANIMATION_INTRO", "DUMMY");
    BackArrow(kScene);

    HideAtBuild(scene, "mcAuxPremiumPotion");
}
