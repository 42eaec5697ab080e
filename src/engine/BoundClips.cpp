/*
 * Keeps a list of clip path and variable name pairs and moves the clips to the frames their
 * variables name. Binding a clip adds its pair and may show the frame at once; a later refresh
 * walks the list, finds the clip again by its path and applies the current value. Since paths are
 * stored rather than pointers, a clip that is absent at a refresh can be passed over.
 */
#include "engine/BoundClips.h"

#include <algorithm>

#include "engine/DynamicVariables.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/HaltEngine.h"
#include "engine/NumberText.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "world/ClipLookup.h"

namespace {

// Slot 0 is empty, so the walk starts at 1; the smaller of the counter and the last real slot
// keeps it inside the vector.
template <class Fn>
void EachBinding(Fn fn) {
    const int n = std::min(Engine.nVarClipBindings, static_cast<int>(Engine.VarClipBindings.size()) - 1);
    for (int k = 1; k <= n; ++k) fn(Engine.VarClipBindings[k]);
}

// The number test comes first, so "3" means frame 3 even if a label has that text; a fraction is
// cut off by the cast.
void GotoAndStopValue(rt::Clip& clip, const std::string& value) {
    if (std::optional<double> frame = ParseNumber(value)) {
        clip.gotoAndStop(static_cast<int>(*frame));
    } else {
        clip.gotoAndStop(value);
    }
}

}  // namespace

void BindClipFrameToVariable(rt::Clip& clip, const std::string& variable) {
    if (Host().TestVersion() && clip.name().find("instance") != std::string::npos) {
        clip.stop();
        HaltEngine("BindClipFrameToVariable: the clip bound to " + variable + " has no instance name (" +
                   clip.path() + ")");
        return;
    }
    if (std::optional<std::string> path = DottedClipPath(&clip, Host().Root())) {
        // The check keeps a clip that binds itself repeatedly from filling the list with equal
        // pairs.
        if (!HasVarClipBinding(*path, variable)) AddVarClipBinding(*path, variable);
    }
    if (Engine.nScenes == 0) {
        clip.stop();
    } else {
        ApplyBoundFrame(clip, variable);
    }
}

// An empty value counts as no value. Outside the playing state a clip without a value stays where
// it is.
std::optional<std::string> ApplyBoundFrame(rt::Clip& clip, const std::string& variable) {
    std::optional<std::string> value = GetDynamicVar(variable);
    if (value && !value->empty()) {
        GotoAndStopValue(clip, *value);
        return value;
    }
    if (Engine.GameState == Engine.GameStatePlaying) {
        if (Host().TestVersion()) {
            clip.gotoAndStop(1);
        } else if (Host().ShowTaskLog()) {
            HaltEngine("ApplyBoundFrame: " + variable + " has no value for the clip " + clip.path());
        }
    }
    return std::nullopt;
}

void RefreshBoundClips(const std::optional<std::string>& variable) {
    EachBinding([&](const VarClipBinding& binding) {
        if (variable && binding.VarName != *variable) return;
        rt::Clip* clip = FindRootPath(binding.ClipPath);
        if (clip) {
            ApplyBoundFrame(*clip, binding.VarName);
        } else if (Engine.nScenes == 0 && Host().TestBuild()) {
            // Once scenes exist, a path that leads to no clip is skipped without a halt.
            HaltEngine("RefreshBoundClips: no clip at " + binding.ClipPath + " for " + binding.VarName);
        }
    });
}

bool IsBoundVariable(const std::string& variable) {
    bool bound = false;
    EachBinding([&](const VarClipBinding& b) { bound = bound || b.VarName == variable; });
    return bound;
}

void AddVarClipBinding(const std::string& path, const std::string& variable) {
    Engine.VarClipBindings.push_back({path, variable});
    // The empty slot 0 makes the last slot size minus 1: the first pair gives size 2 and counter
    // 1.
    Engine.nVarClipBindings = static_cast<int>(Engine.VarClipBindings.size()) - 1;
}

bool HasVarClipBinding(const std::string& path, const std::string& variable) {
    bool found = false;
    EachBinding(
        [&](const VarClipBinding& b) { found = found || (b.ClipPath == path && b.VarName == variable); });
    return found;
}
