/*
 * Turns the hint picture to the current hint's next page, then records that hint and its linked
 * ones in HintsShown. Both per-hint lists are indexed by the 1-based row number and grow on
 * demand.
 */
#include "engine/HintPicture.h"

#include <string>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/HintTable.h"
#include "runtime/Clip.h"

namespace {

void MarkShown(int hint) {
    if (hint < 1) return;
    if (static_cast<int>(Engine.HintsShown.size()) <= hint) Engine.HintsShown.resize(hint + 1, 0);
    Engine.HintsShown[hint] = 1;
}

}  // namespace

void ShowCurrentHint() {
    const int h = Engine.CurrentHint;
    if (h < 1) return;
    if (static_cast<int>(Engine.HintShowCounts.size()) <= h) Engine.HintShowCounts.resize(h + 1, 0);
    int& count = Engine.HintShowCounts[h];
    ++count;

    rt::Clip* root = Host().Root();
    rt::ClipPtr hints = root ? root->descendant("mcViewHint.mcHints") : nullptr;
    if (hints) {
        hints->gotoAndStop(h);
        rt::ClipPtr page = hints->childAt(0);
        if (page && page->isTimeline() && page->totalFrames() > 0) {
            // count is a reference into HintShowCounts, so the clamp is stored: with 3 pages, a
            // fourth showing writes 3 back and stays on page 3.
            if (count > page->totalFrames()) count = page->totalFrames();
            page->gotoAndStop(count);
        }
    }

    MarkShown(h);
    const std::string links = h < static_cast<int>(Engine.HintLinks.size()) ? Engine.HintLinks[h] : "";
    size_t start = 0;
    while (start <= links.size() && !links.empty()) {
        const size_t end = links.find(';', start);
        const std::string name =
            links.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // FindHint gives -1 for an unknown name, which MarkShown ignores.
        if (!name.empty()) MarkShown(FindHint(name));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}
