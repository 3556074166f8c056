#include "engine/sdl/InputRouter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Input.h"
#include "engine/ui/IntInputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine::sdl {

namespace {
// A press that travels further than this is a drag (of a list), not a click.
constexpr float kDragSlop = 24.0f;

bool Alive(const Selectable* s) { return s != nullptr && !s->IsDestroyed() && s->Object().ActiveInHierarchy(); }

// The engine's input counts canvas points from the top-left corner, y down; the window's router works
// in the UI layer's points (y up from the bottom). The flip is its own inverse.
Vec2 TopDown(Vec2 uiPoint) { return Input::ToUiPoint(uiPoint); }
} // namespace

void InputRouter::Down(Runtime& runtime, Vec2 p) {
    _down = true;
    _dragged = false;
    _downAt = p;
    _pressed = HitTest::At(runtime.Scenes().RootsInDrawOrder(), p).Control;
    runtime.GetInput().PointerDown(TopDown(p));
}

void InputRouter::Move(Runtime& runtime, Vec2 p) {
    if (!_down) return;
    if (std::hypot(p.x - _downAt.x, p.y - _downAt.y) > kDragSlop) _dragged = true;
    runtime.GetInput().PointerMove(TopDown(p));
}

void InputRouter::Up(Runtime& runtime, Vec2 p) {
    if (!_down) return;
    _down = false;
    Selectable* pressed = _pressed;
    _pressed = nullptr;
    const HitResult hit = HitTest::At(runtime.Scenes().RootsInDrawOrder(), p);
    const bool sliderDrag = dynamic_cast<Slider*>(pressed) != nullptr;
    const bool click = hit.Control != nullptr && hit.Control == pressed && (!_dragged || sliderDrag);
    // A click on a number field gives it the keyboard; a click anywhere else ends its editing.
    Selectable* focusNext = click && dynamic_cast<IntInputField*>(hit.Control) != nullptr ? hit.Control : nullptr;
    if (_focused != nullptr && _focused != focusNext && Alive(_focused)) {
        Runtime::DispatchScope scope(runtime);
        static_cast<IntInputField*>(_focused)->EndEdit();
    }
    _focused = focusNext;
    if (_dragged && !sliderDrag) {
        // The list was dragged: released off the canvas, so nothing is clicked.
        runtime.GetInput().PointerUp(Vec2{-1.0e6f, -1.0e6f});
        return;
    }
    runtime.GetInput().PointerUp(TopDown(p));
}

void InputRouter::Wheel(Runtime& runtime, Vec2 p, float steps) { runtime.GetInput().Wheel(TopDown(p), steps); }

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
    runtime.GetInput().PressKey(name);
}

void InputRouter::Typed(Runtime& runtime, std::string_view text) {
    if (_focused == nullptr || !Alive(_focused)) return;
    Runtime::DispatchScope scope(runtime);
    static_cast<IntInputField*>(_focused)->Type(text);
}

const Selectable* InputRouter::Pressed(Runtime& runtime) const { return runtime.GetInput().PressedControl(); }

} // namespace engine::sdl
