#pragma once
#include <string>
#include <string_view>

#include "engine/ui/Geometry.h"

namespace engine {
class Runtime;
class ScrollView;
class Selectable;
} // namespace engine

namespace engine::sdl {

// Carries pointer and key input from the window into the engine's Input, in canvas units (the UI
// layer's, y up): presses and releases (a press and release on one control is a click), drags, the
// wheel and keys by name. It also keeps which number field has the keyboard (the last one clicked), so
// typed digits go into it rather than to the scenes' shortcuts.
class InputRouter {
public:
    void Down(Runtime& runtime, Vec2 canvasPoint);
    void Move(Runtime& runtime, Vec2 canvasPoint);
    void Up(Runtime& runtime, Vec2 canvasPoint);
    void Wheel(Runtime& runtime, Vec2 canvasPoint, float steps);
    // A key by the engine's names ("back", "Return", "A", "5"...).
    void Key(Runtime& runtime, const std::string& name);
    void Typed(Runtime& runtime, std::string_view text);

    const Selectable* Pressed(Runtime& runtime) const;
    const Selectable* Focused() const { return _focused; }
    bool Holding() const { return _down; }

private:
    bool _down = false;
    bool _dragged = false;
    Vec2 _downAt{};
    Selectable* _pressed = nullptr;
    Selectable* _focused = nullptr;
};

} // namespace engine::sdl
