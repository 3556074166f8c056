#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Runtime;
namespace sdl {
class Backend;
}
} // namespace engine

namespace holdem {

// A few steps played into the window before a screenshot (or at the start of a windowed run), one
// command a line: "click <caption>" clicks the button with that caption through the window's input,
// "key <name>" presses a key, "frames <n>" lets n frames pass, "scene <name>" loads a scene, "dump" prints
// the objects on screen, "#" starts a comment. The app's full script runner goes further; this is what screenshots need.
class ScreenScript {
public:
    // False with the problem in `error` (the file and line) when the file does not read.
    bool Load(const std::string& path, std::string& error);
    // Runs the next step (several on one frame until one waits); true while steps remain.
    bool Advance(engine::Runtime& runtime, engine::sdl::Backend& backend);
    bool Done() const { return _next >= _steps.size() && _wait == 0; }

private:
    struct Step {
        std::string Command;
        std::string Argument;
        int Line = 0;
    };
    std::vector<Step> _steps;
    static constexpr int kPatienceFrames = 180;
    size_t _next = 0;
    int64_t _wait = 0;
    int _retries = 0;
};

} // namespace holdem
