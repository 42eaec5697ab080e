#pragma once
// The steps the cabinet's two reel locks share: the first visit that gives
// the reels their start value (from the wall or from the cabinet), the turn
// of the tapped reel and the check of all four against the drawn code.

#include <string>
#include <vector>

#include "scenes/ScriptSteps.h"

namespace steps {

// A tap that goes to `scene`; the first such visit in the game sets the
// reels `reels` + each of `words` to `start` and adds `flag`.
inline void FirstVisit(Item* spot, const std::string& scene, const std::string& flag,
                       const std::string& reels, const std::vector<std::string>& words,
                       const std::string& start) {
    Friend* f = TapList(spot);
    if (!f) return;
    GoTo(f, scene, "DUMMY", false);
    Decide(f, "DECIDE_" + flag, "DONTHAVE@" + flag, "DUMMY_PRIMERA", "DUMMY");
    Dummy(f, "DUMMY_PRIMERA", "");
    for (const std::string& word : words) SetVar(f, reels + word, start, "DUMMY_PRIMERA");
    Flag(f, true, flag, "DUMMY_PRIMERA");
}

// One reel lock: the reel objects `reelPrefix` + word, their values
// `valuePrefix` + word, the variable `tapped` naming the word of the reel
// tapped last, the symbols from `first` to 9.
struct ReelLock {
    std::string reelPrefix, valuePrefix, tapped, first;
    std::string delay, check;  // the delay object and its check list
    bool soundFirst;           // the click before the count, or after it

    std::string Reel() const { return reelPrefix + "<" + tapped + ">"; }
    std::string Value() const { return valuePrefix + "<" + tapped + ">"; }
};

// The tapped reel counts on; past 9 it comes round to `first`. Both ways
// then queue the check.
inline void ReelTurn(Friend* f, const ReelLock& lock) {
    if (lock.soundFirst) Sound(f, "combinacion_cambia_digito", false, "DUMMY");
    IncVar(f, lock.Value(), "DUMMY");
    if (!lock.soundFirst) Sound(f, "combinacion_cambia_digito", false, "DUMMY");
    Task* decide = f->AddTask("DECIDE_VUELTA", "CONDITIONAL", "", std::string(), "DUMMY");
    decide->AddCondition("DYNVAR@" + lock.Value() + "=10", "DUMMY_VUELTA");
    decide->AddCondition("ELSE", "DUMMY_SIGUE");
    Dummy(f, "DUMMY_VUELTA", "");
    StopAt(f, lock.Reel(), "Symbol" + lock.first, "DUMMY_VUELTA");
    SetVar(f, lock.Value(), lock.first, "DUMMY_VUELTA");
    Fire(f, "DELAY_CHECK", lock.delay, lock.check, "DUMMY_VUELTA");
    Dummy(f, "DUMMY_SIGUE", "");
    StopAt(f, lock.Reel(), "Symbol<" + lock.Value() + ">", "DUMMY_SIGUE");
    Fire(f, "DELAY_CHECK", lock.delay, lock.check, "DUMMY_SIGUE");
}

// The branch of the check: every reel at its digit of the code `code`
// ("VAMPIRE_CHEST" reads FIRST_DIGIT_VAMPIRE_CHEST ...) leads to
// "DUMMY_ABRE", else nothing.
inline void CheckCode(Friend* f, const ReelLock& lock, const std::vector<std::string>& words,
                      const std::string& code) {
    static const char* const kOrdinals[] = {"FIRST", "SECOND", "THIRD", "FOURTH"};
    std::string condition;
    for (size_t k = 0; k < words.size() && k < 4; ++k) {
        if (k) condition += ";";
        condition += "DYNVAR@" + lock.valuePrefix + words[k] + "=<" + kOrdinals[k] + "_DIGIT_" + code + ">";
    }
    Decide(f, "DECIDE_COMBINATION", condition, "DUMMY_ABRE", "DUMMY");
    Dummy(f, "DUMMY_ABRE", "");
}

}  // namespace steps
