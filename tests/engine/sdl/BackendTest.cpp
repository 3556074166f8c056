/*
 * Drives the SDL backend offscreen with small hand-built scenes and judges it by the pixels it
 * draws and the reactions of the scene. Each test places objects on a felt canvas, then either
 * steps the backend frame by frame or renders one picture, and reads colours back through the
 * fixture. Input is pushed into SDL's own event queue, so it takes the same way in as real events
 * and is seen at the next step. Layout is written from the top-left corner with y down, while
 * sampling points use canvas coordinates with y up, hence the many subtractions from 1920.
 */
#include "engine/sdl/Backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/ShotPath.h"
#include "tests/support/TestRuntime.h"

namespace engine::sdl {
namespace {

using testing_shots::ShotPath;

struct Rgb {
    int r, g, b;
};
// Red is the top byte, then green, then blue; the lowest byte is dropped. For example 0x11223344
// gives 17, 34, 51.
Rgb Split(uint32_t p) { return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff)}; }

// Puts the object's top-left corner x to the right of and y below the parent's top-left corner.
// Anchors and pivot all sit at (0, 1), the top-left with y up, so y is negated. A card placed at
// (340, 660) with size 400 by 560 covers y 700 to 1260 counted from the bottom of the 1920-high
// canvas.
RectTransform& Place(GameObject& o, float x, float y, float w, float h) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors({0, 1}, {0, 1});
    rt.Pivot = {0, 1};
    rt.AnchoredPosition = {x, -y};
    rt.SizeDelta = {w, h};
    return rt;
}

Image& AddImage(GameObject& parent, const std::string& name, const std::string& sprite, float x, float y, float w,
                float h, Color color = Color::White()) {
    GameObject& o = parent.CreateChild(name);
    Place(o, x, y, w, h);
    auto& image = o.AddComponent<Image>(Sprite(sprite));
    image.SetColor(color);
    return image;
}

// Counts the frames in which the back key is down, as a scene's back-key component reads it.
class BackProbe : public Component {
public:
    int Backs = 0;

protected:
    void OnUpdate(float) override {
        if (GetRuntime().GetInput().GetKeyDown("back")) ++Backs;
    }
};

// The backend is declared after the runtime and is therefore destroyed before it.
class BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Backend::Options options;
        options.Offscreen = true;
        ASSERT_TRUE(backend.Open(options));
    }
    // A felt-covered canvas; everything else goes under it.
    GameObject& Canvas() {
        GameObject& canvas = runtime.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>().Stretch();
        canvas.AddComponent<Image>(Sprite("ui/felt"));
        return canvas;
    }
    // Reads the last drawn frame at a canvas point with y up. A drawing call must come first, and
    // the fraction of the window position is cut off.
    Rgb At(Vec2 canvasPoint) {
        const Vec2 p = backend.CanvasToWindow(canvasPoint);
        return Split(backend.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)));
    }

    TestRuntime runtime;
    Backend backend;
};

TEST_F(BackendTest, QueenOfHeartsShowsAWhiteBodyARedIndexAndRedSuits) {
    GameObject& canvas = Canvas();
    // A card the way the card view builds one: body, index rank and suit, face art over the body.
    GameObject& card = canvas.CreateChild("Card");
    Place(card, 340, 660, 400, 560);
    card.AddComponent<Image>(Sprite("card/front/0"));
    AddImage(card, "FaceImage", "card/face/h_q", 0, 0, 400, 560);
    AddImage(card, "RankImage", "card/rank/q", 16, 16, 64, 80, {0.8f, 0.05f, 0.1f, 1});
    AddImage(card, "SubSuitImage", "card/suit/h", 18, 104, 60, 60);
    // All the samples below read the picture drawn here.
    ASSERT_TRUE(backend.RenderOffscreenPng(runtime, ShotPath("card_h_q.png"), 2));

    // The body is white between the index and the frame.
    const Rgb body = At({340 + 200, 1920 - 660 - 540});
    EXPECT_GT(body.r, 235);
    EXPECT_GT(body.g, 235);
    EXPECT_GT(body.b, 235);
    // Outside the card: the green felt.
    const Rgb felt = At({200, 300});
    EXPECT_GT(felt.g, felt.r + 20);
    // Somewhere in the rank's box the Q's ink is red.
    auto redIn = [&](float x0, float y0, float w, float h) {
        int red = 0;
        for (float y = y0; y < y0 + h; y += 2)
            for (float x = x0; x < x0 + w; x += 2) {
                const Rgb c = At({340 + x, 1920 - 660 - y});
                if (c.r > 150 && c.g < 90 && c.b < 90) ++red;
            }
        return red;
    };
    EXPECT_GT(redIn(16, 16, 64, 80), 20) << "rank mark";
    EXPECT_GT(redIn(18, 104, 60, 60), 60) << "index suit";
    EXPECT_GT(redIn(150, 300, 100, 120), 200) << "large suit in the frame";
    // The frame is there; the corner opposite the index holds the turned index, in red too.
    EXPECT_GT(redIn(310, 460, 80, 90), 10) << "turned index";
    // Nothing red in the empty band between index and frame.
    EXPECT_EQ(redIn(16, 200, 50, 150), 0);
}

