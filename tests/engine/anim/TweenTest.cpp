/*
 * Drives tweens through a test runtime and watches the values they write to a component. A tween
 * reads its start through a getter on its first step, writes eased values through a setter, and
 * calls its completion handler once when it reaches the target. It ends early, without that call,
 * when it is killed or its owner is deactivated.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/anim/Tween.h"
#include "tests/support/TestRuntime.h"

using namespace engine;

namespace {

struct Counter : Component {
    int32_t Value = 0;
    float Alpha = 0;
};

class TweenTest : public ::testing::Test {
protected:
    TestRuntime rt;
    // Built from rt, so it has to be declared after it.
    Counter& c = rt.Scenes().ActiveScene()->CreateObject("o").AddComponent<Counter>();
    // The component is passed as the owner, whose deactivation ends the tween.
    TweenHandle IntTo(int32_t to, float seconds) {
        return Tweens::Int(&c, [this] { return c.Value; }, [this](int32_t v) { c.Value = v; }, to, seconds);
    }
};

TEST_F(TweenTest, IntTweenEasesOutQuadAndLandsExactly) {
    c.Value = 100;
    int completed = 0;
    IntTo(1100, 1.0f).OnComplete([&] { ++completed; });
    std::vector<int32_t> seen;
    for (int i = 0; i < 4; ++i) {
        // One single step of 0.25 s, so the samples fall on exact quarters of the tween.
        rt.RunSeconds(0.25, 0.25f);
        seen.push_back(c.Value);
    }
    // out-quad: 1 - (1 - t)^2 at t = .25, .5, .75, then the exact target.
    EXPECT_EQ(seen, (std::vector<int32_t>{538, 850, 1038, 1100}));
    EXPECT_EQ(completed, 1);
    rt.RunSeconds(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(rt.GetTweenRunner().Count(), 0);
}

TEST_F(TweenTest, FloatTweenWithEaseReadsStartWhenItFirstRuns) {
    auto handle = Tweens::Float(&c, [this] { return c.Alpha; }, [this](float v) { c.Alpha = v; }, 1.0f, 0.5f);
    handle.SetEase(Ease::Linear);
    c.Alpha = 0.5f; // changed after the tween was asked for, before it runs
    rt.RunSeconds(0.25, 0.25f);
    // Linear from 0.5 to 1 gives 0.75 at half time. A start read at creation, when Alpha was 0,
    // would give 0.5.
    EXPECT_FLOAT_EQ(c.Alpha, 0.75f);
    rt.RunSeconds(0.25, 0.25f);
    EXPECT_FLOAT_EQ(c.Alpha, 1.0f);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, KillAndOwnerLossStopWithoutCompletion) {
    int completed = 0;
    auto killed = IntTo(50, 1.0f).OnComplete([&] { ++completed; });
    rt.RunSeconds(0.5);
    const int32_t at = c.Value;
    killed.Kill();
    rt.RunSeconds(1);
    EXPECT_EQ(c.Value, at);

    IntTo(500, 1.0f).OnComplete([&] { ++completed; });
    rt.RunSeconds(0.5);
    c.Object().SetActive(false);
    // Reactivating the owner does not revive the tween: deactivation ended it rather than pausing
    // it.
    c.Object().SetActive(true);
    const int32_t frozen = c.Value;
    rt.RunSeconds(1);
    EXPECT_EQ(c.Value, frozen);
    EXPECT_EQ(completed, 0);
    killed.Kill(); // a dead handle is harmless
}

TEST_F(TweenTest, ZeroDurationCompletesOnFirstStepAndCanChain) {
    std::vector<int32_t> done;
    IntTo(5, 0).OnComplete([&] {
        done.push_back(c.Value);
        // A tween created inside a completion handler takes its first step on the next frame, so
        // the 9 is not there after the first Frame.
        IntTo(9, 0).OnComplete([&] { done.push_back(c.Value); });
    });
    rt.Frame();
    EXPECT_EQ(done, (std::vector<int32_t>{5}));
    rt.Frame();
    EXPECT_EQ(done, (std::vector<int32_t>{5, 9}));
}

TEST_F(TweenTest, OvershootingCurveStaysInsideTheIntRange) {
    c.Value = INT32_MAX - 10;
    // OutBack goes past its target before settling on it. Here that would pass the largest
    // int32_t, and a wrapped result would be negative and fail the lower bound below.
    IntTo(INT32_MAX, 1.0f).SetEase(Ease::OutBack);
    for (int i = 0; i < 60; ++i) {
        rt.Frame();
        ASSERT_GE(c.Value, INT32_MAX - 10);
    }
    EXPECT_EQ(c.Value, INT32_MAX);
}

TEST(Ease, CurvesStartAtZeroAndEndAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::InOutSine,
                   Ease::OutBack, Ease::OutBounce}) {
        // Compared with a tolerance, since some curves reach their ends through rounded float
        // arithmetic.
        EXPECT_NEAR(EaseValue(e, 0), 0.0f, 1e-4f);
        EXPECT_NEAR(EaseValue(e, 1), 1.0f, 1e-4f);
    }
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 2.0f), 1.0f); // clamped
}

} // namespace
