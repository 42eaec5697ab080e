/*
 * Turns the release record's text into the global Engine's release strings and numbers, and builds
 * the text for a new record. ReadVersionFileText splits the record and fills the strings first,
 * because SavedVersionNumber and FirstVersionNumber compute from those Engine fields and not from
 * arguments. VersionFileText carries FirstPlayedRelease over, so the record must be read before a
 * new one is built.
 */
#include "save/VersionFile.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "tasks/ConditionText.h"

int ReleaseNumber(std::string_view release, int whenEmpty) {
    if (release.empty()) return whenEmpty;
    int parts[3] = {0, 0, 0};
    size_t k = 0;
    for (size_t i = 0; i < 3 && k <= release.size(); ++i) {
        int n = 0;
        while (k < release.size() && release[k] >= '0' && release[k] <= '9') {
            // The cap keeps both this product and the weighted sum below within int, however long
            // the digit run.
            n = std::min(n * 10 + (release[k] - '0'), 99999);
            ++k;
        }
        parts[i] = n;
        // Whatever follows the digits is skipped up to the next dot: "1.2b.3" gives 1203, and "2"
        // alone gives 2000.
        const size_t dot = release.find('.', k);
        if (dot == std::string_view::npos) break;
        k = dot + 1;
    }
    return parts[0] * 1000 + parts[1] * 100 + parts[2];
}

int SavedVersionNumber() {
    return ReleaseNumber(Engine.GameVersionFileText, 0);
}

int FirstVersionNumber() {
    return ReleaseNumber(Engine.SavedGameVersion, 9999);
}

void ReadVersionFileText(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    if (text.empty()) {
        Engine.GameVersionFileText.clear();
        return;
    }
    Engine.OldVersionFile = false;
    const std::vector<std::string> f = SplitText(text, '|');
    if (f.size() == 1) {
        Engine.GameVersionFileText = Engine.FirstPlayedRelease = f[0];
        Engine.OldVersionFile = true;
    } else if (f.size() == 2) {
        Engine.GameVersionFileText = Engine.FirstPlayedRelease = f[1];
    } else if (f.size() == 3) {
        Engine.GameVersionFileText = f[1];
        Engine.FirstPlayedRelease = f[2];
    }
    // The copy comes before the two numbers, since FirstVersionNumber reads SavedGameVersion.
    Engine.SavedGameVersion = Engine.FirstPlayedRelease;
    Engine.SavedVersion = SavedVersionNumber();
    Engine.FirstPlayedVersion = FirstVersionNumber();
}

std::string VersionFileText(std::string_view currentRelease) {
    return "NEW_VERSION|" + std::string(currentRelease) + "|" + Engine.FirstPlayedRelease;
}
