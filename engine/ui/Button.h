#pragma once
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Signal<> onClick;

    // A click from input or a test: raises onClick when the button is interactable.
    bool Click();
    bool PointerClick(Vec2 canvasPoint) override;
};

} // namespace engine
