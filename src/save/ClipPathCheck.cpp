/*
 * Finds paused clips whose instance-name path fits more than one clip, and halts the engine at the
 * first.
 */
#include "save/ClipPathCheck.h"

#include <string>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/HaltEngine.h"
#include "runtime/Clip.h"
#include "save/ClipTreeState.h"

const rt::Clip* AmbiguousPathLevel(const rt::Clip& clip) {
    for (const rt::Clip* level = &clip; level; level = level->parent()) {
        const std::string& name = level->name();
        const rt::Clip* parent = level->parent();
        // The climb ends without a finding at the root, an unnamed level or the scene clip, so
        // namesakes higher up do not count.
        if (!parent || name.empty() || name.find("mcCuarto") != std::string::npos) return nullptr;
        int namesakes = 0;
        for (const rt::ClipPtr& sibling : parent->children())
            if (sibling && sibling->name() == name) ++namesakes;
        // The level counts itself among its parent's children, so a unique name gives 1.
        if (namesakes > 1) return level;
    }
    return nullptr;
}

StepResult CheckPausedClipPaths() {
    if (!Host().TestBuild() || !Host().IsWindows()) return StepResult::Done;
    // Entries are used from index 1, bounded by both the count and the list's real size.
    for (int k = 1; k <= Engine.nPausedClips && k < static_cast<int>(Engine.PausedClips.size()); ++k) {
        const rt::Clip* clip = Engine.PausedClips[k];
        const rt::Clip* level = clip ? AmbiguousPathLevel(*clip) : nullptr;
        if (!level) continue;
        // A reported level always has a parent, so its name can be read here.
        HaltEngine("the playing clip " + ClipPath(clip) + " cannot be saved: two clips under " +
                   level->parent()->name() + " are named " + level->name());
        return StepResult::Failed;
    }
    return StepResult::Done;
}
