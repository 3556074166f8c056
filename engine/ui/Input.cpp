/*
 * Turns key names and pointer events into per-frame key state and calls on the controls under the
 * pointer. Keys wait in _queued until BeginFrame moves them to _down, where they count for that
 * frame only. A pointer gesture runs from PointerDown, which remembers a control and a scroll
 * view, through PointerMove to PointerUp. Life tokens guard the remembered pointers, as their
 * objects may be freed between events.
 */
#include "engine/ui/Input.h"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"

namespace engine {

Input::Input(Runtime& runtime) : _runtime(runtime) {}

Input::~Input() = default;

// Incoming points have y measured from the top: 1820 becomes 100 above the bottom edge.
Vec2 Input::ToUiPoint(Vec2 canvasPoint) { return {canvasPoint.x, CanvasScaler::ReferenceHeight - canvasPoint.y}; }

void Input::PressKey(std::string name) {
    if (name.empty()) return;
    _queued.push_back(std::move(name));
}

bool Input::GetKeyDown(std::string_view name) const {
    // Keys left in _down after their frame, or asked for outside a frame, do not count as pressed.
    if (!_runtime.InFrame() || _runtime.FrameCount() != _keyDownFrame) return false;
    return std::find(_down.begin(), _down.end(), name) != _down.end();
}

void Input::UseKeyDown(std::string_view name) {
    auto it = std::find(_down.begin(), _down.end(), name);
    // Removes one press only; a key queued twice for this frame still reads as down after one use.
    if (it != _down.end()) _down.erase(it);
}

void Input::BeginFrame(uint64_t frame) {
    _down = std::move(_queued);
    // A moved-from vector has no guaranteed content, so it is emptied before new keys arrive. Keys
    // pressed during the frame wait for the next one.
    _queued.clear();
    if (!_down.empty()) _keyDownFrame = frame;
}

void Input::Clear() {
    _queued.clear();
    _down.clear();
    _pressed = nullptr;
    _pressedLife.reset();
    _scroll = nullptr;
    _scrollLife.reset();
}

HitResult Input::HitAt(Vec2 uiPoint) const {
    // Draw order: the active scene's roots, then the objects kept across scenes (controllers, overlays
    // that outlive a load), which are drawn over it.
    const std::vector<GameObject*> roots = _runtime.Scenes().RootsInDrawOrder();
    return HitTest::At(roots, uiPoint);
}

Selectable* Input::Pressed() const {
    // The token is checked before IsDestroyed, which would otherwise be called on freed memory.
    if (!_pressed || _pressedLife.expired() || _pressed->IsDestroyed()) return nullptr;
    return _pressed;
}

const Selectable* Input::PressedControl() const { return Pressed(); }

bool Input::Click(Vec2 canvasPoint) {
    const Vec2 p = ToUiPoint(canvasPoint);
    Runtime::DispatchScope scope(_runtime);
    const HitResult hit = HitAt(p);
    return hit.Control != nullptr && hit.Control->PointerClick(p);
}

void Input::PointerDown(Vec2 canvasPoint) {
    const Vec2 p = ToUiPoint(canvasPoint);
    const HitResult hit = HitAt(p);
    _pressed = hit.Control;
    _pressedLife = hit.Control ? hit.Control->LifeToken() : std::weak_ptr<const void>{};
    _scroll = hit.Scroll;
    _scrollLife = hit.Scroll ? hit.Scroll->LifeToken() : std::weak_ptr<const void>{};
    _lastPoint = p;
}

void Input::PointerMove(Vec2 canvasPoint) {
    const Vec2 p = ToUiPoint(canvasPoint);
    Runtime::DispatchScope scope(_runtime);
    bool dragged = false;
    // The pressed control is offered the move first; only if it declines does the scroll view get
    // it.
    if (Selectable* control = Pressed(); control && control->IsInteractable()) dragged = control->PointerDrag(p);
    if (!dragged && _scroll && !_scrollLife.expired() && _scroll->IsActiveAndEnabled()) {
        _scroll->ScrollBy(p - _lastPoint);
        // A press that scrolls a list is no tap on the entry it started on.
        _pressed = nullptr;
        _pressedLife.reset();
    }
    // Updated on every move, so ScrollBy receives the step since the last event and not the
    // distance from the press.
    _lastPoint = p;
}

void Input::PointerUp(Vec2 canvasPoint) {
    const Vec2 p = ToUiPoint(canvasPoint);
    Runtime::DispatchScope scope(_runtime);
    // The press is taken out and cleared before PointerClick runs, so code reacting to the click
    // finds no gesture in progress.
    Selectable* pressed = Pressed();
    _pressed = nullptr;
    _pressedLife.reset();
    _scroll = nullptr;
    _scrollLife.reset();
    if (!pressed) return;
    // A press dragged off the control and released elsewhere is no click.
    const HitResult hit = HitAt(p);
    if (hit.Control == pressed) pressed->PointerClick(p);
}

void Input::Wheel(Vec2 canvasPoint, float steps) {
    Runtime::DispatchScope scope(_runtime);
    if (ScrollView* scroll = HitAt(ToUiPoint(canvasPoint)).Scroll) scroll->Wheel(steps);
}

} // namespace engine
