#include "engine/GameStateDump.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "runtime/Clip.h"

namespace {

constexpr const char* kNewLine = "\r";

// The instance names from below the root down to the clip, each followed by
// "|"; names that do not begin with "mc" are written "NO_NAME".
std::string ClipPath(const rt::Clip* clip) {
    std::vector<const rt::Clip*> chain;
    for (const rt::Clip* at = clip; at && at->parent(); at = at->parent()) chain.push_back(at);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const std::string& name = (*it)->name();
        path += name.starts_with("mc") ? name : "NO_NAME";
        path += "|";
    }
    return path;
}

}  // namespace

std::string BuildActionsLog() {
    const std::string br(Engine.RecordBreak);
    std::string text = "---ACTIONS" + br;
    for (int k = 0; k < Engine.nActions && k < static_cast<int>(Engine.Actions.size()); ++k) {
        const std::string& name = Engine.Actions[k];
        if (name == "LOCAL_MODE" || name == "ENGINE_SHOW_FACEBOOK_SHARE") continue;
        text += name + br;
    }
    return text + "---ACTIONS" + br;
}

std::string BuildVarsLog() {
    const std::string br(Engine.RecordBreak);
    std::string text = "---VARS" + br;
    for (int k = 1; k <= Engine.nDynamicVars && k < static_cast<int>(Engine.DynamicVarsValue.size()) &&
                    k < static_cast<int>(Engine.DynamicVars.size());
         ++k) {
        text += Engine.DynamicVars[k] + ";" + Engine.DynamicVarsValue[k] + br;
    }
    return text + "---VARS" + br;
}

std::string BuildMasksLog() {
    std::string text = std::string("MASK_TIT") + kNewLine + "Num=" + std::to_string(Engine.nMasks) +
                       kNewLine + "-" + kNewLine;
    if (Engine.nMasks == 0) text += std::string("NO_MASK") + kNewLine;
    for (int k = 1; k <= Engine.nMasks &&
                    k < static_cast<int>(std::min(Engine.MaskClips.size(), Engine.MaskTargets.size()));
         ++k) {
        text += ClipPath(Engine.MaskClips[k]) + ";" + ClipPath(Engine.MaskTargets[k]) + kNewLine;
    }
    return text + "-" + kNewLine;
}
