// The black box's code lock: four reels, the symbols on the box's lid
// following them; solved, it leads back to the black box, which opens a
// moment later on the potion, here and in the room's main view.

#include "scenes/ReelLockScript.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"

using namespace steps;

namespace {

void OpenTheBox(Friend* f) {
    Events(f, false, "PREMIUM_GIRL_ZOOM_BLACK_BOX", "DUMMY_ABRE");
    for (const char* lid : {"PREMIUM_BLACK_BOX_CODE2", "PREMIUM_BLACK_BOX_CODE3", "PREMIUM_BLACK_BOX_CODE4"})
        Visible(f, lid, false, "DUMMY_ABRE");
    StopAt(f, "PREMIUM_BLACK_BOX_CODE1", "Open", "DUMMY_ABRE");
    // 20 frames after the lock clicks, in the black box's close-up.
    const std::string unlocked = std::string("START_") + kUnlockSound;
    if (Task* click = f->FindTask(unlocked)) click->WaitFramesAtEnd = 20;
    StopAt(f, "PREMIUM_GIRL_ZOOM_BLACK_BOX", "Open", unlocked);
    Sound(f, "TrunkOpen", false, unlocked);
    StopAt(f, "PREMIUM_GIRL_BLACK_BOX", "Open", unlocked);
    Visible(f, "AUX_PREMIUM_POTION", true, unlocked);
}

}  // namespace

void QV_CuartoPremiumGirlBlackBoxCodeTasks::Run() {
    BuildReelLock({"CUARTO_PREMIUM_GIRL_BLACK_BOX_CODE",
                   "PREMIUM_GIRL_BLACK_BOX_CODE_BLACK",
                   "mcPremiumGirlBlackBoxCodeBlackReel",
                   {1, 2, 3, 4},
                   "PREMIUM_BLACK_BOX_CODE",
                   "CUARTO_PREMIUM_GIRL_BLACK_BOX",
                   "HINT_PREMIUM_BLACK_BOX_OPEN",
                   true,
                   OpenTheBox});
}
