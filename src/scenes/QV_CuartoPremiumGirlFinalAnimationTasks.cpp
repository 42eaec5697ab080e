// The game's closing animation under the large mask; 60 frames after it the
// story ends on the end screen.

#include "scenes/PremiumRoomSteps.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"

using namespace steps;

// Sets up one delay list that enters the scene, clears the screen for the animation and ends the
// game when it is over; the potion's tap fires it too.
void QV_CuartoPremiumGirlFinalAnimationTasks::Run() {
    constexpr const char* kScene = "CUARTO_PREMIUM_GIRL_FINAL_ANIMATION";
    if (!BeginPremiumScene(kScene)) return;
    AddFixedObjects(kScene);
    if (Friend* f = StartList(kScene)) {
        HintButton(f, true, "DUMMY");
        Fire(f, "DELAY_INTRO", "DELAY_" + std::string(kScene), "DELAY_" + std::string(kScene) + "_INTRO",
             "DUMMY");
    }
    if (Friend* f = DelayList(kScene, "DELAY_" + std::string(kScene) + "_INTRO")) {
        GoTo(f, kScene, "DUMMY");
        Mask(f, true, "DUMMY");
        InventoryBar(f, false, "DUMMY");
        HintButton(f, false, "DUMMY");
        Flag(f, true, "HINT_PREMIUM_END", "DUMMY");
        PlayFrom(f, "PREMIUM_GRL_FINAL_ANIMATION", "Animation", true, "DUMMY")->WaitFramesAtEnd = 60;
        // The predecessor's name is made of the item and the frame label played above, so changing
        // either means changing it here, or the ending loses its cue. The 60 frames belong to that
        // play step, which holds this one back.
        f->AddTask("FINISH_GAME", "FINISH_GAME", "", std::string("Ganaste"),
                   "PREMIUM_GRL_FINAL_ANIMATION_GPLAY_Animation");
    }
    Display("mcPremiumGrlFinalAnimation", "PREMIUM_GRL_FINAL_ANIMATION");
}
