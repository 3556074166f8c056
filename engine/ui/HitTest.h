#pragma once
#include <span>

#include "engine/ui/Geometry.h"

namespace engine {

class GameObject;
class Scene;
class ScrollView;
class Selectable;

struct HitResult {
    // The topmost input-blocking element under the point; it swallows the pointer even when nothing reacts.
    GameObject* Target = nullptr;
    // The control that takes the pointer: the nearest one on the target or above it, if it is interactable.
    Selectable* Control = nullptr;
    // The nearest scroll view on the target or above it, for wheel and drag.
    ScrollView* Scroll = nullptr;
    explicit operator bool() const { return Target != nullptr; }
};

// Finds what a pointer at a canvas point lands on. Objects are drawn in hierarchy order (parents before
// children, earlier siblings and roots first), so the last drawn element that contains the point, is
// active, has a raycast-target graphic and is not under a canvas group that lets input through, wins.
// An open drop-down list is drawn over everything, so a point on its entries goes to that drop-down.
class HitTest {
public:
    static HitResult At(std::span<GameObject* const> rootsInDrawOrder, Vec2 canvasPoint);
    static HitResult At(const Scene& scene, Vec2 canvasPoint);
};

} // namespace engine
