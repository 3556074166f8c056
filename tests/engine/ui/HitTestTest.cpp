#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/SceneFixture.h"

namespace engine {

// A button in the middle of the canvas with a label on it, and a full-screen overlay drawn after it.
class HitTestTest : public SceneFixture {
protected:
    HitTestTest()
        : buttonObject(root.CreateChild("Button")), overlayObject(root.CreateChild("Overlay")),
          button(buttonObject.AddComponent<Button>()), overlay(overlayObject.AddComponent<CanvasGroup>()) {
        root.AddComponent<RectTransform>().Stretch();
        buttonObject.AddComponent<RectTransform>().SizeDelta = {300, 100};
        buttonObject.AddComponent<Image>();
        GameObject& label = buttonObject.CreateChild("Label");
        label.AddComponent<RectTransform>().Stretch();
        label.AddComponent<Text>("Deal");
        overlayObject.AddComponent<RectTransform>().Stretch();
        overlayObject.AddComponent<Image>();
        Create();
    }
    HitResult At(Vec2 p) {
        GameObject* roots[] = {&root};
        return HitTest::At(roots, p);
    }

    GameObject& buttonObject;
    GameObject& overlayObject;
    Button& button;
    CanvasGroup& overlay;
    const Vec2 centre{540, 960};
};

TEST_F(HitTestTest, TopmostBlockingElementWins) {
    EXPECT_EQ(At(centre).Target, &overlayObject); // a shown overlay swallows the tap
    EXPECT_EQ(At(centre).Control, nullptr);

    overlay.Show(false); // a hidden overlay lets input through to the button under it
    HitResult hit = At(centre);
    EXPECT_EQ(hit.Target, &buttonObject); // the label is no raycast target
    EXPECT_EQ(hit.Control, &button);
    EXPECT_FALSE(At({0, 0})); // the root has no graphic

    overlay.BlocksInput = true; // invisible but blocking still catches the pointer
    EXPECT_EQ(At(centre).Target, &overlayObject);
    overlayObject.SetActive(false);
    EXPECT_EQ(At(centre).Control, &button);

    button.Interactable = false; // the button still takes the tap, but nothing reacts
    hit = At(centre);
    EXPECT_EQ(hit.Target, &buttonObject);
    EXPECT_EQ(hit.Control, nullptr);
    EXPECT_FALSE(At({540, 1100})); // outside the button
}

TEST_F(HitTestTest, OpenDropdownListComesFirstAndScrollViewsAreFound) {
    overlay.Show(false);
    GameObject& menu = root.CreateChild("Menu"); // drawn before nothing else: the list still wins
    auto& menuRect = menu.AddComponent<RectTransform>();
    menuRect.SizeDelta = {300, 100};
    menuRect.AnchoredPosition = {0, 200}; // just above the button: centre (540, 1160)
    menu.AddComponent<Image>();
    auto& dropdown = menu.AddComponent<Dropdown>();
    dropdown.SetOptions({"Showdown", "SideHustle"});
    root.AddComponent<ScrollView>();

    HitResult hit = At({540, 1160});
    ASSERT_EQ(hit.Control, &dropdown);
    EXPECT_EQ(hit.Scroll, root.GetComponent<ScrollView>());
    EXPECT_TRUE(hit.Control->PointerClick({540, 1160}));
    ASSERT_TRUE(dropdown.IsOpen());

    // The second entry lies over the button (from y 910 to 1010).
    hit = At(centre);
    EXPECT_EQ(hit.Control, &dropdown);
    EXPECT_EQ(dropdown.ItemAt(centre), 1);
    EXPECT_TRUE(hit.Control->PointerClick(centre));
    EXPECT_EQ(dropdown.Value(), 1);
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(At(centre).Control, &button); // closed again, the button is back on top
}

} // namespace engine
