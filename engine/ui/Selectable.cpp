/*
 * Decides whether a control may react, and supplies pointer handlers that decline unless a derived
 * control overrides them.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return Interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(Object());
}

bool Selectable::PointerClick(Vec2) { return false; }

bool Selectable::PointerDrag(Vec2) { return false; }

} // namespace engine
