#include "engine/BeginFinish.h"

#include <gtest/gtest.h>

namespace {

TEST(ComputeScore, FollowsThePlayTime) {
    struct Row {
        double timer, play;
        int64_t score;
        int digits;
    } rows[] = {
        {45000, 0, 126667, 28},    // 30 minutes
        {15000, 0, 140000, 5},     // 10 minutes
        {1, 15000, 140000, 5},     // a timer of exactly 1 takes the play frames
        {0, 15000, 300120000, 6},  // below 1 counts as 1: no division by zero
        {1, 0, 300120000, 6},      // the fallback of 0 frames counts as 1 too
        {-5, 0, 300120000, 6},
    };
    for (const auto& r : rows) {
        const int64_t s = ComputeScore(r.timer, r.play);
        EXPECT_EQ(s, r.score) << "timer " << r.timer << " play " << r.play;
        EXPECT_EQ(ScoreDigitSum(s), r.digits) << s;
    }
    EXPECT_GT(ComputeScore(25 * 60 * 600, 0), 120000) << "long play approaches 120000 from above";
}

}  // namespace
