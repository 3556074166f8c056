#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Calls visit(group) for the enabled group of each object from `object` up, stopping after one that ignores its parents.
template <class Visit>
void WalkGroups(const GameObject& object, Visit visit) {
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        // One group per object counts, as with every other single-instance component.
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (group == nullptr || !group->Enabled()) continue;
        visit(*group);
        if (group->IgnoreParentGroups) return;
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& g) { alpha *= std::clamp(g.Alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool result = true;
    WalkGroups(object, [&](const CanvasGroup& g) { result = result && g.Interactable; });
    return result;
}

bool CanvasGroup::EffectiveBlocksInput(const GameObject& object) {
    bool result = true;
    WalkGroups(object, [&](const CanvasGroup& g) { result = result && g.BlocksInput; });
    return result;
}

} // namespace engine
