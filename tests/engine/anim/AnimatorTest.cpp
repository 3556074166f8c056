/*
 * Runs an Animator over a small scene and reads the results off the "Face" child's components.
 * Tests set triggers or bools, then step frames; a frame takes any transition that is due, and the
 * state's clip writes its curves to the child named by the path. The frame that enters a state
 * leaves its clip at time 0, so tests count clip time from the next frame. A trigger stays set
 * until a transition uses it, while a bool keeps its value until it is changed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/SceneFixture.h"

namespace engine {

namespace {
// Sets the length by hand, so a clip without curves still has a duration, as the "Spin" clip below
// needs.
std::shared_ptr<AnimationClip> Clip(const char* name, float length) {
    auto clip = std::make_shared<AnimationClip>();
    clip->Name = name;
    clip->Length = length;
    return clip;
}
} // namespace

// A card: a pile state, a flip that plays out before the next move, fan and stagger moves of the
// "Face" child, and a bool-driven highlight fade.
class AnimatorTest : public SceneFixture {
protected:
    AnimatorTest() : face(root.CreateChild("Face")) {
        faceRect = &face.AddComponent<RectTransform>();
        faceGroup = &face.AddComponent<CanvasGroup>();

        auto flip = Clip("Flip", 0.5f);
        // Turns to 90 degrees and back, so Face ends the flip at the angle it began with.
        flip->AddCurve("Face", AnimProperty::RotationY, {{0, 0}, {0.25f, 90}, {0.5f, 0}});
        auto fan = Clip("Fan", 1.0f);
        fan->AddCurve("Face", AnimProperty::PositionX, {{0, 0}, {1, 100}});
        fan->AddCurve("Face", AnimProperty::RotationZ, {{0, 0}, {1, -10}});
        fan->AddCurve("Face", AnimProperty::ScaleX, {{0, 1}, {1, 2}});
        auto stagger = Clip("Stagger", 0.5f);
        stagger->AddCurve("Face", AnimProperty::PositionY, {{0, 0}, {0.5f, 50}});
        // The event sits exactly on the clip's end, so it must fire on the step that reaches 0.5
        // s, although the clip does not loop.
        stagger->AddEvent(0.5f, "AnimCB_PileToStaggerComplete");
        auto lit = Clip("Lit", 0.5f);
        lit->AddCurve("Face", AnimProperty::Alpha, {{0, 1}, {0.5f, 0.5f}});

        auto controller = std::make_shared<AnimatorController>();
        controller->AddTrigger("Pile").AddTrigger("Flip").AddTrigger("Fan").AddTrigger("Stagger").AddBool("HiLite");
        // "Pile" is added first and is the state the animator starts in. It has no clip.
        controller->AddState("Pile").AddState("Flip", flip).AddState("Fan", fan).AddState("Stagger", stagger)
            .AddState("Lit", lit);
        // The way back from any state. "Stagger" has no other transition out.
        controller->OnTrigger(AnimatorController::AnyState, "Pile", "Pile");
        controller->OnTrigger("Pile", "Flip", "Flip");
        for (const char* next : {"Fan", "Stagger"}) {
            // The trigger alone is not enough here: the last two values hold the transition back
            // until Flip has played its whole length.
            AnimatorController::Transition t{"Flip", next, {{next, AnimatorController::ConditionMode::Trigger}}, true, 1.0f};
            controller->AddTransition(t);
            controller->OnTrigger("Pile", next, next);
            // For "Fan" this is a transition from the state to itself.
            controller->OnTrigger("Fan", next, next);
        }
        // One bool drives this pair: true leads into "Lit", false leads back to "Pile".
        controller->AddTransition({"Pile", "Lit", {{"HiLite", AnimatorController::ConditionMode::If}}});
        controller->AddTransition({"Lit", "Pile", {{"HiLite", AnimatorController::ConditionMode::IfNot}}});
        animator = &root.AddComponent<Animator>(controller);
        Create();
    }

    GameObject& face;
    RectTransform* faceRect = nullptr;
    CanvasGroup* faceGroup = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersByNameAndHashWaitForTheFlipToPlayOut) {
    EXPECT_TRUE(animator->IsInState("Pile"));
    animator->SetTrigger("Flip");
    // The hash reaches the same parameter as the name "Fan" would.
    animator->SetTrigger(Animator::StringToHash("Fan")); // fired at once, taken when the flip is done
    Frames(1, 0.1f);
    EXPECT_TRUE(animator->IsInState("Flip"));
    // The flip is 0.2 s in and its exit comes at 0.5 s, so the Fan trigger is still waiting.
    Frames(2, 0.1f);
    EXPECT_TRUE(animator->IsInState("Flip"));
    EXPECT_TRUE(animator->IsTriggerSet("Fan"));
    // These frames bring the flip to 0.5 s, where the waiting trigger is taken without being set
    // again.
    Frames(3, 0.1f);
    EXPECT_TRUE(animator->IsInState("Fan"));
    EXPECT_FALSE(animator->IsTriggerSet("Fan")); // used up
    // Flip's last key put this angle back to 0, and Fan has no RotationY curve to move it.
    EXPECT_FLOAT_EQ(faceRect->LocalRotation.y, 0.0f);

    Frames(5, 0.1f); // halfway through the fan
    EXPECT_NEAR(faceRect->AnchoredPosition.x, 50.0f, 1e-3f);
    // Half of the way to -10 degrees; the scale likewise is halfway from 1 to 2.
    EXPECT_NEAR(faceRect->LocalRotation.z, -5.0f, 1e-3f);
    EXPECT_NEAR(faceRect->LocalScale.x, 1.5f, 1e-3f);
    Frames(10, 0.1f); // a clip that does not loop holds its last frame
    EXPECT_FLOAT_EQ(faceRect->AnchoredPosition.x, 100.0f);
    EXPECT_TRUE(animator->IsInState("Fan"));
}

TEST_F(AnimatorTest, UnknownParametersAreReportedAndChangeNothing) {
    // The sink must exist before the calls below, since it has to catch their warnings.
    MemoryLogSink log;
    animator->SetTrigger("Spin");
    // Had this set the trigger in spite of the wrong type, the Pile to Fan transition would leave
    // "Pile" in the frames below.
    animator->SetBool("Fan", true); // a trigger, not a bool
    animator->SetTrigger(12345);
    Frames(2, 0.1f);
    EXPECT_TRUE(animator->IsInState("Pile"));
    // One warning for each of the three bad calls, none repeated by the frames that follow.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Spin"));
}

TEST_F(AnimatorTest, BoolDrivesTransitionsBothWays) {
    animator->SetBool(Animator::StringToHash("HiLite"), true);
    EXPECT_TRUE(animator->GetBool("HiLite"));
    Frames(1, 0.1f);
    EXPECT_TRUE(animator->IsInState("Lit"));
    Frames(10, 0.1f); // stays without restarting: the fade has run to its end
    EXPECT_FLOAT_EQ(faceGroup->Alpha, 0.5f);
    EXPECT_TRUE(animator->IsInState("Lit"));
    animator->SetBool("HiLite", false);
    Frames(1, 0.1f);
    EXPECT_TRUE(animator->IsInState("Pile"));
}

TEST_F(AnimatorTest, ClipEventFiresOnceAtItsTime) {
    int calls = 0;
    animator->Events.Bind("AnimCB_PileToStaggerComplete", animator, [&] { ++calls; });
    animator->SetTrigger("Stagger");
    Frames(1, 0.1f); // enters Stagger
    Frames(4, 0.1f); // 0.4 s in
    // The event waits for 0.5 s, and the clip has reached 0.4 s.
    EXPECT_EQ(calls, 0);
    Frames(1, 0.1f); // the move ends at 0.5 s
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(faceRect->AnchoredPosition.y, 50.0f);
    // Two more seconds on the held last frame do not cross the event's time again.
    Frames(20, 0.1f);
    EXPECT_EQ(calls, 1);

    // Every new pass through the state calls it again; a single long frame does too.
    animator->SetTrigger("Pile");
    // "Stagger" has no transition on its own trigger, so this one waits until the Pile trigger has
    // been taken.
    animator->SetTrigger("Stagger");
    Frames(1, 0.1f);
    Frames(1, 0.1f);
    // This step runs far past the 0.5 s end and still crosses the event once, bringing the count
    // to 2.
    Frames(1, 2.0f);
    EXPECT_EQ(calls, 2);
}

TEST_F(AnimatorTest, LoopingClipCallsItsEventsEveryPass) {
    auto spin = Clip("Spin", 0.5f);
    spin->Loop = true;
    spin->AddEvent(0.0f, "Start").AddEvent(0.25f, "Half");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Spin", spin);
    // Replaces the fixture's controller; "Spin" is the new one's single state, so it plays without
    // a trigger.
    animator->SetController(controller);
    int starts = 0;
    int halves = 0;
    animator->Events.Bind("Start", animator, [&] { ++starts; });
    animator->Events.Bind("Half", animator, [&] { ++halves; });
    // Starts fall at 0, 0.5, 1.0 and 1.5 s, halves at 0.25, 0.75 and 1.25 s.
    Frames(16, 0.1f); // 1.6 s: three passes, the fourth begun
    EXPECT_EQ(halves, 3);
    EXPECT_EQ(starts, 4);

    MemoryLogSink log;
    // The controller shares this clip, so an event added while it plays is picked up. Nothing is
    // bound to the name, which gives a warning when the event comes due.
    spin->AddEvent(0.3f, "Nobody");
    Frames(5, 0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nobody"));
}

TEST_F(AnimatorTest, CrossfadeBlendsFromThePoseAtTheTransition) {
    auto controller = std::make_shared<AnimatorController>();
    auto left = Clip("Left", 1.0f);
    // Both clips hold a constant position, so x shows the blend alone: -100 is all Left, 100 all
    // Right.
    left->AddCurve("Face", AnimProperty::PositionX, {{0, -100}, {1, -100}});
    auto right = Clip("Right", 1.0f);
    right->AddCurve("Face", AnimProperty::PositionX, {{0, 100}, {1, 100}});
    controller->AddTrigger("Go").AddState("Left", left).AddState("Right", right);
    // The last argument is the blend time, 0.4 s.
    controller->OnTrigger("Left", "Go", "Right", 0.4f);
    animator->SetController(controller);
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(faceRect->AnchoredPosition.x, -100.0f);
    animator->SetTrigger("Go");
    Frames(1, 0.1f);
    // 0.2 s of the 0.4 s blend: -100 + 0.5 * 200 = 0.
    Frames(2, 0.1f); // halfway through the blend
    EXPECT_NEAR(faceRect->AnchoredPosition.x, 0.0f, 1e-3f);
    Frames(2, 0.1f);
    EXPECT_FLOAT_EQ(faceRect->AnchoredPosition.x, 100.0f);
}

} // namespace engine
