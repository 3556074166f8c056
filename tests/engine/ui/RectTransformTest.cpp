/*
 * Checks rectangles that belong to scene objects: moving single corners, inheriting scale and
 * rotation, following an aspect ratio and scrolling content. Each test configures its components
 * while the fixture's build scope is open, calls Create() so the enable hooks see finished
 * settings, and then reads the resulting rectangles. The expected numbers rest on a canvas of 1080
 * by 1920.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/SceneFixture.h"

namespace engine {

class RectTransformTest : public SceneFixture {};

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndRestore) {
    auto& card = root.AddComponent<RectTransform>();
    card.SizeDelta = {200, 300};
    card.Pivot = {0.5f, 0.0f};
    Create();
    const Rect before = card.WorldRect();

    // The upper-right corner goes from (640, 1260) to (540, 990) while the lower-left one stays at
    // (440, 960), so the card shrinks to 100 by 30.
    card.SetOffsetMax({0, 30}); // relative to anchors at the centre: the corner moves to the centre, 30 up
    card.SetOffsetMax(card.OffsetMax()); // setting the same offsets changes nothing
    const Vec2 max = card.OffsetMax();
    EXPECT_FLOAT_EQ(max.y, 30.0f);
    EXPECT_FLOAT_EQ(card.WorldRect().Max().y, 960.0f + 30.0f);
    EXPECT_EQ(card.WorldRect().Min(), before.Min()); // the other corner stays

    // Moving the lower corner must resize the card without dragging the upper one along, which is
    // why OffsetMax is read again.
    card.SetOffsetMin({-5, -5});
    EXPECT_EQ(card.OffsetMin(), (Vec2{-5, -5}));
    EXPECT_FLOAT_EQ(card.OffsetMax().y, 30.0f);

    // Stretched over the parent, offsets are margins: a sleeve card stands 30 higher, then back.
    card.Stretch();
    card.SetOffsetMax({0, 30});
    EXPECT_EQ(card.WorldRect(), (Rect{0, 0, 1080, 1950}));
    card.SetOffsetMax({0, 0});
    EXPECT_EQ(card.WorldRect(), (Rect{0, 0, 1080, 1920}));
}

TEST_F(RectTransformTest, WorldRectFollowsParentsAndTheirScale) {
    auto& panel = root.AddComponent<RectTransform>();
    panel.AnchorMin = panel.AnchorMax = {0, 0};
    panel.Pivot = {0, 0};
    panel.AnchoredPosition = {100, 200};
    panel.SizeDelta = {400, 400};
    panel.LocalScale = {0.5f, 0.5f, 1};
    auto& child = root.CreateChild("Child").AddComponent<RectTransform>();
    child.AnchorMin = {0.5f, 0.5f};
    child.AnchorMax = {1, 1}; // the upper-right quarter of the panel
    child.SizeDelta = {};
    Create();

    EXPECT_EQ(panel.WorldRect(), (Rect{100, 200, 200, 200}));
    // In panel units the child starts at (200, 200) and is 200 wide. The panel's scale of 0.5
    // halves both, giving 100 + 100 and 200 + 100 for the corner and 100 for each side.
    EXPECT_EQ(child.WorldRect(), (Rect{200, 300, 100, 100}));
    EXPECT_EQ(child.Size(), (Vec2{200, 200})); // layout size is before scaling

    panel.LocalRotation = {0, 0, 30};
    child.SetWorldRotation({0, 90, 30});
    // The panel already supplies the 30 degrees about z, so the local rotation keeps just the 90
    // about y.
    EXPECT_EQ(child.LocalRotation, (Vec3{0, 90, 0}));
}

TEST_F(RectTransformTest, AspectRatioFitterDrivesTheRectangle) {
    auto& rt = root.AddComponent<RectTransform>();
    rt.SizeDelta = {300, 100};
    auto& fitter = root.AddComponent<AspectRatioFitter>(AspectRatioFitter::AspectMode::WidthControlsHeight, 0.75f);
    Create(); // applied on enable
    // The ratio is width over height, so 300 / 0.75 gives 400 and the configured height of 100 is
    // overwritten.
    EXPECT_FLOAT_EQ(rt.Size().y, 400.0f);

    fitter.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    EXPECT_FLOAT_EQ(rt.Size().x, 1080.0f); // the canvas is taller than 3:4, so the width is the limit
    EXPECT_FLOAT_EQ(rt.Size().y, 1440.0f);
    // Enveloping must cover the parent. Matching the width would give a height of 1440, short of
    // 1920, so the height is matched and the width, 1920 * 0.75 = 1440, sticks out past 1080.
    fitter.SetAspectMode(AspectRatioFitter::AspectMode::EnvelopeParent);
    EXPECT_FLOAT_EQ(rt.Size().y, 1920.0f);
    EXPECT_FLOAT_EQ(rt.Size().x, 1440.0f);

    MemoryLogSink log;
    // Zero would divide by zero and NaN would spread into the size, so both are refused with a
    // warning and the old ratio stays.
    fitter.SetAspectRatio(0.0f);
    fitter.SetAspectRatio(std::nanf(""));
    EXPECT_EQ(fitter.AspectRatio(), 0.75f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(RectTransformTest, ScrollViewKeepsContentInsideItsRange) {
    auto& viewport = root.AddComponent<RectTransform>();
    viewport.SizeDelta = {500, 400};
    auto& scroll = root.AddComponent<ScrollView>();
    auto& content = root.CreateChild("Content").AddComponent<RectTransform>();
    // With anchors and pivot at the top edge, AnchoredPosition.y is the distance scrolled: 0 at
    // the top and 1000 - 400 = 600 at the bottom.
    content.AnchorMin = {0, 1};
    content.AnchorMax = {1, 1};
    content.Pivot = {0, 1};
    content.SizeDelta = {0, 1000};
    scroll.Content = &content;
    Create();

    EXPECT_EQ(scroll.HiddenExtent(), (Vec2{0, 600}));
    EXPECT_EQ(scroll.VerticalNormalizedPosition(), 1.0f); // starts at the top
    // The normalized position runs the other way, 1 at the top and 0 at the bottom: 1 - 150 / 600
    // = 0.75.
    scroll.ScrollBy({0, 150});
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.75f);
    scroll.ScrollBy({0, 5000});
    EXPECT_EQ(content.AnchoredPosition.y, 600.0f);
    // A positive wheel amount moves back towards the top, and a large one stops at 0 instead of
    // overshooting.
    scroll.Wheel(100);
    EXPECT_EQ(content.AnchoredPosition.y, 0.0f);
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content.AnchoredPosition.y, 300.0f);
    EXPECT_EQ(content.AnchoredPosition.x, 0.0f); // not scrolling sideways
}

} // namespace engine
