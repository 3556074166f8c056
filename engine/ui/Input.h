#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Geometry.h"
#include "engine/ui/HitTest.h"

namespace engine {

class Runtime;
class ScrollView;
class Selectable;

// The player's keys and pointer, fed by the window backend (or by a test or a script) and read by the
// components. Owned by the runtime: Runtime::GetInput().
//
// Keys go by name. "back" is the back key (Escape on a desktop); the others use the window backend's
// names: "Return", "Space", "Backspace", "Tab", "Up", "Down", "Left", "Right", "F11", "A".."Z", "0".."9".
// A key pressed between frames (or during one) is "down" during the whole of the next frame and in no
// other, however many components read it, so a press is never lost and never handled in two frames.
//
// Pointer points are on the 1080 x 1920 reference canvas measured from its top-left corner, x right and
// y down (as windows and scripts count). The UI layer measures y up from the bottom; Input converts.
class Input {
public:
    explicit Input(Runtime& runtime);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Queued; "down" during the next frame only. An empty name is ignored.
    void PressKey(std::string name);
    // Pressed since the previous frame: true only while the frame that shows the press runs (read it in
    // OnUpdate or a hook called from the frame).
    bool GetKeyDown(std::string_view name) const;
    // Marks one press of the key as used: later readers in the same frame no longer see it down. A shortcut
    // takes its key so, so one press never clicks two buttons (one that a first click has just shown).
    void UseKeyDown(std::string_view name);
    // The frame number in which the current key-downs are visible (0 before any key was pressed).
    uint64_t KeyDownFrame() const { return _keyDownFrame; }

    // Press and release at one point: the topmost element under it (HitTest over the loaded scenes in draw
    // order, the scene kept across loads last, so on top) takes it. Returns whether a control reacted.
    bool Click(Vec2 canvasPoint);
    // A press held and moved: sliders follow the pointer, scroll views scroll with it; the release clicks
    // the control only if it is still the one under the pointer.
    void PointerDown(Vec2 canvasPoint);
    void PointerMove(Vec2 canvasPoint);
    void PointerUp(Vec2 canvasPoint);
    // A mouse wheel over a point: positive steps scroll the scroll view under it towards its top.
    void Wheel(Vec2 canvasPoint, float steps);
    // The control currently held down (for a pressed look), or null.
    const Selectable* PressedControl() const;

    // Frame step 0, called by the runtime: the queued presses become the frame's key-downs.
    void BeginFrame(uint64_t frame);
    // Forgets the held pointer and every press (a scene load does not, a new run does).
    void Clear();

    // Top-left, y-down canvas point as the UI layer's y-up point (CanvasScaler, RectTransform); the same
    // flip turns a y-up point (CanvasScaler::WindowToCanvas) into what Click and the pointer calls take.
    static Vec2 ToUiPoint(Vec2 canvasPoint);

private:
    HitResult HitAt(Vec2 uiPoint) const;
    Selectable* Pressed() const;

    Runtime& _runtime;
    std::vector<std::string> _queued;
    std::vector<std::string> _down;
    uint64_t _keyDownFrame = 0;

    Selectable* _pressed = nullptr;
    std::weak_ptr<const void> _pressedLife;
    ScrollView* _scroll = nullptr;
    std::weak_ptr<const void> _scrollLife;
    Vec2 _lastPoint{};
};

} // namespace engine
