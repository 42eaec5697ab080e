#include "app/SolutionClues.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/BoundClips.h"
#include "engine/DynamicVariables.h"
#include "engine/Engine.h"
#include "engine/NumberText.h"
#include "runtime/Clip.h"
#include "runtime/Library.h"

namespace {

struct WaitingClue {
    std::weak_ptr<rt::Clip> clip;
    std::string variable;
};

std::vector<WaitingClue>& Waiting() {
    static std::vector<WaitingClue> waiting;
    return waiting;
}

// True when the variable had a value to show.
bool ShowOnce(rt::Clip& clip, const std::string& variable) {
    std::optional<std::string> value = GetDynamicVar(variable);
    if (!value || value->empty()) return false;
    if (std::optional<double> frame = ParseNumber(*value)) {
        clip.gotoAndStop(static_cast<int>(*frame));
    } else {
        clip.gotoAndStop(*value);
    }
    return true;
}

}  // namespace

void BindSolutionClueClips(rt::Library& library) {
    library.bindSignal("BindSolutionFrame", [](rt::Clip& clip, const std::string& variable) {
        BindClipFrameToVariable(clip, variable);
    });
    library.bindSignal("ShowSolutionFrame", [](rt::Clip& clip, const std::string& variable) {
        clip.stop();
        // A saved game being loaded puts the clip back on its saved frame,
        // which entering the frame must not undo with a variable not yet read.
        if (Engine.LoadingGame) return;
        if (!ShowOnce(clip, variable)) Waiting().push_back({clip.weak_from_this(), variable});
    });
}

void ShowPendingSolutionClues() {
    std::vector<WaitingClue>& waiting = Waiting();
    std::erase_if(waiting, [](const WaitingClue& w) {
        std::shared_ptr<rt::Clip> clip = w.clip.lock();
        return !clip || ShowOnce(*clip, w.variable);
    });
}

void ResetSolutionClues() {
    Waiting().clear();
}