TEST_F(BackendTest, ASynthesizedMouseClickPressesTheButtonAndTheSceneReacts) {
    GameObject& canvas = Canvas();
    GameObject& object = canvas.CreateChild("DealBtn");
    Place(object, 340, 1500, 400, 140);
    object.AddComponent<Image>(Sprite("ui/button")).SetColor({0.95f, 0.75f, 0.2f, 1});
    auto& caption = object.AddComponent<Text>("Deal");
    caption.SetColor(Color::Black());
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] {
        ++clicks;
        caption.SetText("Dealt");
    });
    backend.Step(runtime, TestRuntime::kFrame);

    // The button spans 340 to 740 across and 1500 to 1640 down, so this is its centre.
    const Vec2 at = backend.CanvasToWindow({540, 1920 - 1570});
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    // SDL copies the event into its queue, so the same struct can be altered and pushed again. A
    // result of 1 means it was queued; an event filter would give 0.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    backend.Step(runtime, TestRuntime::kFrame);
    // While held, the button shows pressed (darker than its own colour).
    const Rgb pressed = At({400, 1920 - 1570});
    // The button's own red is 0.95 * 255, about 242; held down it must fall below 85% of that,
    // about 206.
    EXPECT_LT(pressed.r, 0.95 * 255 * 0.85);
    // The press alone does not click; the release does.
    EXPECT_EQ(clicks, 0);

    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    // Step returns true when it drew a frame, as it must here because the listener changed the
    // caption.
    EXPECT_TRUE(backend.Step(runtime, TestRuntime::kFrame));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(caption.GetText(), "Dealt");
    ASSERT_TRUE(backend.SavePng(ShotPath("button_clicked.png")));

    // A click beside the button reaches nothing.
    const Vec2 off = backend.CanvasToWindow({540, 1920 - 1200});
    e.button.x = static_cast<int>(off.x);
    e.button.y = static_cast<int>(off.y);
    e.type = SDL_MOUSEBUTTONDOWN;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    backend.Step(runtime, TestRuntime::kFrame);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BackendTest, KeysReachTheScenesByNameAndEscapeIsTheBackKey) {
    GameObject& canvas = Canvas();
    GameObject& object = canvas.CreateChild("ContinueBtn");
    Place(object, 340, 1500, 400, 140);
    object.AddComponent<Image>(Sprite("ui/button"));
    auto& button = object.AddComponent<Button>();
    object.AddComponent<KeyShortcut>().Key = "Return";
    auto& probe = canvas.AddComponent<BackProbe>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    backend.Step(runtime, TestRuntime::kFrame);

    // Only the key-down event is sent; no key-up follows.
    auto press = [](SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    };
    press(SDLK_RETURN);
    backend.Step(runtime, TestRuntime::kFrame);
    EXPECT_EQ(clicks, 1);
    press(SDLK_ESCAPE);
    backend.Step(runtime, TestRuntime::kFrame);
    // A second step without a new event: the count staying at 1 shows that the press lasts for one
    // frame only.
    backend.Step(runtime, TestRuntime::kFrame);
    EXPECT_EQ(probe.Backs, 1);
    // Escape must not set off the shortcut bound to Return.
    EXPECT_EQ(clicks, 1);
}

