/*
 * Serves random draws from the installed source, or from a local generator while none is
 * installed.
 */
#include "engine/RandomDraws.h"

#include <algorithm>
#include <cmath>

#include "runtime/Random.h"

namespace {

std::function<double()>& Source() {
    static std::function<double()> source;
    return source;
}

}  // namespace

double RandomUniform() {
    if (Source()) return Source()();
    static rt::Random fallback;
    return fallback.next();
}

int RandomIndex(int count) {
    const int n = std::max(count, 1);
    // With count 6, a draw of 0.5 gives floor(3) + 1 = 4. A count below 1 acts as 1.
    return std::clamp(static_cast<int>(std::floor(RandomUniform() * n)) + 1, 1, n);
}

void SetRandomSource(std::function<double()> uniform) {
    Source() = std::move(uniform);
}
