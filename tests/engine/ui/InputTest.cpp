#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/support/TestRuntime.h"

namespace engine {
namespace {

// Records, per frame, whether its key was down while it updated.
struct KeyReader : Component {
    std::string Key = "back";
    std::vector<uint64_t> SeenInFrames;
    std::function<void()> WhileUpdating;
    void OnUpdate(float) override {
        if (GetRuntime().GetInput().GetKeyDown(Key)) SeenInFrames.push_back(GetRuntime().FrameCount());
        if (WhileUpdating) WhileUpdating();
    }
};

// A stretched root with a 300 x 100 button whose centre is (540, 300) from the top-left corner of the canvas
// (y up: 1620), and a full-screen overlay kept across scenes, hidden at first.
class InputTest : public ::testing::Test {
protected:
    InputTest() {
        Runtime::BuildScope build(rt);
        GameObject& root = rt.CreateObject("Root");
        root.AddComponent<RectTransform>().Stretch();
        buttonObject = &root.CreateChild("DealBtn");
        auto& rect = buttonObject->AddComponent<RectTransform>();
        rect.SizeDelta = {300, 100};
        rect.AnchoredPosition = {0, 660};
        buttonObject->AddComponent<Image>();
        button = &buttonObject->AddComponent<Button>();
        button->onClick.Bind(nullptr, [this] { ++clicks; });

        GameObject& overlayRoot = rt.CreateObject("Overlay");
        overlayRoot.AddComponent<RectTransform>().Stretch();
        overlayRoot.AddComponent<Image>();
        overlay = &overlayRoot.AddComponent<CanvasGroup>();
        overlay->Show(false);
        rt.Scenes().KeepAcrossScenes(overlayRoot);
    }
    Input& input() { return rt.GetInput(); }

    TestRuntime rt;
    GameObject* buttonObject = nullptr;
    Button* button = nullptr;
    CanvasGroup* overlay = nullptr;
    int clicks = 0;
    const Vec2 onButton{540, 300};
};

TEST_F(InputTest, AKeyPressIsDownDuringExactlyTheNextFrame) {
    auto& reader = rt.CreateObject("reader").AddComponent<KeyReader>();
    auto& other = rt.CreateObject("other").AddComponent<KeyReader>();
    rt.Frame();
    input().PressKey("back");
    EXPECT_FALSE(input().GetKeyDown("back")); // queued, not yet down
    rt.Frame();
    const uint64_t pressFrame = rt.FrameCount();
    EXPECT_EQ(input().KeyDownFrame(), pressFrame);
    EXPECT_FALSE(input().GetKeyDown("back")); // between frames nothing is down
    rt.RunFrames(3);
    EXPECT_EQ(reader.SeenInFrames, std::vector<uint64_t>{pressFrame});
    EXPECT_EQ(other.SeenInFrames, std::vector<uint64_t>{pressFrame}); // every reader sees the same press

    // Pressed while a frame runs: down in the frame after, never in the one that queued it.
    reader.SeenInFrames.clear();
    reader.Key = "Return";
    bool pressed = false;
    reader.WhileUpdating = [&] {
        if (!pressed) input().PressKey("Return");
        pressed = true;
    };
    rt.Frame();
    const uint64_t queuedIn = rt.FrameCount();
    rt.RunFrames(2);
    EXPECT_EQ(reader.SeenInFrames, std::vector<uint64_t>{queuedIn + 1});
}

TEST_F(InputTest, ClicksCountFromTheTopLeftAndTheKeptSceneIsOnTop) {
    rt.Frame();
    EXPECT_TRUE(input().Click(onButton));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(input().Click({540, 1620})); // the mirrored point (y up) is empty canvas
    EXPECT_EQ(clicks, 1);

    overlay->Show(true); // kept across scenes, so drawn over the active scene
    EXPECT_FALSE(input().Click(onButton));
    overlay->Show(false);
    button->Interactable = false;
    EXPECT_FALSE(input().Click(onButton));
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, PressAndReleaseClickOnlyWhenReleasedOnThePressedControl) {
    rt.Frame();
    input().PointerDown(onButton);
    EXPECT_EQ(input().PressedControl(), button);
    input().PointerUp({100, 1800}); // dragged off: no click
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(input().PressedControl(), nullptr);

    input().PointerDown(onButton);
    input().PointerMove({600, 310});
    input().PointerUp({600, 310});
    EXPECT_EQ(clicks, 1);

    // The held control is destroyed before the release: nothing is clicked and nothing dangles.
    input().PointerDown(onButton);
    buttonObject->Destroy();
    rt.Frame();
    EXPECT_EQ(input().PressedControl(), nullptr);
    input().PointerUp(onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ASliderFollowsAHeldPointer) {
    Slider* slider = nullptr;
    {
        Runtime::BuildScope build(rt);
        GameObject& o = rt.CreateObject("Volume");
        auto& rect = o.AddComponent<RectTransform>();
        rect.SizeDelta = {400, 50}; // x 340..740, centred on the canvas
        o.AddComponent<Image>();
        slider = &o.AddComponent<Slider>();
    }
    rt.Frame();
    input().PointerDown({340, 960});
    input().PointerMove({540, 960});
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    input().PointerMove({740, 960});
    input().PointerUp({740, 960});
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
}

TEST_F(InputTest, AShortcutClicksItsButtonOnceInTheFrameItsKeyIsDown) {
    buttonObject->AddComponent<KeyShortcut>("P");
    rt.Frame();
    input().PressKey("P");
    input().PressKey("P"); // the same key twice before a frame is one press
    rt.RunFrames(3);
    EXPECT_EQ(clicks, 1);

    input().PressKey("C"); // another key
    rt.Frame();
    EXPECT_EQ(clicks, 1);

    struct Case {
        const char* What;
        std::function<void()> Set, Undo;
    };
    const Case blocked[] = {
        {"not interactable", [&] { button->Interactable = false; }, [&] { button->Interactable = true; }},
        {"inactive", [&] { buttonObject->SetActive(false); }, [&] { buttonObject->SetActive(true); }},
        {"under an overlay", [&] { overlay->Show(true); }, [&] { overlay->Show(false); }},
    };
    for (const Case& c : blocked) {
        SCOPED_TRACE(c.What);
        c.Set();
        input().PressKey("P");
        rt.Frame();
        EXPECT_EQ(clicks, 1);
        c.Undo();
    }
    input().PressKey("P");
    rt.Frame();
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace engine