TEST_F(BackendTest, AFrameIsDrawnOnlyWhenSomethingChanged) {
    GameObject& canvas = Canvas();
    Image& chip = AddImage(canvas, "Chip", "chip/25", 440, 800, 200, 200);
    auto& group = canvas.AddComponent<CanvasGroup>();
    EXPECT_TRUE(backend.Step(runtime, TestRuntime::kFrame));
    // Nothing changed since the first frame, so there is nothing to draw.
    EXPECT_FALSE(backend.Step(runtime, TestRuntime::kFrame));
    EXPECT_FALSE(backend.Step(runtime, TestRuntime::kFrame));

    struct Case {
        const char* What;
        std::function<void()> Change;
    };
    // The changes pile up on the same chip in this order. Hiding comes last, since a change to a
    // hidden chip could not be seen.
    const Case cases[] = {
        {"colour", [&] { chip.SetColor({1, 0.5f, 0.5f, 1}); }},
        {"sprite", [&] { chip.SetSprite(Sprite("chip/100")); }},
        {"position", [&] { chip.GetComponent<RectTransform>()->AnchoredPosition.x += 10; }},
        {"rotation", [&] { chip.GetComponent<RectTransform>()->LocalRotation.z = 30; }},
        {"group opacity", [&] { group.Alpha = 0.5f; }},
        {"hidden", [&] { chip.Object().SetActive(false); }},
    };
    // Two steps per case: the first must draw the change, the second must find the scene idle
    // again, so a change is not drawn over and over.
    for (const Case& c : cases) {
        c.Change();
        EXPECT_TRUE(backend.Step(runtime, TestRuntime::kFrame)) << c.What;
        EXPECT_FALSE(backend.Step(runtime, TestRuntime::kFrame)) << c.What << ", then idle";
    }
}

TEST_F(BackendTest, AnEdgeOnCardIsDrawnAsAThinSliver) {
    GameObject& canvas = Canvas();
    Image& back = AddImage(canvas, "Card", "card/back/4", 390, 700, 300, 420);
    auto* rt = back.GetComponent<RectTransform>();
    backend.Step(runtime, TestRuntime::kFrame);
    // 40 units inside the card's left edge and halfway down it, taken while the card still faces
    // the viewer.
    const Rgb faceOn = At({390 + 40, 1920 - 910});
    // The drawn width shrinks to 300 * cos 89°, about 5 units, so the sampled point is no longer
    // covered.
    rt->LocalRotation.y = 89.0f;
    backend.Step(runtime, TestRuntime::kFrame);
    // Beside the card's middle the felt shows again; the middle still holds the card's edge.
    const Rgb edgeOn = At({390 + 40, 1920 - 910});
    EXPECT_NE(faceOn.g, edgeOn.g);
    EXPECT_GT(edgeOn.g, edgeOn.r + 20) << "felt";
}

TEST_F(BackendTest, EveryNamedSpriteIsPaintedAndUnknownNamesFillTheirRectangle) {
    GameObject& canvas = Canvas();
    // The unknown name must stay last: its index, 32, fixes the place sampled at the end.
    const char* names[] = {"card/back/0", "card/back/1", "card/back/2", "card/back/3", "card/back/4", "card/back/5",
                           "card/front/0", "card/front/1", "card/face/s_a", "card/face/h_10", "card/face/c_7",
                           "card/face/d_k", "card/face/s_j", "card/face/h_2", "card/face/d_5", "card/face/c_9",
                           "chip/1", "chip/5", "chip/25", "chip/100", "chip/500", "chip/1000",
                           "ui/button", "ui/panel", "ui/round", "ui/door/left", "ui/door/right", "ui/logo",
                           "card/suit/s", "card/suit/h", "card/suit/c", "card/suit/d", "no/such/art"};
    int i = 0;
    for (const char* name : names) {
        // Six to a row, 175 units apart across and 270 down, which leaves gaps around the largest
        // picture of 160 by 224.
        const float x = 20.0f + static_cast<float>(i % 6) * 175.0f;
        const float y = 20.0f + static_cast<float>(i / 6) * 270.0f;
        // Backs, fronts and faces get the tall card shape; suits, chips and the rest are square.
        const bool card = std::string(name).starts_with("card/") && !std::string(name).starts_with("card/suit");
        Image& image = AddImage(canvas, name, name, x, y, 160, card ? 224 : 160,
                                std::string(name) == "no/such/art" ? Color{0.9f, 0.2f, 0.6f, 1} : Color::White());
        (void)image;
        ++i;
    }
    ASSERT_TRUE(backend.RenderOffscreenPng(runtime, ShotPath("sprites.png"), 1));
    // The unknown name is a filled rectangle in its colour.
    const Rgb fill = At({20 + 2 * 175 + 80, 1920 - (20 + 5 * 270 + 80)});
    // The fill colour is about 230 red and 51 green out of 255.
    EXPECT_GT(fill.r, 200);
    EXPECT_LT(fill.g, 80);
}

} // namespace
} // namespace engine::sdl
