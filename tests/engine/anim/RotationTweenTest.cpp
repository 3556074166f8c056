/*
 * Runs rotation tweens through real frames, checking the path taken, the exact end angle and the
 * conversion from world to local rotation.
 */
#include <gtest/gtest.h>

#include "engine/anim/RotationTween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/SceneFixture.h"

namespace engine {

// A separate suite name, because GoogleTest does not allow TEST and TEST_F in one suite and
// RotationTweenTest uses TEST.
class RotationTweenRunTest : public SceneFixture {};

TEST_F(RotationTweenRunTest, TurnsTheShortWayAndEndsOnTheTarget) {
    auto& face = root.AddComponent<RectTransform>();
    face.LocalRotation = {0, 350, 0};
    Create();
    bool done = false;
    RotationTween::Local(face, {0, 10, 0}, 0.5f).OnComplete([&] { done = true; });
    for (int i = 0; i < 9; ++i) {
        Frames(1, 0.05f);
        // Through 360 (= 0), never back round through 180.
        EXPECT_GE(face.LocalRotation.y, 350.0f) << i;
        EXPECT_LE(face.LocalRotation.y, 370.0f) << i;
    }
    // Goes to 0.55 s, just past the tween's 0.5 s.
    Frames(2, 0.05f);
    EXPECT_TRUE(done);
    EXPECT_EQ(face.LocalRotation, (Vec3{0, 10, 0}));

    // World rotation under a turned parent: the parent's angle is taken off the local one.
    auto& child = root.CreateChild("Child").AddComponent<RectTransform>();
    face.LocalRotation = {0, 0, 30};
    RotationTween::World(child, {0, 90, 30}, 0.2f);
    Frames(10, 0.05f);
    EXPECT_EQ(child.WorldRotation(), (Vec3{0, 90, 30}));
    // World (0, 90, 30) less the parent's (0, 0, 30).
    EXPECT_EQ(child.LocalRotation, (Vec3{0, 90, 0}));
}

} // namespace engine
