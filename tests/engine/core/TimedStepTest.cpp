/*
 * Checks when delayed steps on a component fire, and what cancels them. The tests note the frame
 * number or the order in which callbacks run while TestRuntime advances frames of a sixtieth of a
 * second, so a delay becomes an exact frame count. Stepper lets a test run code inside a chosen
 * frame, which shows that a step started there begins to count in the following one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "tests/support/TestRuntime.h"

using namespace engine;

namespace {

using Strings = std::vector<std::string>;

struct Stepper : Component {
    void OnUpdate(float) override {
        if (OnUpdateDo) OnUpdateDo();
    }
    std::function<void()> OnUpdateDo;
};

class TimedStepTest : public ::testing::Test {
protected:
    TestRuntime rt;
    // Built from rt, so it has to stay declared after it: members are initialised in the order of
    // declaration.
    Stepper& step = rt.Scenes().ActiveScene()->CreateObject("o").AddComponent<Stepper>();
    std::vector<uint64_t> firedAt;
    std::function<void()> Mark() {
        return [this] { firedAt.push_back(rt.FrameCount()); };
    }
};

TEST_F(TimedStepTest, CountsFrameTimeFromTheNextFrameWhereverStarted) {
    // 0.25 seconds is 15 frames of 1/60.
    step.After(0.25f, Mark()); // between frames: frames 1..15
    step.OnUpdateDo = [this] {
        if (rt.FrameCount() == 2) step.After(0.25f, Mark()); // during frame 2: frames 3..17
    };
    rt.RunFrames(14);
    EXPECT_TRUE(firedAt.empty());
    rt.RunFrames(10);
    // The step started in frame 2 does not count that frame, so its 15 frames end at 17 and not at
    // 16.
    EXPECT_EQ(firedAt, (std::vector<uint64_t>{15, 17}));
}

TEST_F(TimedStepTest, ChainedStepsAddUpExactly) {
    // 0.65 then 0.25: the second starts in the frame the first ran.
    step.After(0.65f, [this] {
        firedAt.push_back(rt.FrameCount());
        step.After(0.25f, Mark());
    });
    step.After(0.0f, Mark());
    rt.RunSeconds(0.9);
    // 0.65 seconds is 39 frames and 0.25 is 15 more, so the chain ends at 54, the last frame of
    // the 0.9 seconds. Rounding that cost even one frame would show here. A zero delay still waits
    // for the next frame.
    EXPECT_EQ(firedAt, (std::vector<uint64_t>{1, 39, 54}));
}

TEST_F(TimedStepTest, DisableDestroyAndCancelStopPendingSteps) {
    int fired = 0;
    auto& other = rt.Scenes().ActiveScene()->CreateObject("other").AddComponent<Stepper>();
    step.After(0.1f, [&] { ++fired; });
    TimerId cancelled = other.After(0.1f, [&] { ++fired; });
    other.After(0.1f, [&] { fired += 100; });
    other.CancelTimer(cancelled);
    step.SetEnabled(false);
    step.SetEnabled(true); // steps do not come back
    rt.RunSeconds(1);
    // Only the step worth 100 is left: one was cancelled by id, and the other was dropped when its
    // component was disabled.
    EXPECT_EQ(fired, 100);

    other.After(0.1f, [&] { ++fired; });
    other.Object().Destroy();
    rt.RunSeconds(1);
    EXPECT_EQ(fired, 100);
    // The destroyed object's timer is removed from the runtime, not merely kept from firing.
    EXPECT_EQ(rt.Timers().Count(), 0);
}

TEST_F(TimedStepTest, DeactivatingTheObjectCancelsAndRefusesSteps) {
    int fired = 0;
    step.After(0.1f, [&] { ++fired; });
    step.Object().SetActive(false);
    // Id 0 means that no timer was made.
    EXPECT_EQ(step.After(0.1f, [&] { ++fired; }), 0u);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "Timed step ignored"));
    step.Object().SetActive(true);
    rt.RunSeconds(1);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimedStepTest, StepsRunInOrderAddedAndMayCancelLaterOnes) {
    Strings order;
    TimerId third = 0;
    step.After(0.1f, [&] {
        order.push_back("first");
        step.CancelTimer(third);
    });
    step.After(0.1f, [&] { order.push_back("second"); });
    // Captured by reference, because the first callback needs an id that exists only after this
    // line. All three are due in the same frame, so the cancel has to work while that frame's
    // steps are running.
    third = step.After(0.1f, [&] { order.push_back("third"); });
    rt.RunSeconds(0.2);
    EXPECT_EQ(order, (Strings{"first", "second"}));
}

} // namespace
