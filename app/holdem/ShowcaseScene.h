#pragma once

namespace engine {
class SceneManager;
}

namespace holdem {

// "Showcase": a table laid out with the window's art and kept moving - cards turning over one after
// another, a fanned hand, chips, buttons, a running counter. The window's benchmark uses it as a busy
// table, and it shows every kind of picture the backend draws (script: "scene Showcase").
class ShowcaseScene {
public:
    static constexpr const char* Name = "Showcase";
    static void Register(engine::SceneManager& scenes);
};

} // namespace holdem
