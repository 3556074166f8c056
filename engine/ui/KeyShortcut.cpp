#include "engine/ui/KeyShortcut.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool IsAncestorOrSelf(const GameObject* maybeAncestor, const GameObject* object) {
    for (const GameObject* o = object; o != nullptr; o = o->Parent())
        if (o == maybeAncestor) return true;
    return false;
}
} // namespace

bool KeyShortcut::ButtonReachable() const {
    const auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) return true; // not laid out: nothing can cover it
    const std::vector<GameObject*> roots = GetRuntime().Scenes().RootsInDrawOrder();
    const HitResult hit = HitTest::At(roots, rect->WorldRect().Center());
    // Nothing there, the button itself or its own label, or the panel it sits on: reachable.
    return hit.Target == nullptr || IsAncestorOrSelf(&Object(), hit.Target) ||
           IsAncestorOrSelf(hit.Target, &Object());
}

void KeyShortcut::OnUpdate(float) {
    if (Key.empty() || !GetRuntime().GetInput().GetKeyDown(Key)) return;
    auto* button = GetComponent<Button>();
    if (button == nullptr || !button->IsInteractable() || !ButtonReachable()) return;
    GetRuntime().GetInput().UseKeyDown(Key);
    button->Click();
}

} // namespace engine
