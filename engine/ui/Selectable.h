#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"

namespace engine {

// The base of every control that takes pointer input. A control reacts only while it is active and
// enabled, its own Interactable is set and every canvas group above it is interactable.
class Selectable : public Component {
public:
    bool Interactable = true;

    bool IsInteractable() const;

    // Pointer released on the control at a canvas point. Returns whether the control reacted.
    virtual bool PointerClick(Vec2 canvasPoint);
    // Pointer dragged while pressed on the control.
    virtual bool PointerDrag(Vec2 canvasPoint);
};

} // namespace engine
