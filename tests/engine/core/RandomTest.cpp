/*
 * Checks the bounds and the repeatability of Random's static generator. The integer tests draw
 * often enough that missing one of three values is practically impossible, then compare the set
 * seen.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

using engine::Random;

TEST(Random, IntegerRangesExcludeTheirMaximum) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(1, 4));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(Random, EqualBoundsGiveTheMinimum) {
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(5, 5), 5);
}

// The first bound is still included and the second still excluded, as in the usual order: from 3
// towards 0 gives 3, 2 and 1.
TEST(Random, ReversedBoundsDrawAboveTheMaximumUpToTheMinimum) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(3, 0));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(Random, ExtremeIntegerBoundsDoNotOverflow) {
    for (int i = 0; i < 100; ++i) {
        // The distance between these bounds is 2^32 - 1, which an int cannot hold.
        const int value = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        EXPECT_LT(value, std::numeric_limits<int>::max());
    }
}

TEST(Random, FloatRangesIncludeBothEnds) {
    // Each starts at the opposite end, so the draws have to pull them apart.
    float low = 1, high = 0;
    for (int i = 0; i < 200000; ++i) {
        const float value = Random::Range(0.0f, 1.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_LT(low, 1e-3f);
    EXPECT_GT(high, 1.0f - 1e-3f);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    Random::InitState(42);
    const int a = Random::Range(0, 1000000);
    const float b = Random::Range(-5.0f, 5.0f);
    // Reseeding rewinds the sequence; the same calls must follow in the same order to match.
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Range(-5.0f, 5.0f), b);
}

}  // namespace
