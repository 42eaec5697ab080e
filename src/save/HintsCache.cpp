/*
 * Compares the saved hint names with Engine.HintNames and raises action flags for the new ones.
 * LoadHintsCache reads the text and ApplyHintsCache does the work.
 */
#include "save/HintsCache.h"

#include <unordered_set>
#include <vector>

#include "engine/Engine.h"
#include "engine/Flags.h"
#include "save/TextFiles.h"
#include "tasks/ConditionText.h"

void ApplyHintsCache(std::string_view cacheText) {
    if (cacheText.empty()) return;
    Engine.HintsCacheFound = true;
    const std::vector<std::string> cached = SplitText(cacheText, ';');
    const int n = std::min(Engine.nHints, static_cast<int>(Engine.HintNames.size()) - 1);
    auto lastPosition = [n](const std::string& name) {
        for (int k = n; k >= 1; --k)
            if (Engine.HintNames[k] == name) return k;
        return 0;
    };
    int last = 0;
    // Searching from the end passes over names this build has dropped: cached A;B;X against hints
    // A, N, B, M gives last = 3, so N is flagged and M stays open.
    for (auto it = cached.rbegin(); it != cached.rend() && last == 0; ++it) last = lastPosition(*it);
    const std::unordered_set<std::string> known(cached.begin(), cached.end());
    for (int k = 1; k <= last; ++k) {
        const std::string& name = Engine.HintNames[k];
        if (!known.count(name) && !HasAction(name)) AddAction(name);
    }
}

void LoadHintsCache() {
    ApplyHintsCache(ReadTextFile(Engine.SlotFolder, kHintsCacheFile));
}
