#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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

} // namespace engine
