/*
 * Drives the interactive widgets as a user or game code would and checks their values and
 * notifications. Each test attaches listeners that append to local lists or counters, calls
 * Create() to enable the widget, then mixes user actions such as Click, Type and PointerDrag with
 * direct setters. User actions return whether they were accepted and are refused while
 * Interactable is false, whereas setters such as SetIsOn still work then. The lists are compared
 * at the end, so they also prove which steps stayed silent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/IntInputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/SceneFixture.h"

namespace engine {

class WidgetsTest : public SceneFixture {};

TEST_F(WidgetsTest, ButtonClickHonoursEffectiveInteractable) {
    GameObject& panel = root.CreateChild("Panel");
    auto& group = panel.AddComponent<CanvasGroup>();
    GameObject& object = panel.CreateChild("Button");
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Create();

    struct Case {
        const char* what;
        std::function<void()> block, unblock;
    };
    // Any one of these conditions must be enough to block the click. Each row undoes its own
    // block, so the next one starts with a button that works.
    const Case cases[] = {
        {"own flag", [&] { button.Interactable = false; }, [&] { button.Interactable = true; }},
        {"group above", [&] { group.Interactable = false; }, [&] { group.Interactable = true; }},
        {"inactive object", [&] { object.SetActive(false); }, [&] { object.SetActive(true); }},
        {"inactive parent", [&] { panel.SetActive(false); }, [&] { panel.SetActive(true); }},
        {"disabled button", [&] { button.SetEnabled(false); }, [&] { button.SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        c.block();
        EXPECT_FALSE(button.Click()) << c.what;
        EXPECT_EQ(clicks, 0) << c.what;
        c.unblock();
        EXPECT_TRUE(button.Click()) << c.what;
        EXPECT_EQ(clicks, 1) << c.what;
        // The blocked half of the next case expects a count of zero.
        clicks = 0;
    }
}

TEST_F(WidgetsTest, ToggleNotifiesOnlyOnChange) {
    auto& toggle = root.AddComponent<Toggle>(true);
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    Create();

    toggle.SetIsOn(true); // no change
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle.IsOn());
    // The silent setter left the toggle off, so this click turns it on and gives the first entry,
    // true. The refused click adds nothing, and SetIsOn(false) gives the second.
    EXPECT_TRUE(toggle.Click());
    toggle.Interactable = false;
    EXPECT_FALSE(toggle.Click());
    toggle.SetIsOn(false); // code still sets it
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(WidgetsTest, SliderClampsAndSetsWithoutNotify) {
    auto& rt = root.AddComponent<RectTransform>();
    rt.SizeDelta = {400, 40}; // centred on the canvas: x from 340 to 740
    auto& slider = root.AddComponent<Slider>();
    slider.SetRange(0.0f, 10.0f);
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    Create();

    slider.SetValueWithoutNotify(4.0f);
    EXPECT_EQ(slider.Value(), 4.0f);
    EXPECT_TRUE(seen.empty());

    slider.SetValue(25.0f);  // clamped
    slider.SetValue(10.0f);  // unchanged after the clamp: silent
    // NaN compares false with both bounds, so an ordinary clamp would let it through. The slider
    // has to ignore it, keeping 10 and telling nobody.
    slider.SetValue(std::nanf(""));
    EXPECT_EQ(seen, (std::vector<float>{10.0f}));

    slider.SetWholeNumbers(true);
    slider.SetValue(2.6f);
    EXPECT_EQ(slider.Value(), 3.0f);

    // The drag maps x to the range: 100 / 400 * 10 = 2.5. The value was 3 already, so true means
    // that the drag was accepted, not that anything changed.
    EXPECT_TRUE(slider.PointerDrag({340.0f + 100.0f, 960.0f})); // a quarter along
    EXPECT_EQ(slider.Value(), 3.0f);                           // 2.5 rounds to the nearest whole number
    slider.SetWholeNumbers(false);
    EXPECT_TRUE(slider.PointerDrag({340.0f + 300.0f, 960.0f}));
    EXPECT_FLOAT_EQ(slider.Value(), 7.5f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.75f);
    slider.Interactable = false;
    EXPECT_FALSE(slider.PointerDrag({340.0f, 960.0f}));
    EXPECT_FLOAT_EQ(slider.Value(), 7.5f);

    // Whole numbers over a range that holds none: the value still stays inside the range.
    slider.SetWholeNumbers(true);
    slider.SetRange(0.2f, 0.8f);
    // The whole numbers next to 0.5 are 0 and 1, both outside the range, so the bounds have to win
    // over the rounding.
    slider.SetValue(0.5f);
    EXPECT_GE(slider.Value(), 0.2f);
    EXPECT_LE(slider.Value(), 0.8f);
}

TEST_F(WidgetsTest, IntInputFieldAcceptsIntegersOnly) {
    auto& field = root.AddComponent<IntInputField>();
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field.onValueChanged.AddListener([&](std::string t) { changes.push_back(std::move(t)); });
    field.onEndEdit.AddListener([&](std::string t) { ends.push_back(std::move(t)); });
    Create();

    EXPECT_TRUE(field.SetText("25"));
    // SetText takes the whole text or nothing. After a refusal the previous text stays and no
    // change is announced, so `changes` still holds one entry.
    for (const char* bad : {"2.5", "abc", "12a", " 7", "+7", "-", "9999999999"}) {
        EXPECT_FALSE(field.SetText(bad)) << bad;
        EXPECT_EQ(field.GetText(), "25") << bad;
    }
    EXPECT_EQ(field.Value(), 25);
    EXPECT_EQ(changes, (std::vector<std::string>{"25"}));

    EXPECT_TRUE(field.SetText(""));
    EXPECT_EQ(field.Value(), std::nullopt); // an empty field gives no number
    // A lone minus is refused by SetText but accepted while typing, because it can be the start of
    // a number. Until a digit follows, Value() is empty.
    EXPECT_TRUE(field.Type("-"));
    EXPECT_EQ(field.Value(), std::nullopt);
    // Typed characters are judged one by one: after the existing "-", the digits 1, 2 and 3 are
    // kept, while the letter, the dot, the second minus and the space are dropped. The call
    // succeeds if at least one character was kept.
    EXPECT_TRUE(field.Type("1a.2-3 "));
    EXPECT_EQ(field.GetText(), "-123");
    EXPECT_FALSE(field.Type("x"));
    field.SetText("214748364");
    field.Type("89"); // 2147483648 would not fit; 2147483649 neither
    EXPECT_EQ(field.GetText(), "214748364");
    field.Backspace();
    EXPECT_EQ(field.Value(), 21474836);

    field.CharacterLimit = 3;
    field.SetText("");
    // The limit drops the surplus characters and keeps the first three, rather than refusing the
    // whole input.
    field.Type("12345");
    EXPECT_EQ(field.GetText(), "123");

    field.Interactable = false;
    EXPECT_FALSE(field.Type("4"));
    // Ending the edit reports the final text even on a field that no longer takes input.
    field.EndEdit();
    EXPECT_EQ(ends, (std::vector<std::string>{"123"}));
}

TEST_F(WidgetsTest, DropdownKeepsAValidChoiceAndItsCaption) {
    auto& caption = root.CreateChild("Caption").AddComponent<Text>();
    auto& dropdown = root.AddComponent<Dropdown>();
    dropdown.CaptionText = &caption;
    dropdown.SetOptions({"Showdown", "SideHustle"});
    std::vector<int32_t> seen;
    dropdown.onValueChanged.AddListener([&](int32_t v) { seen.push_back(v); });
    Create();

    EXPECT_EQ(caption.GetText(), "Showdown");
    dropdown.SetValue(7); // clamped to the last option
    EXPECT_EQ(dropdown.Value(), 1);
    EXPECT_EQ(caption.GetText(), "SideHustle");
    // Going back to 0 silently makes the later Choose(1) a real change without adding an entry to
    // `seen`.
    dropdown.SetValueWithoutNotify(0);
    EXPECT_TRUE(dropdown.Click());
    EXPECT_TRUE(dropdown.IsOpen());
    // Choose() is strict where SetValue() clamps: with two options, index 2 is refused, and a
    // valid choice can still follow.
    EXPECT_FALSE(dropdown.Choose(2));
    EXPECT_TRUE(dropdown.Choose(1));
    EXPECT_FALSE(dropdown.IsOpen());
    dropdown.Interactable = false;
    EXPECT_FALSE(dropdown.Choose(0));
    // The first 1 comes from the clamped SetValue(7), the second from Choose(1).
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 1}));

    // Without options the value falls back to 0 and the caption is cleared, so a value of 0 does
    // not prove that an option exists.
    dropdown.SetOptions({});
    EXPECT_EQ(dropdown.Value(), 0);
    EXPECT_EQ(caption.GetText(), "");
}

} // namespace engine
