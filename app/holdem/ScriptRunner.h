#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class MemoryLogSink;
class Runtime;
class Button;
class Selectable;
} // namespace engine

namespace holdem {

// Plays a script of lines into a running game, one command a line, through the engine's Input as a player
// would (so a covered or disabled button is not clicked), and checks what the screens show:
//
//   click <label>              the first interactable button whose caption reads exactly <label>
//   click-name <name>          the first interactable control (button, slider...) whose object is named <name>
//   click-path <path>          the control at <path> (object names joined by "/" from a scene root, whose
//                              canvas may be left out)
//   expect <path> <text>       the text shown at <path> (its own Text, else the first below it) reads <text>
//   expect-name <name> <text>  the same for the first object named <name>
//   expect-purse <n>           the campaign bankroll is <n>
//   log <text>                 the log holds a line that reads <text>
//   key <name>                 presses a key (engine::Input names: back, Return, Up, 1..5, P, C, ...)
//   wait <seconds>             lets the game run that long (60 frames a second)
//   frames <n>                 lets n frames pass
//   scene <name>               loads a scene
//   dump                       prints the objects of the loaded scenes (for writing scripts)
//   # ...                      a comment; blank lines are skipped
//
// Screens move: a button slides in, a scene loads over a frame or two. So a click or a check that does not
// hold yet is tried again each frame for up to three seconds of game time before the line fails.
//
// The runner does not run frames itself: whoever drives the runtime (the headless loop, the window, a
// screenshot) calls BeforeFrame() before each frame until it is no longer Running.
class ScriptRunner {
public:
    enum class Status { Running, Passed, Failed };

    static constexpr int kFramesPerSecond = 60;
    // How long a click or a check waits for its button or text (3 s at 60 frames a second).
    static constexpr int kPatienceFrames = 180;

    // Reads and checks the whole script first. False, with the reason in `error` naming the file and the
    // line, when the file cannot be read or a line is no command (or its argument is malformed).
    bool Load(const std::string& path, std::string& error);
    bool Parse(std::istream& in, const std::string& name, std::string& error);

    // The log the `log` command reads; without one, every `log` line fails.
    void SetLog(const engine::MemoryLogSink* log) { _log = log; }

    // Runs the next lines (several in one frame until one needs frames to pass).
    Status BeforeFrame(engine::Runtime& runtime);
    Status GetStatus() const { return _status; }
    // The failing line, its number and what was found instead; empty while nothing failed.
    const std::string& Failure() const { return _failure; }
    size_t StepCount() const { return _steps.size(); }

    // Shared with the monkey: the interactable button at the top of the screen at its own centre.
    static bool IsReachable(engine::Runtime& runtime, const engine::Selectable& control);
    // The caption of a button: a Text on its object, else the first active Text below it.
    static std::string CaptionOf(const engine::GameObject& object);
    // The buttons a click could reach now, by name and caption (for a failing line's message).
    static std::string ClickableNow(engine::Runtime& runtime);

private:
    struct Step {
        std::string Command;
        std::string Argument;
        std::string Text; // second argument of expect / expect-name
        int64_t Count = 0; // frames of frames / wait, the purse of expect-purse
        int Line = 0;
        std::string Source;
    };

    // One attempt at a step: true when it held. `found` says what was there instead.
    bool Attempt(engine::Runtime& runtime, const Step& step, std::string& found);
    bool Click(engine::Runtime& runtime, const Step& step, std::string& found);
    bool Expect(engine::Runtime& runtime, const Step& step, std::string& found);
    void Fail(engine::Runtime& runtime, const Step& step, const std::string& found);

    std::vector<Step> _steps;
    size_t _next = 0;
    int64_t _wait = 0;
    int _tries = 0;
    Status _status = Status::Running;
    std::string _failure;
    const engine::MemoryLogSink* _log = nullptr;
    // The button a click found at its last try (compared only, never used: it may be gone since).
    const engine::Selectable* _seen = nullptr;
};

} // namespace holdem
