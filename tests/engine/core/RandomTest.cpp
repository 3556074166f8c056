/*
 * Checks the seeded generator's repeatability and ranges, the scripted one's order and fallback,
 * and swapping the current generator.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/ScriptedRandom.h"

namespace engine {

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    SeededRandom a(42), b(42);
    for (int i = 0; i < 10000; ++i) {
        const int32_t x = a.Range(3, 9);
        EXPECT_EQ(x, b.Range(3, 9));
        EXPECT_GE(x, 3);
        // The upper bound is excluded for integers, while Value may reach 1.
        EXPECT_LT(x, 9);
        const float v = a.Value();
        EXPECT_EQ(v, b.Value());
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    EXPECT_EQ(a.Range(5, 5), 5);
    // An empty or reversed range returns its first bound.
    EXPECT_EQ(a.Range(5, 2), 5);
}

TEST(RandomTest, ScriptedAnswersInOrderThenFallsBack) {
    ScriptedRandom r({4, 100, -3}, {0.5f});
    EXPECT_EQ(r.Range(0, 10), 4);
    EXPECT_EQ(r.Range(0, 10), 9);  // clamped into the range
    EXPECT_EQ(r.Range(0, 10), 0);
    EXPECT_FLOAT_EQ(r.Value(), 0.5f);
    const int32_t x = r.Range(0, 10);
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 10);
    // Three scripted draws plus the fallback one.
    EXPECT_EQ(r.IntsDrawn(), 4);
}

TEST(RandomTest, CurrentRandomCanBeSwappedAndRestored) {
    ScriptedRandom scripted({7});
    Random* previous = SetCurrentRandom(&scripted);
    EXPECT_EQ(CurrentRandom().Range(0, 52), 7);
    // The scripted generator is a local, so it must not stay current beyond this test.
    SetCurrentRandom(previous);
    EXPECT_NE(&CurrentRandom(), &scripted);
}

} // namespace engine
