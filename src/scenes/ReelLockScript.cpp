/*
 * Turns a ReelLock's strings into the task lists of a four-reel code lock. The lists are built
 * once; names in angle brackets stay in the strings and are filled in when a task runs. A tap
 * stores the reel's number and fires the validate list, which steps that reel's index, shows its
 * symbol and tests the code. Because that list finds its reel through the stored number, one list
 * serves all four.
 */
#include "scenes/ReelLockScript.h"

#include "scenes/PremiumRoomSteps.h"
#include "scenes/ScriptSteps.h"

using namespace steps;

namespace {

std::string Index(const std::string& prefix, const std::string& reel) {
    return prefix + "_REEL_" + reel + "_INDEX";
}

// The reel comes to its new symbol, the follower shows it too; then, the
// animation over, all four reels are compared with the code.
void TurnToIndex(Friend* f, const ReelLock& lock, const std::string& suffix, const std::string& after) {
    // The names nest: with prefix X and reel 3 tapped, the label
    // Symbol<X_REEL_<X_CLICKED_REEL>_INDEX> becomes Symbol7 when X_REEL_3_INDEX holds 7. The index
    // must have its new value first, so these steps wait for `after`.
    const std::string clicked = "<" + lock.prefix + "_CLICKED_REEL>";
    const std::string symbol = "Symbol<" + Index(lock.prefix, clicked) + ">";
    Task* turn =
        OnItem(f, "GIRA_" + suffix, "GOTOANDPLAY", std::string(), lock.prefix + "_REEL_" + clicked, after);
    turn->FrameLabel = symbol;
    turn->Movie().PlayMode = "SYNC";
    Task* follow = OnItem(f, "SIGUE_" + suffix, "GOTOANDSTOP", std::string(), lock.follower + clicked, after);
    follow->FrameLabel = symbol;
    if (!lock.soundWithIndex)
        Sound(f, "combinacion_cambia_digito_combination_code_changes_digit_velmora", false, after);
    // Builds DYNVAR@X_REEL_1_INDEX=<X_DIGIT_1> and its three fellows, joined by semicolons because
    // all must hold. `suffix` keeps the step names of the two branches apart within one list.
    std::string code;
    for (int n = 1; n <= 4; ++n) {
        const std::string reel = std::to_string(n);
        if (n > 1) code += ";";
        code += "DYNVAR@" + Index(lock.prefix, reel) + "=<" + lock.prefix + "_DIGIT_" + reel + ">";
    }
    Decide(f, "DECIDE_CODE_" + suffix, code, "DUMMY_ABRE", "GIRA_" + suffix);
}

void TurnAndCheck(Friend* f, const ReelLock& lock) {
    Dummy(f, "DUMMY", "START");
    if (lock.soundWithIndex)
        Sound(f, "combinacion_cambia_digito_combination_code_changes_digit_velmora", false, "DUMMY");
    const std::string index = Index(lock.prefix, "<" + lock.prefix + "_CLICKED_REEL>");
    // The test comes before the count, which keeps the index within 1 to 10: 9 goes to 10 by INC,
    // 10 goes to 1 by SET.
    Task* decide = f->AddTask("DECIDE_VUELTA", "CONDITIONAL", "", std::string(), "DUMMY");
    decide->AddCondition("DYNVAR@" + index + "=10", "SET_REEL_INDEX");
    decide->AddCondition("ELSE", "INC_REEL_INDEX");
    f->AddTask("SET_REEL_INDEX", "VAR", "SET", index, "")->VarValue = "1";
    f->AddTask("INC_REEL_INDEX", "VAR", "INC", index, "");
    TurnToIndex(f, lock, "UNO", "SET_REEL_INDEX");
    TurnToIndex(f, lock, "SIGUE", "INC_REEL_INDEX");

    Dummy(f, "DUMMY_ABRE", "")->WaitFramesAtEnd = 10;
    Flag(f, true, lock.hintFlag, "DUMMY_ABRE");
    Sound(f, kUnlockSound, false, "DUMMY_ABRE");
    GoTo(f, lock.back, "DUMMY_ABRE", false);
    Flag(f, true, lock.prefix + "_OPEN", "DUMMY_ABRE");
    // The opened lock drops its variables and its reels' events. The _VARS_ASSIGNED flag stays, so
    // FirstVisit does not bring the indexes back on a later entry.
    for (const char* part : {"_DIGIT_1", "_DIGIT_2", "_DIGIT_3", "_DIGIT_4", "_NUM_DIGITS", "_CLICKED_REEL"})
        DeleteVar(f, lock.prefix + part, "DUMMY_ABRE");
    for (int n = 1; n <= 4; ++n) {
        DeleteVar(f, Index(lock.prefix, std::to_string(n)), "DUMMY_ABRE");
        Events(f, false, lock.prefix + "_REEL_" + std::to_string(n), "DUMMY_ABRE");
    }
    // Runs while the list is being built, not when the lock opens, and comes last so that
    // DUMMY_ABRE is already there to hang steps on.
    if (lock.success) lock.success(f);
}

// First entry only: every reel on symbol 1.
void FirstVisit(Friend* f, const ReelLock& lock, const std::string& after) {
    // Both entry lists carry these steps; the flag lets the first one to run set the reels, and a
    // return keeps the symbols the player left.
    Decide(f, "DECIDE_VARS_ASSIGNED", "DONTHAVE@" + lock.prefix + "_VARS_ASSIGNED", "DUMMY_ASIGNA", after);
    Dummy(f, "DUMMY_ASIGNA", "");
    for (int n = 1; n <= 4; ++n) SetVar(f, Index(lock.prefix, std::to_string(n)), "1", "DUMMY_ASIGNA");
    Flag(f, true, lock.prefix + "_VARS_ASSIGNED", "DUMMY_ASIGNA");
}

}  // namespace

void BuildReelLock(const ReelLock& lock) {
    if (!BeginPremiumScene(lock.scene)) return;
    const std::string delay = "DELAY_" + lock.scene;
    const std::string validate = "DELAY_" + lock.prefix + "_VALIDATE";
    AddFixedObjects(lock.scene, {delay + "_INTRO", validate});

    if (Friend* f = StartList(lock.scene)) {
        HintButton(f, true, "DUMMY");
        FirstVisit(f, lock, "DUMMY");
    }
    if (Friend* f = DelayList(lock.scene, delay + "_INTRO")) {
        GoTo(f, lock.scene, "DUMMY");
        FirstVisit(f, lock, "DUMMY");
    }
    if (Friend* f = DelayList(lock.scene, validate)) TurnAndCheck(f, lock);

    // The order is free, but the numbers must be 1 to 4, the range the code test and the clean-up
    // count through.
    for (int n : lock.reelOrder) {
        const std::string number = std::to_string(n);
        if (Friend* f = TapList(Thing(lock.reelClip + number, lock.prefix + "_REEL_" + number))) {
            SetVar(f, lock.prefix + "_CLICKED_REEL", number, "DUMMY");
            Fire(f, "DELAY_VALIDATE", delay, validate, "DUMMY");
        }
    }
    BackArrow(lock.scene, lock.back);
}
