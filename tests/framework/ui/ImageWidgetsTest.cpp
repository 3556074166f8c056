/*
 * Checks three small components that act on a neighbour on the same object: one picks an image's
 * sprite and tint by name, one keeps them in step with a toggle, and one shows or hides a panel
 * through its canvas group. The tests set the fields first, then call Create, then compare the
 * image or group.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/ImageSelector.h"
#include "framework/ui/ImageToggle.h"
#include "framework/ui/OverlayPanel.h"
#include "tests/engine/ui/SceneFixture.h"

namespace holdem {
namespace {

class ImageWidgetsTest : public engine::SceneFixture {};

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};

TEST_F(ImageWidgetsTest, ImageSelectorPicksByExactNameAndIgnoresUnknownNames) {
    auto& image = root.AddComponent<engine::Image>();
    auto& selector = root.AddComponent<ImageSelector>();
    // The two entries differ in both sprite and tint, so a change to only one of them is noticed.
    selector.Images = {{"Showdown", engine::Sprite("ui/mode/showdown"), kRed},
                       {"SideHustle", engine::Sprite("ui/mode/sidehustle"), kBlue}};
    Create();
    selector.SetSprite("SideHustle");
    EXPECT_EQ(image.GetSprite().Name(), "ui/mode/sidehustle");
    EXPECT_EQ(image.GetColor(), kBlue);
    // Names match by case, so "showdown" finds no entry; the last sprite stays and the image is
    // not switched off.
    selector.SetSprite("showdown");
    EXPECT_EQ(image.GetSprite().Name(), "ui/mode/sidehustle");
    EXPECT_TRUE(image.Enabled());
}

TEST_F(ImageWidgetsTest, ImageToggleFollowsTheToggleFromTheStart) {
    auto& image = root.AddComponent<engine::Image>();
    auto& toggle = root.AddComponent<engine::Toggle>(true);
    auto& follower = root.AddComponent<ImageToggle>();
    follower.OnSprite = engine::Sprite("ui/on");
    follower.OffSprite = engine::Sprite("ui/off");
    follower.OnTint = kRed;
    follower.OffTint = kBlue;
    Create();
    // The toggle was built in the on state, and the image shows it with no change event needed.
    EXPECT_EQ(image.GetSprite().Name(), "ui/on");
    follower.SetToggleState(false);
    EXPECT_FALSE(follower.IsToggleOn());
    EXPECT_EQ(image.GetSprite().Name(), "ui/off");
    EXPECT_EQ(image.GetColor(), kBlue);

    // Tint only: the sprite stays as it is.
    follower.UseSprite = false;
    // The click turns the toggle on, which shows that SetToggleState(false) had switched the
    // toggle itself and not just the image.
    toggle.Click();
    EXPECT_EQ(image.GetSprite().Name(), "ui/off");
    EXPECT_EQ(image.GetColor(), kRed);
}

TEST_F(ImageWidgetsTest, OverlayPanelStartsHiddenAndShowsAllThreeTogether) {
    auto& group = root.AddComponent<engine::CanvasGroup>();
    auto& overlay = root.AddComponent<OverlayPanel>();
    Create();
    // The three fields have to change together: a transparent panel that still blocked input would
    // swallow taps unseen.
    EXPECT_EQ(group.Alpha, 0.0f);
    EXPECT_FALSE(group.Interactable);
    EXPECT_FALSE(group.BlocksInput);
    overlay.ActivateOverlay();
    EXPECT_EQ(group.Alpha, 1.0f);
    EXPECT_TRUE(group.Interactable);
    EXPECT_TRUE(group.BlocksInput);
}

} // namespace
} // namespace holdem
