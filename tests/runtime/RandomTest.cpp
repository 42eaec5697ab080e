/*
 * Checks that a seed fixes the sequence of numbers and that they spread evenly over [0, 1).
 */
#include "runtime/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace rt {
namespace {

TEST(RandomTest, SeedReproducesTheSequence) {
    Random a(42), b(7);
    std::vector<double> first, second, other;
    for (int i = 0; i < 100; ++i) first.push_back(a.next());
    a.seed(42);
    for (int i = 0; i < 100; ++i) second.push_back(a.next());
    for (int i = 0; i < 100; ++i) other.push_back(b.next());
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

TEST(RandomTest, StaysInTheHalfOpenUnitIntervalAndSpreads) {
    Random r(1);
    int buckets[4] = {};
    for (int i = 0; i < 40000; ++i) {
        double v = r.next();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        // The assertions above keep the index within 0 to 3: 0.99 gives 3, while 1.0 would give 4
        // and write past the array.
        ++buckets[static_cast<int>(v * 4)];  // ceil(random x 4) picks one of four codes
    }
    for (int b : buckets) EXPECT_NEAR(b, 10000, 600);
}

}  // namespace
}  // namespace rt
