/*
 * Repaints the picture on its object whenever the toggle beside it changes. SetToggleState touches
 * only the toggle and leaves the picture to the listener that OnCreate adds.
 */
#include "framework/ui/ImageToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace holdem {

void ImageToggle::OnCreate() {
    _toggle = GetComponent<engine::Toggle>();
    _toggleImage = GetComponent<engine::Image>();
    if (!_toggle || !_toggleImage) {
        engine::Log::Error("ImageToggle on '" + Object().Name() + "' needs a toggle and a picture");
        return;
    }
    _token = _toggle->onValueChanged.AddListener([this](bool isOn) { OnToggleChanged(isOn); });
    // The listener hears only later changes, so the starting state is painted by hand.
    OnToggleChanged(_toggle->IsOn());
}

void ImageToggle::OnDestroy() {
    // The listener holds a bare pointer to this component and must not outlast it.
    if (_toggle) _toggle->onValueChanged.RemoveListener(_token);
}

bool ImageToggle::IsToggleOn() const { return _toggle && _toggle->IsOn(); }

void ImageToggle::SetToggleState(bool isOn) {
    if (_toggle) _toggle->SetIsOn(isOn);
}

void ImageToggle::OnToggleChanged(bool isOn) {
    if (!_toggleImage) return;
    _toggleImage->SetEnabled(false);
    // With its flag off, the sprite or the tint stays as it was.
    if (UseSprite) _toggleImage->SetSprite(isOn ? OnSprite : OffSprite);
    if (UseTint) _toggleImage->SetColor(isOn ? OnTint : OffTint);
    _toggleImage->SetEnabled(true);
}

} // namespace holdem
