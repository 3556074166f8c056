/*
 * Searches the object trees backwards through draw order, so the first match is the one drawn
 * last. Open drop-down lists get a pass of their own over all roots before ordinary graphics are
 * tried. From the target found, two separate walks up the parents pick the control and the scroll
 * view.
 */
#include "engine/ui/HitTest.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// The rectangle test comes before the canvas group check, which has to walk up the parents.
bool Catches(const GameObject& o, Vec2 p) {
    const auto* graphic = o.GetComponent<Graphic>();
    if (graphic == nullptr || !graphic->RaycastTarget || !graphic->Enabled()) return false;
    const auto* rt = o.GetComponent<RectTransform>();
    if (rt == nullptr || !rt->WorldRect().Contains(p)) return false;
    return CanvasGroup::EffectiveBlocksInput(o);
}

// An object whose destruction was asked for is gone for the player, though it is freed a moment later.
GameObject* Topmost(GameObject& o, Vec2 p) {
    // Leaving here skips the whole subtree, so children of an inactive object cannot be hit.
    if (!o.ActiveSelf() || o.IsDestroyed()) return nullptr;
    const auto& children = o.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (GameObject* hit = Topmost(**it, p)) return hit;
    }
    // The object itself comes after its children, which are drawn over it. They are tried even
    // when the point lies outside the parent's rectangle.
    return Catches(o, p) ? &o : nullptr;
}

// Needs no graphic or rectangle hit on the object, since the entries lie outside the control's own
// rectangle.
Dropdown* OpenListAt(GameObject& o, Vec2 p) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return nullptr;
    const auto& children = o.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Dropdown* d = OpenListAt(**it, p)) return d;
    }
    auto* dropdown = o.GetComponent<Dropdown>();
    return dropdown != nullptr && dropdown->IsInteractable() && dropdown->ItemAt(p) >= 0 ? dropdown : nullptr;
}

} // namespace

HitResult HitTest::At(std::span<GameObject* const> roots, Vec2 p) {
    HitResult result;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (*it == nullptr || !(*it)->ActiveInHierarchy()) continue;
        if (Dropdown* open = OpenListAt(**it, p)) {
            result.Target = &open->Object();
            result.Control = open;
            // Scroll stays null here, so a wheel turn over an open list does not move a scroll
            // view behind it.
            return result;
        }
    }
    for (auto it = roots.rbegin(); it != roots.rend() && result.Target == nullptr; ++it) {
        if (*it != nullptr && (*it)->ActiveInHierarchy()) result.Target = Topmost(**it, p);
    }
    for (GameObject* o = result.Target; o != nullptr; o = o->Parent()) {
        auto* control = o->GetComponent<Selectable>();
        if (control == nullptr || !control->Enabled()) continue;
        // An enabled control that is not interactable still ends the walk: a greyed-out button
        // inside a clickable panel does not pass its click to the panel. A control with its
        // component disabled is passed over.
        if (control->IsInteractable()) result.Control = control;
        break;
    }
    for (GameObject* o = result.Target; o != nullptr; o = o->Parent()) {
        // An inactive or disabled scroll view is skipped in favour of one further up.
        if (auto* scroll = o->GetComponent<ScrollView>(); scroll != nullptr && scroll->IsActiveAndEnabled()) {
            result.Scroll = scroll;
            break;
        }
    }
    return result;
}

HitResult HitTest::At(const Scene& scene, Vec2 p) {
    std::vector<GameObject*> roots;
    roots.reserve(scene.Roots().size());
    for (const auto& root : scene.Roots()) roots.push_back(root.get());
    return At(roots, p);
}

} // namespace engine
