#include "world/MovieCharacter.h"

#include <algorithm>

#include "world/Scene.h"

MovieCharacter::MovieCharacter(const std::string& movieName, ::Scene* scene) : MovieName(movieName) {
    if (scene) ++scene->nVisibleChars;
}

void MovieCharacter::PathToArrays() {
    fPath1.clear();
    fPath2.clear();
    if (!PathPoints) return;
    for (const auto& [x, y] : *PathPoints) {
        fPath1.push_back(x);
        fPath2.push_back(y);
    }
}

void MovieCharacter::ArraysToPath() {
    PathPoints.emplace();
    // A damaged saved game may give lists of unequal length: pairs stop at
    // the shorter one.
    const size_t n = std::min(fPath1.size(), fPath2.size());
    for (size_t k = 0; k < n; ++k) PathPoints->emplace_back(fPath1[k], fPath2[k]);
}
