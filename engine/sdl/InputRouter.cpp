#include "engine/sdl/InputRouter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/IntInputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

#if __has_include("engine/ui/Input.h")
#include "engine/ui/Input.h"
#define HOLDEM_HAS_INPUT 1
#else
#define HOLDEM_HAS_INPUT 0
#endif

namespace engine::sdl {

namespace {
// A press that travels further than this is a drag (of a list), not a click.
constexpr float kDragSlop = 24.0f;

bool Alive(const Selectable* s) { return s != nullptr && !s->IsDestroyed() && s->Object().ActiveInHierarchy(); }
} // namespace

std::vector<GameObject*> InputRouter::Roots(Runtime& runtime) {
    std::vector<GameObject*> roots;
    for (Scene* scene : {runtime.Scenes().ActiveScene(), &runtime.Scenes().PersistentScene()}) {
        if (scene == nullptr) continue;
        for (const auto& root : scene->Roots()) roots.push_back(root.get());
    }
    return roots;
}

void InputRouter::Down(Runtime& runtime, Vec2 p) {
    const std::vector<GameObject*> roots = Roots(runtime);
    const HitResult hit = HitTest::At(roots, p);
    _down = true;
    _dragged = false;
    _downAt = _last = p;
    _pressed = hit.Control;
    _scroll = hit.Scroll;
#if HOLDEM_HAS_INPUT
    runtime.GetInput().PointerDown(p);
#else
    (void)runtime;
#endif
}

void InputRouter::Move(Runtime& runtime, Vec2 p) {
    if (!_down) return;
    Runtime::DispatchScope scope(runtime);
    const Vec2 delta = p - _last;
    _last = p;
    if (std::hypot(p.x - _downAt.x, p.y - _downAt.y) > kDragSlop) _dragged = true;
    if (auto* slider = dynamic_cast<Slider*>(_pressed); slider != nullptr && Alive(slider)) {
        slider->PointerDrag(p);
    } else if (_scroll != nullptr && _dragged && !_scroll->IsDestroyed()) {
        _scroll->ScrollBy(delta);
    }
#if HOLDEM_HAS_INPUT
    runtime.GetInput().PointerMove(p);
#endif
}

void InputRouter::Up(Runtime& runtime, Vec2 p) {
    if (!_down) return;
    _down = false;
    Selectable* pressed = _pressed;
    _pressed = nullptr;
    _scroll = nullptr;
    const std::vector<GameObject*> roots = Roots(runtime);
    const HitResult hit = HitTest::At(roots, p);
    const bool sliderDrag = dynamic_cast<Slider*>(pressed) != nullptr;
    const bool click = hit.Control != nullptr && hit.Control == pressed && (!_dragged || sliderDrag);
    // A click on a number field gives it the keyboard; a click anywhere else ends its editing.
    Selectable* focusNext = click && dynamic_cast<IntInputField*>(hit.Control) != nullptr ? hit.Control : nullptr;
    if (_focused != nullptr && _focused != focusNext) {
        if (Alive(_focused)) {
            Runtime::DispatchScope scope(runtime);
            static_cast<IntInputField*>(_focused)->EndEdit();
        }
        _focused = nullptr;
    }
    _focused = focusNext;
#if HOLDEM_HAS_INPUT
    if (_dragged && !sliderDrag) {
        // The list was dragged: released off the canvas, so nothing is clicked.
        runtime.GetInput().PointerUp(Vec2{-1.0e6f, -1.0e6f});
        return;
    }
    runtime.GetInput().PointerUp(p);
#else
    if (click && Alive(pressed)) {
        Runtime::DispatchScope scope(runtime);
        pressed->PointerClick(p);
    }
#endif
}

void InputRouter::Wheel(Runtime& runtime, Vec2 p, float steps) {
    const std::vector<GameObject*> roots = Roots(runtime);
    const HitResult hit = HitTest::At(roots, p);
    if (hit.Scroll != nullptr) {
        Runtime::DispatchScope scope(runtime);
        hit.Scroll->Wheel(steps);
    }
}

void InputRouter::Key(Runtime& runtime, const std::string& name) {
    if (_focused != nullptr && !Alive(_focused)) _focused = nullptr;
    if (_focused != nullptr) {
        auto* field = static_cast<IntInputField*>(_focused);
        Runtime::DispatchScope scope(runtime);
        if (name == "Backspace") {
            field->Backspace();
            return;
        }
        if (name == "Return" || name == "Tab" || name == "back") {
            field->EndEdit();
            _focused = nullptr;
            return;
        }
        // Digits and the minus sign arrive as typed text; they are no shortcuts while typing.
        if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return;
    }
#if HOLDEM_HAS_INPUT
    runtime.GetInput().PressKey(name);
#else
    (void)runtime;
#endif
}

void InputRouter::Typed(Runtime& runtime, std::string_view text) {
    if (_focused == nullptr || !Alive(_focused)) return;
    Runtime::DispatchScope scope(runtime);
    static_cast<IntInputField*>(_focused)->Type(text);
}

const Selectable* InputRouter::Pressed(Runtime& runtime) const {
#if HOLDEM_HAS_INPUT
    (void)_pressed;
    return runtime.GetInput().PressedControl();
#else
    (void)runtime;
    return _down && !_dragged && Alive(_pressed) ? _pressed : nullptr;
#endif
}

} // namespace engine::sdl
