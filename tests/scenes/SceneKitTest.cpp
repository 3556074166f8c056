/*
 * Builds small canvases with the SceneKit helpers, then checks where boxes land, what a path finds
 * and which object takes a tap. The helpers measure y downwards from the top, while WorldRect and
 * HitTest measure it upwards from the bottom of the 1920 high canvas. Create() is called once the
 * tree is built, before anything is measured or hit.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/OverlayPanel.h"
#include "scenes/SceneKit.h"
#include "tests/engine/ui/SceneFixture.h"

namespace holdem {
namespace {

class SceneKitTest : public engine::SceneFixture {};

TEST_F(SceneKitTest, PlacesFromTheTopLeftOfTheCanvasAndFindsByPath) {
    engine::GameObject& canvas = SceneKit::AddLayer(root, "Canvas");
    engine::GameObject& box = SceneKit::AddBox(canvas, "Panel", 100.0f, 200.0f, 300.0f, 400.0f);
    engine::Button& button = SceneKit::AddButton(box, "OkBtn", "O.K.", 10.0f, 20.0f, 200.0f, 100.0f);
    Create();

    const engine::Rect rect = box.GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(rect.x, 100.0f);
    // The lower edge of the box: 1920 - 200 - 400 = 1320.
    EXPECT_FLOAT_EQ(rect.y, 1920.0f - 200.0f - 400.0f);
    EXPECT_FLOAT_EQ(rect.width, 300.0f);

    EXPECT_EQ(SceneKit::Find(root, "Canvas/Panel/OkBtn"), &button.Object());
    // A search from an object starts at its children, but one from the scene must name the root
    // object first.
    EXPECT_EQ(SceneKit::Find(*runtime.Scenes().ActiveScene(), "Root/Canvas/Panel/OkBtn"), &button.Object());
    EXPECT_EQ(SceneKit::Find(root, "Canvas/Nope"), nullptr);
    ASSERT_NE(SceneKit::Caption(button), nullptr);
    EXPECT_EQ(SceneKit::Caption(button)->GetText(), "O.K.");

    // The body catches the tap anywhere on the button, the caption too.
    const auto hit = engine::HitTest::At(*runtime.Scenes().ActiveScene(), {115.0f, 1920.0f - 225.0f});
    // The button's corner lies at 100 + 10 and 200 + 20 from the top left, so the tap is 5 units
    // inside it.
    EXPECT_EQ(hit.Control, &button);
}

TEST_F(SceneKitTest, AnOverlayStartsHiddenAndTakesTheTapsBeneathItWhileShown) {
    engine::GameObject& canvas = SceneKit::AddLayer(root, "Canvas");
    // It fills the whole canvas, so only the overlay can keep the tap from it.
    engine::Button& under = SceneKit::AddButton(canvas, "UnderBtn", "Deal", 0.0f, 0.0f, 1080.0f, 1920.0f);
    engine::GameObject& overlay = SceneKit::AddOverlay(canvas, "Overlay");
    Create();

    const engine::Vec2 point{500.0f, 900.0f};
    EXPECT_EQ(engine::HitTest::At(*runtime.Scenes().ActiveScene(), point).Control, &under);
    EXPECT_FALSE(SceneKit::Overlay(overlay).IsShown());
    SceneKit::Overlay(overlay).ActivateOverlay();
    const auto hit = engine::HitTest::At(*runtime.Scenes().ActiveScene(), point);
    // The overlay is hit but has no control to react, so the tap ends there.
    EXPECT_EQ(hit.Target, &overlay);
    EXPECT_EQ(hit.Control, nullptr);
    SceneKit::Overlay(overlay).DeactivateOverlay();
    EXPECT_EQ(engine::HitTest::At(*runtime.Scenes().ActiveScene(), point).Control, &under);
}

} // namespace
} // namespace holdem
