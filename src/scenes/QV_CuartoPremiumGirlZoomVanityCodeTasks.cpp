// The vanity drawer's code lock: four reels, the vanity's small reels
// following them; solved, it leads back to the vanity, whose drawer then
// opens.

#include "scenes/ReelLockScript.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumGirlZoomVanityCodeTasks::Run() {
    BuildReelLock({"CUARTO_PREMIUM_GIRL_ZOOM_VANITY_CODE",
                   "PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN",
                   "mcPremiumGirlZoomVanityCodeVainReel",
                   {2, 3, 4, 1},
                   "ZOOM_PREMIUM_GIRL_VANITY_CODE_REEL",
                   "CUARTO_PREMIUM_GIRL_ZOOM_VANITY",
                   "HINT_PREMIUM_VANITY_OPEN",
                   false,
                   {}});
}
