#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Opacity, interactivity and input blocking for a whole subtree. The values that count for an element
// combine every enabled group from the element up to the root: opacities multiply, interactable and
// blocks-input hold only when every group allows them. A group that ignores parent groups ends the walk.
class CanvasGroup : public Component {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksInput = true;
    bool IgnoreParentGroups = false;

    // Shows or hides the group with the three values together, as views do.
    void Show(bool show) {
        Alpha = show ? 1.0f : 0.0f;
        Interactable = show;
        BlocksInput = show;
    }

    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksInput(const GameObject& object);
};

} // namespace engine
