// The bonus chapter's opening animation; the ending of the main story plays
// it and goes on to the bonus room.

#include "scenes/PremiumRoomSteps.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"

using namespace steps;

void QV_CuartoPremiumIntroTasks::Run() {
    if (!BeginPremiumScene("CUARTO_PREMIUM_INTRO")) return;
    AddFixedObjects("CUARTO_PREMIUM_INTRO");
    if (Friend* f = StartList("CUARTO_PREMIUM_INTRO")) HintButton(f, true, "DUMMY");
    Display("mcPremiumIntroAnimation", "PREMIUM_INTRO_ANIMATION");
}
