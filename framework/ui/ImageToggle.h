#pragma once
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Toggle;
} // namespace engine

namespace holdem {

// A toggle whose picture (sprite, tint or both) follows its state, from the start.
class ImageToggle : public engine::Component {
public:
    bool UseSprite = true;
    bool UseTint = true;
    engine::Sprite OnSprite;
    engine::Color OnTint = engine::Color::White();
    engine::Sprite OffSprite;
    engine::Color OffTint = engine::Color::White();

    bool IsToggleOn() const;
    void SetToggleState(bool isOn);
    void OnToggleChanged(bool isOn);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Toggle* _toggle = nullptr;
    engine::Image* _toggleImage = nullptr;
    engine::ListenerToken _token;
};

} // namespace holdem
