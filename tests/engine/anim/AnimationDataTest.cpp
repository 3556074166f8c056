/*
 * Checks the time and angle arithmetic under the animation code by direct calls, with no scene or
 * frame loop. Curves turn a time into a value, timed calls turn a step from one time to another
 * into handler calls, and rotations turn two angles into the shorter turn between them. The name
 * hash is pinned to fixed numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RotationTween.h"

namespace engine {

TEST(AnimationDataTest, CurvesInterpolateHoldEndsAndStep) {
    AnimationClip clip;
    clip.AddCurve("", AnimProperty::PositionX, {{1.0f, 10.0f}, {0.0f, 0.0f}, {2.0f, 30.0f}}); // keys sorted
    clip.AddCurve("", AnimProperty::Active, {{0.0f, 0.0f}, {1.0f, 1.0f}}, true);
    EXPECT_EQ(clip.Length, 2.0f);
    // Curves keep the order of the AddCurve calls, so index 0 is the position curve and index 1
    // the stepped one.
    const PropertyCurve& move = clip.Curves[0];
    EXPECT_EQ(move.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(move.Evaluate(0.5f), 5.0f);
    // Halfway from 10 at 1 s to 30 at 2 s: 10 + 0.5 * 20 = 20.
    EXPECT_FLOAT_EQ(move.Evaluate(1.5f), 20.0f);
    EXPECT_EQ(move.Evaluate(9.0f), 30.0f);
    // A stepped curve keeps the earlier key's value right up to the next key's time, with no
    // blend.
    EXPECT_EQ(clip.Curves[1].Evaluate(0.99f), 0.0f);
    EXPECT_EQ(clip.Curves[1].Evaluate(1.0f), 1.0f);
    EXPECT_EQ(PropertyCurve{}.Evaluate(1.0f), 0.0f);
}

TEST(AnimationDataTest, TimedCallsFireInTheirWindowInTimeOrder) {
    const std::vector<TimedCall> calls{{0.5f, "b"}, {0.0f, "a"}, {1.0f, "c"}};
    // The window includes its end, and its start only when includeFrom is true, so back-to-back
    // steps call nothing twice.
    auto fired = [&](float from, float to, bool includeFrom) {
        std::string out;
        FireTimedCalls(calls, from, to, includeFrom, [&](const TimedCall& c) {
            out += c.EntryPoint;
            return true;
        });
        return out;
    };
    EXPECT_EQ(fired(0.0f, 1.0f, true), "abc");
    EXPECT_EQ(fired(0.0f, 1.0f, false), "bc");
    EXPECT_EQ(fired(0.5f, 0.9f, false), ""); // a call on the window's start fired with the step before
    EXPECT_EQ(fired(0.4f, 0.5f, false), "b");

    // A handler that stops the player ends the pass.
    std::string out;
    EXPECT_FALSE(FireTimedCalls(calls, 0.0f, 1.0f, true, [&](const TimedCall& c) {
        out += c.EntryPoint;
        return c.EntryPoint != "b";
    }));
    EXPECT_EQ(out, "ab");
}

TEST(AnimationDataTest, StringToHashIsStable) {
    // FNV-1a: the values must never change, scene data may store them.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int32_t>(2166136261u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int32_t>(0xe40c292cu));
    EXPECT_EQ(Animator::StringToHash("Show"), Animator::StringToHash(std::string("Sh") + "ow"));
    EXPECT_NE(Animator::StringToHash("Show"), Animator::StringToHash("Hide"));
}

TEST(RotationTweenTest, ShortestDeltaTurnsTheShortWay) {
    struct Case {
        float from, to, delta;
    };
    // Results lie above -180 and up to 180: 350 to 10 is -340 + 360 = 20, and a half turn gives
    // +180 in both directions.
    for (const Case c : {Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 90, 90}, Case{90, 0, -90}, Case{0, 180, 180},
                         Case{180, 0, 180}, Case{-170, 170, -20}, Case{720, 30, 30}, Case{45, 45, 0}}) {
        EXPECT_FLOAT_EQ(RotationTween::ShortestDelta(c.from, c.to), c.delta) << c.from << " -> " << c.to;
    }
    const Vec3 mid = RotationTween::Interpolate({0, 350, 0}, {0, 10, 0}, 0.5f);
    // 350 + 0.5 * 20 = 360, left unwrapped so that the angle moves without a jump.
    EXPECT_FLOAT_EQ(mid.y, 360.0f);
    EXPECT_EQ(RotationTween::Interpolate({0, 350, 0}, {0, 10, 0}, 1.0f), (Vec3{0, 10, 0})); // ends on the asked angle
}

} // namespace engine
