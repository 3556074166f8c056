/*
 * Flips or sets an on/off state; clicks go through SetIsOn, so they notify like code does.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool isOn) {
    if (isOn == _isOn) return;
    _isOn = isOn;
    onValueChanged.Invoke(_isOn);
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    SetIsOn(!_isOn);
    return true;
}

bool Toggle::PointerClick(Vec2) { return Click(); }

} // namespace engine
