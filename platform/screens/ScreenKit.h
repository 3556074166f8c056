#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/Geometry.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Runtime;
} // namespace engine

namespace platform {

// Layout helpers of the stand-in services' own screens. They are the services' screens, not the game's, so
// they keep to the engine's toolkit; positions are on the 1080 x 1920 canvas from the parent's top-left
// corner, `x` right and `y` down. Buttons carry their caption in a child label named "Text", as the game's do.
class ScreenKit {
public:
    struct Colors {
        static constexpr engine::Color Shade{0.0f, 0.0f, 0.0f, 0.72f};
        static constexpr engine::Color Sheet{0.10f, 0.12f, 0.20f, 0.98f};
        static constexpr engine::Color Card{0.17f, 0.20f, 0.31f, 1.0f};
        static constexpr engine::Color Accent{0.40f, 0.30f, 0.85f, 1.0f};
        static constexpr engine::Color Gold{0.98f, 0.78f, 0.26f, 1.0f};
        static constexpr engine::Color Text{0.96f, 0.96f, 0.98f, 1.0f};
        static constexpr engine::Color TextDim{0.68f, 0.72f, 0.82f, 1.0f};
        static constexpr engine::Color Go{0.18f, 0.68f, 0.40f, 1.0f};
        static constexpr engine::Color Quiet{0.34f, 0.38f, 0.48f, 1.0f};
    };

    static engine::RectTransform& PlaceTopLeft(engine::GameObject& object, float x, float y, float width,
                                               float height);
    // A full-canvas layer that takes every pointer beneath it (a modal screen).
    static engine::GameObject& AddModalLayer(engine::GameObject& parent, std::string name,
                                             engine::Color shade = Colors::Shade);
    static engine::Image& AddPanel(engine::GameObject& parent, std::string name, float x, float y, float width,
                                   float height, engine::Color color);
    static engine::Text& AddLabel(engine::GameObject& parent, std::string name, std::string text, float x, float y,
                                  float width, float height, float fontSize = 36.0f,
                                  engine::Text::Alignment align = engine::Text::Alignment::MiddleLeft,
                                  engine::Color color = Colors::Text);
    static engine::Button& AddButton(engine::GameObject& parent, std::string name, std::string caption, float x,
                                     float y, float width, float height, engine::Color color,
                                     float fontSize = 44.0f);

    // Digits grouped by three with ",", a leading "-" for negatives: points and scores as the screens show
    // them.
    static std::string Grouped(int64_t value);

    // Whether one of the stand-ins' screens is up. They take the back key themselves, so the game's own
    // back handling stands aside meanwhile.
    static bool AnyShowing(engine::Runtime& runtime);
};

} // namespace platform
