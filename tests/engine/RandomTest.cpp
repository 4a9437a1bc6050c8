/*
 * Checks the shared random generator: that its sequence can be repeated, restored and mirrored,
 * and that its draws keep to their bounds. The generator is global state, so tests that depend on
 * particular draws seed it first. Sequences are compared draw by draw, while ranges are checked by
 * drawing many times from a fixed seed, which makes each run see the same numbers.
 */
#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {
// Reseeds the shared generator and leaves it 200 draws further on, so a caller that needs a known
// position must seed again.
std::vector<int> Draws(std::uint32_t seed) {
    Random::InitState(seed);
    std::vector<int> out;
    for (int i = 0; i < 200; ++i) out.push_back(Random::Range(0, 1000));
    return out;
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
}

TEST(RandomTest, ReseedingMidwayRestartsTheSequence) {
    Random::InitState(7);
    float first = Random::value();
    // Moves the sequence on, so the reseed below has something to undo.
    Random::Range(0, 10);
    Random::InitState(7);
    EXPECT_EQ(Random::value(), first);
}

TEST(RandomTest, ARestoredPositionGoesOnWithTheSameDraws) {
    Random::InitState(11);
    for (int i = 0; i < 37; ++i) Random::Range(0, 7);  // the bounded draw may take extra words
    Random::Position at = Random::position();
    EXPECT_EQ(at.seed, 11u);
    std::vector<int> after;
    for (int i = 0; i < 50; ++i) after.push_back(Random::Range(0, 1000));
    // Switches to another seed, so Restore has to bring back both the seed and the count of draws.
    Random::InitState(99);
    Random::Restore(at);
    EXPECT_EQ(Random::position().draws, at.draws);
    for (int expected : after) EXPECT_EQ(Random::Range(0, 1000), expected);
}

TEST(RandomTest, AStreamDrawsLikeTheGameAndLeavesItsSequenceAlone) {
    const std::vector<int> game = Draws(5);
    // Draws left the shared generator 200 draws in. Seeding again puts its count at 0, where it
    // must still be after the stream has drawn.
    Random::InitState(5);
    Random::Stream stream(5);
    std::vector<int> own;
    for (int i = 0; i < 200; ++i) own.push_back(stream.Range(0, 1000));
    EXPECT_EQ(own, game);
    EXPECT_EQ(Random::position().draws, 0u);
    const float v = stream.Range(1.5f, 3.5f);
    EXPECT_GE(v, 1.5f);
    EXPECT_LE(v, 3.5f);
}

struct IntRange {
    int min, max;
};

class RandomRangeTest : public testing::TestWithParam<IntRange> {};

TEST_P(RandomRangeTest, IntegerDrawsAreHalfOpenAndReachEveryValue) {
    Random::InitState(1);
    auto [lo, hi] = GetParam();
    std::set<int> seen;
    // The widest range here has 120 values, so 2000 draws give each about 17 chances to turn up.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(lo, hi);
        ASSERT_GE(v, lo);
        ASSERT_LT(v, hi);
        seen.insert(v);
    }
    // With both bounds asserted above, a full count means no value was missed: -3 to 3 must give
    // the six values -3 to 2.
    EXPECT_EQ(seen.size(), std::size_t(hi - lo));
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomRangeTest,
                         testing::Values(IntRange{0, 1}, IntRange{0, 2}, IntRange{1, 6}, IntRange{-3, 3},
                                         IntRange{0, 120}));

TEST(RandomTest, AnEmptyOrReversedRangeGivesItsMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, TheWidestIntegerRangeStaysInside) {
    Random::InitState(3);
    // The width of this range, 2^32 - 1, doesn't fit in an int. Only the upper end is checked,
    // since no int lies below INT_MIN.
    for (int i = 0; i < 1000; ++i) EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, FloatDrawsStayWithinTheClosedRange) {
    Random::InitState(5);
    // Each starts at the opposite end, so the first draws replace them.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 5000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        float r = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}
}  // namespace
