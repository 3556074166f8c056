/*
 * Checks a label that counts towards a new number over time instead of jumping to it.
 * OnValueChange sets the target, frames move the shown number, and the count stops exactly on the
 * target. The tests read the number on the way and at the end, and break into a count with a new
 * target, a reset or a hidden label.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/NumberTweener.h"
#include "tests/engine/ui/SceneFixture.h"

namespace holdem {
namespace {

class NumberTweenerTest : public engine::SceneFixture {
protected:
    void SetUp() override {
        // The "?" must be gone after Create, which shows that the tweener wrote the label itself.
        label = &root.AddComponent<engine::Text>("?");
        tweener = &root.AddComponent<NumberTweener>();
        tweener->TextToTween = label;
        // Set before Create, because the label has to show this value from the start.
        tweener->InitialValue = 1000;
        Create();
    }
    const std::string& Shown() const { return label->GetText(); }

    engine::Text* label = nullptr;
    NumberTweener* tweener = nullptr;
};

TEST_F(NumberTweenerTest, StartsOnItsInitialValueWithCommas) {
    EXPECT_EQ(Shown(), "1,000");
    EXPECT_EQ(tweener->LastSetValue(), 1000);
}

// The cases build on each other, each starting where the last one ended: 1000, 1004, 1000, 1010,
// 1000, 1020, 6020. A change of 10 takes 10 * 0.05 = 0.5 s; 5000 would take 250 s and is held to 1
// s.
TEST_F(NumberTweenerTest, DurationFollowsTheChangeAndTheCountEndsOnTheTarget) {
    struct Case {
        int32_t change;
        double seconds; // how long the count takes; 0 = at once
    };
    // 0.05 s per unit, at most 1 s; a change below 5 shows at once.
    const Case cases[] = {{4, 0.0}, {-4, 0.0}, {10, 0.5}, {-10, 0.5}, {20, 1.0}, {5000, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const int32_t target = tweener->LastSetValue() + c.change;
        tweener->OnValueChange(target);
        if (c.seconds == 0.0) {
            // No frame has run, so a small change must be complete when the call returns.
            EXPECT_EQ(tweener->CurrentTweenValue(), target);
            EXPECT_FALSE(tweener->IsCounting());
            continue;
        }
        runtime.RunSeconds(c.seconds * 0.5);
        EXPECT_NE(tweener->CurrentTweenValue(), target) << "counting, not there yet";
        EXPECT_TRUE(tweener->IsCounting());
        // Two extra frames absorb the rounding of the duration to whole frames.
        runtime.RunSeconds(c.seconds * 0.5 + 2 * engine::TestRuntime::kFrame);
        EXPECT_FALSE(tweener->IsCounting());
        EXPECT_EQ(tweener->CurrentTweenValue(), target);
    }
}

TEST_F(NumberTweenerTest, ANewTargetCountsOnFromTheNumberShownAndEndsOnTheLastTarget) {
    tweener->OnValueChange(2000);
    runtime.RunSeconds(0.5);
    const int32_t midway = tweener->CurrentTweenValue();
    ASSERT_GT(midway, 1000);
    ASSERT_LT(midway, 2000);

    // The new count has to start at the number on screen, not at 2000, the target it replaces;
    // otherwise the label would jump up before falling.
    tweener->OnValueChange(500);
    std::vector<int32_t> seen;
    for (int i = 0; i < 90; ++i) {
        runtime.Frame();
        seen.push_back(tweener->CurrentTweenValue());
    }
    // Never back up to the old count's numbers: straight down from where it was.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i], seen[i - 1]);
    EXPECT_LE(seen.front(), midway);
    EXPECT_EQ(Shown(), "500");
}

TEST_F(NumberTweenerTest, ResetCountsFromTheInitialValueAndTheCurrentTargetChangesNothing) {
    // 1000 is already the target, so no count may start.
    tweener->OnValueChange(1000);
    EXPECT_EQ(Shown(), "1,000");
    EXPECT_FALSE(tweener->IsCounting());

    tweener->OnValueChange(3000);
    runtime.RunSeconds(1.1);
    // With the reset flag the count runs from 1000 to 1100. One frame covers only a small part of
    // that, so a value up to 1010 passes, while a count from 3000 would fail.
    tweener->OnValueChange(1100, true);
    runtime.Frame();
    EXPECT_LE(tweener->CurrentTweenValue(), 1010) << "a reset count starts from the initial value";
    runtime.RunSeconds(1.1);
    EXPECT_EQ(Shown(), "1,100");

    // Reset to the initial value itself while a count runs: the label still ends there.
    tweener->OnValueChange(5000);
    runtime.RunSeconds(0.3);
    // The distance is zero here, yet the count towards 5000 must be stopped; otherwise it would
    // carry on past the reset.
    tweener->OnValueChange(1000, true);
    runtime.RunSeconds(1.1);
    EXPECT_EQ(Shown(), "1,000");
    EXPECT_EQ(tweener->LastSetValue(), 1000);
}

TEST_F(NumberTweenerTest, HidingTheLabelMidCountLeavesTheTargetShown) {
    tweener->OnValueChange(-2500);
    runtime.RunSeconds(0.2);
    // No frame follows, so the switch-off itself has to write the target.
    root.SetActive(false);
    EXPECT_EQ(Shown(), "-2,500");
}

TEST_F(NumberTweenerTest, ExtremeChangesDoNotOverflow) {
    // From 1000 to INT32_MIN the change is -2147484648, which does not fit in 32 bits; the
    // difference needs a wider type.
    tweener->OnValueChange(INT32_MIN);
    tweener->OnValueChange(INT32_MAX);
    runtime.RunSeconds(1.1);
    EXPECT_EQ(Shown(), "2,147,483,647");
}

} // namespace
} // namespace holdem
