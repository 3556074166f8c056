/*
 * Checks UI calculations that need no scene: placing a rectangle in its parent, mapping between
 * canvas and window, splitting text into lines and parsing integers. The tests call static
 * functions or build small value objects directly, so they share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/IntInputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

TEST(LayoutTest, RectFromAnchorsPivotAndSize) {
    const Rect parent{0, 0, 1000, 2000};
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    // Size is the anchor span times the parent's size plus sizeDelta. The lower-left corner is the
    // anchor reference point plus position minus pivot times size. For the bottom strip, height is
    // 0.25 * 2000 = 500 and y is 0 + 10 - 0 * 500 = 10.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 975, 100, 50}},
        {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {460, 955, 100, 50}},
        {"pivot at top-left corner", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 50}, {0, 1950, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 960, 1960}},
        {"bottom strip", {0, 0}, {1, 0.25f}, {0.5f, 0}, {0, 10}, {0, 0}, {0, 10, 1000, 500}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectTransform::Layout(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta), c.expected)
            << c.what;
    }
}

TEST(LayoutTest, CanvasScalesIntoAnyWindowKeepingItsShape) {
    const CanvasScaler exact(540, 960);
    EXPECT_EQ(exact.Scale(), 0.5f);
    EXPECT_EQ(exact.CanvasToWindow(Vec2{0, 0}), (Vec2{0, 960})); // canvas y up, window y down
    // Flipping y swaps the edges: the rectangle's top, 1820 + 100 = 1920, becomes window y 0.
    EXPECT_EQ(exact.CanvasToWindow(Rect{0, 1820, 100, 100}), (Rect{0, 0, 50, 50}));

    // The smaller ratio wins, 960 / 1920 = 0.5, so the canvas takes 540 of the 1000 pixels and
    // (1000 - 540) / 2 = 230 stay free on each side.
    const CanvasScaler wide(1000, 960); // letterboxed left and right
    EXPECT_EQ(wide.Scale(), 0.5f);
    EXPECT_EQ(wide.CanvasToWindow(Vec2{0, 1920}), (Vec2{230, 0}));
    const Vec2 back = wide.WindowToCanvas(wide.CanvasToWindow(Vec2{300, 700}));
    EXPECT_FLOAT_EQ(back.x, 300);
    EXPECT_FLOAT_EQ(back.y, 700);

    const CanvasScaler degenerate(0, 0); // a minimised window must not divide by zero
    EXPECT_GT(degenerate.Scale(), 0.0f);
}

TEST(LayoutTest, TextBreaksLinesAtBrAndLineFeeds) {
    EXPECT_EQ(Text::SplitLines("Round<br>Score\nTotal"), (std::vector<std::string>{"Round", "Score", "Total"}));
    EXPECT_EQ(Text::SplitLines(""), (std::vector<std::string>{""}));
    // A break separates two lines even when both are empty, so the result never has fewer than one
    // entry.
    EXPECT_EQ(Text::SplitLines("<br>"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Text::SplitLines("a<b>"), (std::vector<std::string>{"a<b>"}));
}

TEST(LayoutTest, IntegerParsingIsStrict) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    const Case cases[] = {
        {"12", 12}, {"-7", -7}, {"0", 0}, {"007", 7}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"", std::nullopt}, {"-", std::nullopt}, {"1.5", std::nullopt}, {"abc", std::nullopt}, {" 1", std::nullopt},
        {"1 ", std::nullopt}, {"+3", std::nullopt}, {"1e3", std::nullopt}, {"--1", std::nullopt}, {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(IntInputField::Parse(c.text), c.value) << '"' << c.text << '"';
}

} // namespace engine
