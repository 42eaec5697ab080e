#include "engine/BeginFinish.h"

#include <cmath>
#include <string>

int64_t ComputeScore(double scoreTimerFrames, double playFrames) {
    double frames = scoreTimerFrames == 1 ? playFrames : scoreTimerFrames;
    if (!(frames >= 1)) frames = 1;
    const double raw = 100.0 * (2000.0 * 25.0 * 60.0 / frames + 1000.0);
    int64_t score = static_cast<int64_t>(std::floor(raw + 0.5)) + 20000;
    if (score < 0) score = 1000;
    return score;
}

int ScoreDigitSum(int64_t score) {
    int sum = 0;
    for (char c : std::to_string(score)) {
        if (c >= '0' && c <= '9') sum += c - '0';
    }
    return sum;
}
