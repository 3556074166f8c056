/*
 * Plays a short command file into the windowed game, with clicks and keys sent as SDL events and
 * the other commands carried out directly. Load turns the lines into steps, and Advance, called
 * once a frame, runs steps until one of them asks for frames to pass. Two members carry the
 * progress between calls: _next is the step to run and _wait the number of calls to sit out. A
 * pushed event acts only when the event queue is handled, so clicks and keys end the call's work
 * and leave a frame for it.
 */
#include "app/holdem/ScreenScript.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/sdl/Backend.h"
#include "engine/sdl/InputRouter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace holdem {

namespace {

// A line of blanks gives an empty string. The "\r" is in the set so that files with Windows line
// ends read the same.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The caption of a button: a Text on its object, else the first Text below it.
const engine::Text* CaptionOf(const engine::GameObject& o) {
    if (auto* t = o.GetComponent<engine::Text>()) return t;
    return o.GetComponentInChildren<engine::Text>(false);
}

// Returns the first match, depth first, by object name or by caption. It tests that the button is
// interactable but not whether something covers it.
engine::Button* FindButton(engine::Runtime& runtime, const std::string& caption) {
    engine::Button* found = nullptr;
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
        // Once a button is found the remaining calls return at once; an inactive object cuts off
        // its whole subtree.
        if (found != nullptr || !o.ActiveSelf()) return;
        if (auto* b = o.GetComponent<engine::Button>(); b != nullptr && b->IsInteractable()) {
            const engine::Text* t = CaptionOf(o);
            if (o.Name() == caption || (t != nullptr && t->GetText() == caption)) {
                found = b;
                return;
            }
        }
        for (const auto& child : o.Children()) walk(*child);
    };
    for (engine::GameObject* root : engine::sdl::InputRouter::Roots(runtime)) walk(*root);
    return found;
}

void PushMouse(uint32_t type, engine::Vec2 at) {
    // SDL copies the event into its queue, so a local is enough. The braces zero the fields that
    // are not set below.
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    SDL_PushEvent(&e);
}

} // namespace

// Stops at the first bad line. Steps are appended, so those read before the error stay in the
// list.
bool ScreenScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        // Only the first space splits, so "click Play Now" gives the command "click" and the
        // argument "Play Now". Without a space the whole line is the command.
        const size_t space = line.find(' ');
        Step step{line.substr(0, space), space == std::string::npos ? "" : Trim(line.substr(space + 1)), number};
        if (step.Command != "click" && step.Command != "key" && step.Command != "frames" && step.Command != "scene" &&
            step.Command != "dump") {
            error = path + ":" + std::to_string(number) + ": unknown command \"" + step.Command + "\"";
            return false;
        }
        if (step.Command == "frames") {
            try {
                // Converting here as well as in Advance means a missing or oversized count is
                // refused at load, and the later conversion cannot throw. The throw for a negative
                // count reaches the same handler.
                if (std::stoll(step.Argument) < 0) throw std::out_of_range("negative");
            } catch (const std::exception&) {
                error = path + ":" + std::to_string(number) + ": frames needs a count";
                return false;
            }
        }
        _steps.push_back(std::move(step));
    }
    return true;
}

bool ScreenScript::Advance(engine::Runtime& runtime, engine::sdl::Backend& backend) {
    // A call that counts down runs no step, even when it reaches 0. After "frames 3" the next
    // three calls only count, and the fourth runs the next step.
    if (_wait > 0) {
        --_wait;
        return !Done();
    }
    while (_next < _steps.size() && _wait == 0) {
        // The step is taken as done before it runs; a click that finds no button steps _next back
        // to be tried again.
        const Step& step = _steps[_next++];
        if (step.Command == "frames") {
            // A count of 0 leaves _wait at 0, so the loop goes straight on to the next step.
            _wait = std::stoll(step.Argument);
        } else if (step.Command == "dump") {
            std::function<void(const engine::GameObject&, int)> dump = [&](const engine::GameObject& o, int depth) {
                std::string line(static_cast<size_t>(depth) * 2, ' ');
                line += o.Name();
                // Inactive objects are printed too, with their children, so a hidden view can
                // still be found in the output.
                if (!o.ActiveSelf()) line += " (inactive)";
                if (const auto* rt = o.GetComponent<engine::RectTransform>()) {
                    const engine::Rect r = rt->WorldRect();
                    line += " [" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) +
                            " " + std::to_string(static_cast<int>(r.width)) + "x" +
                            std::to_string(static_cast<int>(r.height)) + "]";
                }
                // std::to_string writes six decimals; four characters keep two of them, so 0.5
                // shows as "0.50".
                if (const auto* g = o.GetComponent<engine::CanvasGroup>())
                    line += " alpha " + std::to_string(g->Alpha).substr(0, 4);
                if (const auto* t = o.GetComponent<engine::Text>()) line += " \"" + t->GetText() + "\"";
                std::printf("%s\n", line.c_str());
                for (const auto& child : o.Children()) dump(*child, depth + 1);
            };
            for (engine::GameObject* root : engine::sdl::InputRouter::Roots(runtime)) dump(*root, 0);
        } else if (step.Command == "scene") {
            runtime.Scenes().LoadScene(step.Argument);
            _wait = 2;
        } else if (step.Command == "key") {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDL_GetKeyFromName(step.Argument == "back" ? "Escape" : step.Argument.c_str());
            SDL_PushEvent(&e);
            _wait = 1;
        } else if (step.Command == "click") {
            // While a load is pending no button is looked for, and the step counts as a miss.
            engine::Button* button = runtime.Scenes().IsLoadPending() ? nullptr : FindButton(runtime, step.Argument);
            if (button == nullptr) {
                // The button may still be on its way in (a scene loading, a view sliding in): wait a little.
                if (++_retries < kPatienceFrames) {
                    // The wait of 1 uses up the following call, so a missing button is looked for
                    // on every second call, up to 180 times.
                    --_next;
                    _wait = 1;
                    continue;
                }
                // Giving up logs a warning and moves on; the script itself does not fail. The
                // reset gives the next click its full patience.
                _retries = 0;
                engine::Log::Warning("script line " + std::to_string(step.Line) + ": no button \"" + step.Argument + "\"");
                continue;
            }
            _retries = 0;
            const auto* rect = button->GetComponent<engine::RectTransform>();
            if (rect == nullptr) continue;
            // Through the window's own input path, as a player's click.
            const engine::Vec2 at = backend.CanvasToWindow(rect->WorldRect().Center());
            // Press and release go in together at the same point, to be taken as one click.
            PushMouse(SDL_MOUSEBUTTONDOWN, at);
            PushMouse(SDL_MOUSEBUTTONUP, at);
            _wait = 1;
        }
    }
    return !Done();
}

} // namespace holdem
