#pragma once
#include <string>
#include <string_view>

#include "engine/ui/Geometry.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class IntInputField;
class RectTransform;
class Scene;
} // namespace engine

namespace holdem {

class OverlayPanel;

// The layout helpers every scene builder shares. Positions are on the 1080 x 1920 portrait canvas,
// measured from the parent's top-left corner: `x` to the right, `y` down, as a designer reads a mock-up.
// Every helper builds inert (the runtime creates the components once the scene build returns).
class SceneKit {
public:
    static constexpr float CanvasWidth = 1080.0f;
    static constexpr float CanvasHeight = 1920.0f;

    // The house colours, so that the table, the menu and the dialogs look like one game.
    struct Palette {
        static constexpr engine::Color Felt{0.05f, 0.33f, 0.20f, 1.0f};
        static constexpr engine::Color FeltDark{0.03f, 0.20f, 0.12f, 1.0f};
        static constexpr engine::Color Panel{0.07f, 0.10f, 0.14f, 0.94f};
        static constexpr engine::Color PanelLight{0.16f, 0.20f, 0.26f, 1.0f};
        static constexpr engine::Color Gold{0.98f, 0.78f, 0.26f, 1.0f};
        static constexpr engine::Color Text{0.96f, 0.96f, 0.94f, 1.0f};
        static constexpr engine::Color TextDim{0.70f, 0.74f, 0.78f, 1.0f};
        static constexpr engine::Color Positive{0.36f, 0.90f, 0.45f, 1.0f};
        static constexpr engine::Color Negative{0.95f, 0.34f, 0.30f, 1.0f};
        static constexpr engine::Color ButtonGreen{0.16f, 0.66f, 0.34f, 1.0f};
        static constexpr engine::Color ButtonBlue{0.18f, 0.45f, 0.82f, 1.0f};
        static constexpr engine::Color ButtonRed{0.80f, 0.22f, 0.20f, 1.0f};
        static constexpr engine::Color ButtonGrey{0.36f, 0.40f, 0.46f, 1.0f};
        static constexpr engine::Color ButtonGold{0.90f, 0.66f, 0.12f, 1.0f};
        static constexpr engine::Color Shade{0.0f, 0.0f, 0.0f, 0.62f};
        static constexpr engine::Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
    };

    // Sprite names the window backend draws (any other name is a rounded rectangle in the Image colour).
    static constexpr const char* ButtonSprite = "ui/button";
    static constexpr const char* PanelSprite = "ui/panel";
    static constexpr const char* RoundSprite = "ui/round";

    // A rectangle anchored to the parent's top-left corner, `x` right and `y` down from it.
    static engine::RectTransform& PlaceTopLeft(engine::GameObject& object, float x, float y, float width,
                                               float height);
    // A rectangle that fills its parent.
    static engine::RectTransform& Stretch(engine::GameObject& object);

    // A child object that fills its parent (a layer, a container).
    static engine::GameObject& AddLayer(engine::GameObject& parent, std::string name);
    // A child object placed top-left with a rectangle and nothing else.
    static engine::GameObject& AddBox(engine::GameObject& parent, std::string name, float x, float y,
                                      float width, float height);

    static engine::Text& AddLabel(engine::GameObject& parent, std::string name, std::string text, float x, float y,
                                  float width, float height, float fontSize = 36.0f,
                                  engine::Text::Alignment align = engine::Text::Alignment::MiddleLeft);
    // A label filling the parent's rectangle (a caption on a button, a number on a badge).
    static engine::Text& AddFillLabel(engine::GameObject& parent, std::string name, std::string text,
                                      float fontSize = 36.0f,
                                      engine::Text::Alignment align = engine::Text::Alignment::MiddleCenter);

    // A picture; with an empty sprite name the backend fills the rectangle with the colour.
    static engine::Image& AddImage(engine::GameObject& parent, std::string name, std::string sprite, float x,
                                   float y, float width, float height,
                                   engine::Color color = engine::Color::White());
    // A rounded panel ("ui/panel") tinted `color`; it does not catch the pointer.
    static engine::Image& AddPanel(engine::GameObject& parent, std::string name, float x, float y, float width,
                                   float height, engine::Color color = Palette::Panel);

    // The standard game button: a rounded body ("ui/button") tinted `color` on the button's own object, its
    // caption in a child label named "Text" (the dialog system and the scripts read the caption there).
    static engine::Button& AddButton(engine::GameObject& parent, std::string name, std::string caption, float x,
                                     float y, float width = 300.0f, float height = 110.0f,
                                     engine::Color color = Palette::ButtonGreen, float fontSize = 44.0f);
    // A button that is only its caption (the label is the button's own graphic and catches the click).
    static engine::Button& AddTextButton(engine::GameObject& parent, std::string name, std::string caption,
                                         float x, float y, float width = 300.0f, float height = 90.0f,
                                         engine::Color color = {0.55f, 0.95f, 0.60f, 1.0f},
                                         float fontSize = 44.0f);
    // The caption label of a button made by AddButton or AddTextButton, or null.
    static engine::Text* Caption(const engine::Button& button);

    static engine::IntInputField& AddIntInput(engine::GameObject& parent, std::string name, std::string initial,
                                              float x, float y, float width = 300.0f, float height = 70.0f);

    // A canvas group on `object`, shown (opacity 1, interactable, blocking) or hidden (all three off).
    static engine::CanvasGroup& AddCanvasGroup(engine::GameObject& object, bool shown = true);

    // A full-canvas overlay under `parent`: a canvas group, a shade that catches the pointer while the
    // overlay shows, and an OverlayPanel that starts it hidden. Its content goes under the returned object.
    static engine::GameObject& AddOverlay(engine::GameObject& parent, std::string name,
                                          engine::Color shade = Palette::Shade);
    static OverlayPanel& Overlay(engine::GameObject& overlay);

    // The object at a "/"-joined path of names below `root` (the root's own name is not part of it), or null.
    static engine::GameObject* Find(const engine::GameObject& root, std::string_view path);
    // The same from a scene: the first segment names a root object.
    static engine::GameObject* Find(const engine::Scene& scene, std::string_view path);
};

} // namespace holdem
