/*
 * Maps a scene clip, clip and frame label to a frame number through two parallel lists. A key and
 * its frame share one position, counted from 1, so both lists need an entry at position 0 before
 * the first addition.
 */
#include "engine/FastTestFrames.h"

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "runtime/Clip.h"

namespace {
std::string Key(const std::string& sceneClip, const std::string& clip, const std::string& frameLabel) {
    return sceneClip + "|" + clip + "|" + frameLabel;
}
}  // namespace

int FastTestFrame(const std::string& sceneClip, const std::string& clip, const std::string& frameLabel) {
    const std::string key = Key(sceneClip, clip, frameLabel);
    // The sizes are checked as well as the count, so a count larger than either list ends the
    // search with -1.
    for (int k = 1; k <= Engine.nFastTestFrames && k < static_cast<int>(Engine.FastTestFrameKeys.size()) &&
                    k < static_cast<int>(Engine.FastTestFrames.size());
         ++k)
        if (Engine.FastTestFrameKeys[k] == key) return Engine.FastTestFrames[k];
    return -1;
}

void AddFastTestFrame(const std::string& sceneClip, const std::string& clip, const std::string& frameLabel,
                      int frame) {
    const std::string key = Key(sceneClip, clip, frameLabel);
    // A known key gets its frame replaced in place, which keeps keys unique and the count
    // unchanged.
    for (int k = 1; k <= Engine.nFastTestFrames; ++k) {
        if (Engine.FastTestFrameKeys[k] == key) {
            Engine.FastTestFrames[k] = frame;
            return;
        }
    }
    Engine.FastTestFrameKeys.push_back(key);
    Engine.FastTestFrames.push_back(frame);
    ++Engine.nFastTestFrames;
}

bool SkipAnimations() {
    rt::Clip* root = Host().Root();
    return Host().FastTesting() && root && root->get("FastTestingSkipAnimations").asBool();
}
