#pragma once
#include "engine/core/Component.h"

namespace engine {
class RectTransform;
class Slider;
class Text;
} // namespace engine

namespace holdem {

// Draws a slider: the filled part of its track, the handle and the level in per cent follow its value.
// The scene covers the window's own drawing of the slider with these.
class VolumeSliderView : public engine::Component {
public:
    engine::Slider* Source = nullptr;
    engine::RectTransform* Fill = nullptr;   // grows from the track's left edge
    engine::RectTransform* Handle = nullptr; // centred on the value
    engine::Text* ValueTxt = nullptr;
    float TrackWidth = 600.0f;

protected:
    void OnUpdate(float dt) override;

private:
    float _shown = -1.0f;
};

} // namespace holdem
