#pragma once
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    explicit Toggle(bool isOn = false) : _isOn(isOn) {}

    Signal<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    // Raises onValueChanged when the state changes.
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn) { _isOn = isOn; }

    // A click from input or a test: flips the state when interactable.
    bool Click();
    bool PointerClick(Vec2 canvasPoint) override;

private:
    bool _isOn;
};

} // namespace engine
