/*
 * Parses a test script into steps and plays them against the running game, one call of BeforeFrame
 * ahead of each frame. Parse checks commands and numbers up front, so BeforeFrame works on
 * prepared steps. BeforeFrame handles the timing, dump, scene and key commands itself and passes
 * the clicks and checks to Attempt, which reports success or a reason in `found`. A failed attempt
 * leaves _next where it is and is made again next frame, until the patience runs out and Fail
 * records the last reason. Passed and Failed are final: later calls return them without running
 * anything.
 */
#include "app/holdem/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "flow/CrossSceneData.h"

namespace holdem {

namespace {

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// First word and the rest, trimmed.
std::pair<std::string, std::string> SplitFirst(const std::string& s) {
    // Blanks after the first word are dropped but those further in are kept, so "click   Play
    // Now" gives "click" and "Play  Now".
    const size_t space = s.find_first_of(" \t");
    if (space == std::string::npos) return {s, {}};
    return {s.substr(0, space), Trim(s.substr(space + 1))};
}

// The whole text must be the number: from_chars accepts no leading blank or plus sign, and the
// test on `ptr` refuses a tail. "-5" passes, "+5" and "12a" do not, and a value beyond 64 bits
// fails through `ec`.
bool ParseInt(const std::string& text, int64_t& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// std::stod stops at the first character it cannot use, so `used` must cover the whole text: "3s"
// is refused. It also reads "inf" and "nan", which isfinite turns away. The upper bound is a day.
bool ParseSeconds(const std::string& text, double& value) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size() && std::isfinite(value) && value >= 0 && value <= 24 * 3600;
}

const std::set<std::string>& Commands() {
    // Parse accepts exactly these words. A word added here also needs a branch in BeforeFrame or
    // Attempt; otherwise its step is retried until it fails as unknown.
    static const std::set<std::string> commands = {"click", "click-name", "click-path", "expect", "expect-name",
                                                   "expect-purse", "log", "key", "wait", "frames", "scene", "dump"};
    return commands;
}

// Visits a parent before its children. A false from `visit` ends the walk of the whole tree, not
// just of the branch below the object.
void Walk(engine::GameObject& object, const std::function<bool(engine::GameObject&)>& visit) {
    // `visit` returns false to stop the walk.
    std::function<bool(engine::GameObject&)> go = [&](engine::GameObject& o) {
        if (!visit(o)) return false;
        for (const auto& child : o.Children())
            if (!go(*child)) return false;
        return true;
    };
    go(object);
}

void WalkAll(engine::Runtime& runtime, const std::function<bool(engine::GameObject&)>& visit) {
    for (engine::GameObject* root : runtime.Scenes().RootsInDrawOrder()) {
        // Walk returns nothing, so this flag carries the stop out of one root's tree and keeps the
        // next roots from being visited.
        bool stop = false;
        Walk(*root, [&](engine::GameObject& o) {
            if (!visit(o)) stop = true;
            return !stop;
        });
        if (stop) return;
    }
}

// Every object at `path` (names joined by "/", the first a scene root), the active ones first.
engine::GameObject* FindByPath(engine::Runtime& runtime, const std::string& path) {
    // "A/B" becomes the names "A" and "B". Even an empty path gives one name, an empty one, so
    // names[0] exists when the descent starts.
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        names.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    engine::GameObject* inactive = nullptr;
    engine::GameObject* active = nullptr;
    std::function<void(engine::GameObject&, size_t)> descend = [&](engine::GameObject& o, size_t depth) {
        // The depth stays within the names because the descent returns at the last one.
        if (active != nullptr || o.Name() != names[depth]) return;
        if (depth + 1 == names.size()) {
            // Siblings may share a name, so the search goes on past an inactive match in case a
            // later branch holds an active one. The first inactive match is kept as the fallback.
            if (o.ActiveInHierarchy()) active = &o;
            else if (inactive == nullptr) inactive = &o;
            return;
        }
        for (const auto& child : o.Children()) descend(*child, depth + 1);
    };
    const std::vector<engine::GameObject*> roots = runtime.Scenes().RootsInDrawOrder();
    for (engine::GameObject* root : roots) descend(*root, 0);
    // The canvas a scene's views sit on may be left out: "GameTable/PlayerHand0/PlayBtn".
    if (active == nullptr && inactive == nullptr)
        for (engine::GameObject* root : roots)
            for (const auto& child : root->Children()) descend(*child, 0);
    // An inactive object is still returned, which lets a failed click say that the target is
    // hidden and not that it is absent.
    return active != nullptr ? active : inactive;
}

// Has the same preference as FindByPath: the first active object ends the walk, and the first
// inactive one serves only when no active one exists.
engine::GameObject* FindByName(engine::Runtime& runtime, const std::string& name) {
    engine::GameObject* inactive = nullptr;
    engine::GameObject* active = nullptr;
    WalkAll(runtime, [&](engine::GameObject& o) {
        if (o.Name() != name) return true;
        if (o.ActiveInHierarchy()) {
            active = &o;
            return false;
        }
        if (inactive == nullptr) inactive = &o;
        return true;
    });
    return active != nullptr ? active : inactive;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string ShownText(const engine::GameObject& object) {
    // Tries the object's own Text, then one in the active children, then one in inactive children
    // as well. The last try is what sets this apart from CaptionOf, so a check can read text that
    // is hidden at the moment.
    if (const auto* t = object.GetComponent<engine::Text>()) return t->GetText();
    if (const auto* t = object.GetComponentInChildren<engine::Text>(false)) return t->GetText();
    if (const auto* t = object.GetComponentInChildren<engine::Text>(true)) return t->GetText();
    return {};
}

// ShownText gives an empty string both for an empty Text and for no Text at all; this tells the
// two apart.
bool HasText(const engine::GameObject& object) {
    return object.GetComponent<engine::Text>() != nullptr || object.GetComponentInChildren<engine::Text>(true) != nullptr;
}

// Prints inactive objects too, two spaces deeper for each level, with position and size cut to
// whole units. Names printed here can be joined with "/" to form the paths that scripts use.
void Dump(engine::Runtime& runtime) {
    std::function<void(const engine::GameObject&, int)> dump = [&](const engine::GameObject& o, int depth) {
        std::string line(static_cast<size_t>(depth) * 2, ' ');
        line += o.Name();
        if (!o.ActiveSelf()) line += " (inactive)";
        if (const auto* rt = o.GetComponent<engine::RectTransform>()) {
            const engine::Rect r = rt->WorldRect();
            line += " [" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
                    std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + "]";
        }
        if (const auto* b = o.GetComponent<engine::Button>()) line += b->IsInteractable() ? " button" : " button (off)";
        if (const auto* g = o.GetComponent<engine::CanvasGroup>()) line += " alpha " + std::to_string(g->Alpha).substr(0, 4);
        if (const auto* t = o.GetComponent<engine::Text>()) line += " \"" + t->GetText() + "\"";
        std::printf("%s\n", line.c_str());
        for (const auto& child : o.Children()) dump(*child, depth + 1);
    };
    for (engine::GameObject* root : runtime.Scenes().RootsInDrawOrder()) dump(*root, 0);
    // Pushes the text out now, so it does not sit in the output buffer while the game goes on.
    std::fflush(stdout);
}

} // namespace

bool ScriptRunner::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": the script cannot be read";
        return false;
    }
    return Parse(in, path, error);
}

// Stops at the first problem and names its line. Steps are appended, so the ones before a bad line
// remain in the list.
bool ScriptRunner::Parse(std::istream& in, const std::string& name, std::string& error) {
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        auto [command, argument] = SplitFirst(line);
        const std::string where = name + ":" + std::to_string(number) + ": ";
        if (Commands().count(command) == 0) {
            error = where + "unknown command " + Quoted(command) + " in " + Quoted(line);
            return false;
        }
        // The trimmed line is kept with the step so that a failure message can quote it as
        // written.
        Step step{command, argument, {}, 0, number, line};
        const bool needsArgument = command != "dump";
        if (needsArgument && argument.empty()) {
            error = where + command + " needs an argument";
            return false;
        }
        if (command == "expect" || command == "expect-name") {
            // The target ends at the first blank, so it cannot contain one, while the text can:
            // "expect-name Pot 250 chips" looks for "250 chips" on "Pot". With nothing after the
            // target, the check is for an empty text.
            auto [target, text] = SplitFirst(argument);
            step.Argument = target;
            step.Text = text;
        } else if (command == "frames" || command == "expect-purse") {
            // The range applies to "frames" only; a purse is compared with any whole number,
            // negative ones included.
            if (!ParseInt(argument, step.Count) || (command == "frames" && (step.Count < 0 || step.Count > 100'000'000))) {
                error = where + command + " needs a whole number, not " + Quoted(argument);
                return false;
            }
        } else if (command == "wait") {
            double seconds = 0;
            if (!ParseSeconds(argument, seconds)) {
                error = where + "wait needs a number of seconds, not " + Quoted(argument);
                return false;
            }
            // Rounds to the nearest frame: 0.5 s is 30 frames, and 0.001 s is 0.06 of a frame, so
            // it becomes 0 and does not wait at all.
            step.Count = std::llround(seconds * kFramesPerSecond);
        }
        _steps.push_back(std::move(step));
    }
    // The read loop ends in the same way at the end of the file and on a read error; only badbit
    // tells a broken read from a finished script.
    if (in.bad()) {
        error = name + ": the script cannot be read";
        return false;
    }
    return true;
}

ScriptRunner::Status ScriptRunner::BeforeFrame(engine::Runtime& runtime) {
    if (_status != Status::Running) return _status;
    if (_wait > 0) {
        --_wait;
        return _status;
    }
    while (_next < _steps.size()) {
        // Unlike a loop that counts up first, the step is passed only once it is finished, so a
        // click or check that has to be repeated stays the current one.
        const Step& step = _steps[_next];
        if (step.Command == "frames" || step.Command == "wait") {
            ++_next;
            // With "frames 3" this call leaves 2, the next two calls count to 1 and 0, and the
            // fourth call runs the next line: three frames have then passed. "frames 0" goes on
            // within this call.
            _wait = step.Count;
            if (_wait > 0) {
                --_wait; // this frame is the first of them
                return _status;
            }
            continue;
        }
        if (step.Command == "dump") {
            Dump(runtime);
            ++_next;
            continue;
        }
        if (step.Command == "scene") {
            // The return lets a frame pass before the next line. Clicks that follow are held back
            // by Click while the load is pending.
            runtime.Scenes().LoadScene(step.Argument);
            ++_next;
            return _status;
        }
        if (step.Command == "key") {
            runtime.GetInput().PressKey(step.Argument);
            ++_next;
            return _status; // the key is down in the coming frame
        }
        std::string found;
        if (Attempt(runtime, step, found)) {
            // Each step starts with its full patience, however long the one before it took.
            _tries = 0;
            ++_next;
            // A click takes effect in the frames that follow; a check lets the next line run at once.
            if (step.Command.rfind("click", 0) == 0) return _status;
            continue;
        }
        // The 180th failed attempt in a row ends the script, and the reason reported is the one
        // from that last attempt.
        if (++_tries < kPatienceFrames) return _status; // try again next frame
        Fail(runtime, step, found);
        return _status;
    }
    // Reached when no step is left, so an empty script passes on the first call. When the last
    // line is a click or a key, its frame runs first and the pass is reported on the next call.
    _status = Status::Passed;
    return _status;
}

bool ScriptRunner::Attempt(engine::Runtime& runtime, const Step& step, std::string& found) {
    // Matches by the start of the word, so "click", "click-name" and "click-path" all go to Click.
    if (step.Command.rfind("click", 0) == 0) return Click(runtime, step, found);
    if (step.Command == "expect" || step.Command == "expect-name") return Expect(runtime, step, found);
    if (step.Command == "expect-purse") {
        const int64_t purse = CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Bankroll;
        found = "the purse is " + std::to_string(purse);
        return purse == step.Count;
    }
    if (step.Command == "log") {
        if (_log == nullptr) {
            found = "no log is kept";
            return false;
        }
        // The whole message must be equal, not just contain the text. All kept entries are
        // searched, so a line logged before the script came this far counts too.
        for (const auto& entry : _log->Entries())
            if (entry.Message == step.Argument) return true;
        found = "no log line reads " + Quoted(step.Argument);
        return false;
    }
    found = "unknown command";
    return false;
}

// Only the centre is tested, because that is where the click will land. A button covered at its
// edge passes; one whose centre lies under another object does not, since the hit must be this
// very control.
bool ScriptRunner::IsReachable(engine::Runtime& runtime, const engine::Selectable& button) {
    const auto* rect = button.GetComponent<engine::RectTransform>();
    if (rect == nullptr || !button.IsInteractable() || !button.IsActiveAndEnabled()) return false;
    const std::vector<engine::GameObject*> roots = runtime.Scenes().RootsInDrawOrder();
    const engine::HitResult hit = engine::HitTest::At(roots, rect->WorldRect().Center());
    return hit.Control == &button;
}

std::string ScriptRunner::CaptionOf(const engine::GameObject& object) {
    if (const auto* t = object.GetComponent<engine::Text>()) return t->GetText();
    if (const auto* t = object.GetComponentInChildren<engine::Text>(false)) return t->GetText();
    return {};
}

// Works in three stages: gather the controls that match, click the first one that can be reached,
// and if there is none explain what stands in the way of the first match. Each false counts as a
// failed attempt, and BeforeFrame comes back next frame.
bool ScriptRunner::Click(engine::Runtime& runtime, const Step& step, std::string& found) {
    if (runtime.Scenes().IsLoadPending()) {
        found = "a scene is still loading";
        return false;
    }
    // click <label> takes buttons (they carry the captions); by name or path any control will do (a
    // slider takes the click at its centre, a toggle flips).
    std::vector<engine::Selectable*> matches;
    if (step.Command == "click-path") {
        // May be an inactive object; IsReachable then refuses it below and the message says it is
        // hidden.
        engine::GameObject* object = FindByPath(runtime, step.Argument);
        if (object == nullptr) {
            found = "nothing at " + Quoted(step.Argument);
            return false;
        }
        auto* control = object->GetComponent<engine::Selectable>();
        if (control == nullptr) {
            found = Quoted(step.Argument) + " is no button";
            return false;
        }
        matches.push_back(control);
    } else {
        const bool byName = step.Command == "click-name";
        // The walk does not stop at the first match: a hidden view may hold a button with the same
        // caption as the visible one, and which of them can be clicked is decided afterwards.
        WalkAll(runtime, [&](engine::GameObject& o) {
            if (byName) {
                if (auto* c = o.GetComponent<engine::Selectable>(); c != nullptr && o.Name() == step.Argument)
                    matches.push_back(c);
            } else if (auto* b = o.GetComponent<engine::Button>(); b != nullptr && CaptionOf(o) == step.Argument) {
                matches.push_back(b);
            }
            return true;
        });
        if (matches.empty()) {
            found = byName ? "no button is named " + Quoted(step.Argument) : "no button reads " + Quoted(step.Argument);
            return false;
        }
    }
    for (engine::Selectable* button : matches) {
        if (!IsReachable(runtime, *button)) continue;
        // A button is clicked once it has been on screen for a whole frame, as a player would see it
        // first: one that has just been made may not have started (nor wired its click) yet.
        if (button != _seen) {
            // Returning false makes this look like a miss, so the click comes at the next attempt,
            // a frame later. If a different control is the first reachable one by then, the wait
            // starts again with that one.
            _seen = button;
            found = Quoted(button->Object().Name()) + " has only just shown";
            return false;
        }
        // Cleared before the click, so a later step on the same button waits its frame again, and
        // so does a retry after a click that had no effect.
        _seen = nullptr;
        const engine::Vec2 center = button->GetComponent<engine::RectTransform>()->WorldRect().Center();
        if (runtime.GetInput().Click(engine::Input::ToUiPoint(center))) return true;
        found = Quoted(button->Object().Name()) + " did not react to the click";
        return false;
    }
    // Say why the first match could not be clicked.
    engine::Selectable* first = matches.front();
    const std::string what = Quoted(first->Object().Name());
    // The causes are tested from the broadest to the narrowest: a hidden or disabled control is
    // named as such, and only a control that passes both is described by what lies over its
    // centre.
    if (!first->Object().ActiveInHierarchy()) found = what + " is hidden (inactive)";
    else if (!first->IsInteractable()) found = what + " is not interactable";
    else {
        const auto* rect = first->GetComponent<engine::RectTransform>();
        // Without a RectTransform there is no centre to test, and the empty result leads to the
        // "nothing that takes clicks" wording.
        const engine::HitResult hit =
            rect ? engine::HitTest::At(runtime.Scenes().RootsInDrawOrder(), rect->WorldRect().Center()) : engine::HitResult{};
        found = what + " is covered by " + (hit.Target ? Quoted(hit.Target->Name()) : std::string("nothing that takes clicks"));
    }
    // With three matches the message describes the first and adds "and 2 more".
    if (matches.size() > 1) found += " (and " + std::to_string(matches.size() - 1) + " more that cannot be clicked)";
    return false;
}

// Sets `found` at each stage, so a failure tells a missing object from one without text and from
// one with the wrong text. The comparison is exact, including case and inner blanks.
bool ScriptRunner::Expect(engine::Runtime& runtime, const Step& step, std::string& found) {
    engine::GameObject* object =
        step.Command == "expect" ? FindByPath(runtime, step.Argument) : FindByName(runtime, step.Argument);
    if (object == nullptr) {
        found = "nothing " + std::string(step.Command == "expect" ? "at " : "named ") + Quoted(step.Argument);
        return false;
    }
    if (!HasText(*object)) {
        found = Quoted(step.Argument) + " shows no text";
        return false;
    }
    const std::string shown = ShownText(*object);
    found = Quoted(step.Argument) + " reads " + Quoted(shown);
    return shown == step.Text;
}

// Uses the same reachability test as Click, so the list names what a click could really have hit
// at this moment.
std::string ScriptRunner::ClickableNow(engine::Runtime& runtime) {
    std::string list;
    size_t count = 0;
    WalkAll(runtime, [&](engine::GameObject& o) {
        if (auto* b = o.GetComponent<engine::Button>(); b != nullptr && IsReachable(runtime, *b)) {
            // The count goes on past 24 though the list does not, which is how the line after the
            // walk knows whether to add the dots: 24 buttons give none, 25 do.
            if (count++ < 24) {
                const std::string caption = CaptionOf(o);
                list += (list.empty() ? "" : ", ") + o.Name() + (caption.empty() ? "" : " " + Quoted(caption));
            }
        }
        return true;
    });
    if (count > 24) list += ", ...";
    return list.empty() ? "none" : list;
}

// Setting the status makes this the last step that runs. The list of buttons is built now, while
// the screen is still the one the click failed on.
void ScriptRunner::Fail(engine::Runtime& runtime, const Step& step, const std::string& found) {
    _status = Status::Failed;
    _failure = "line " + std::to_string(step.Line) + ": " + step.Source + ": " + found;
    if (step.Command.rfind("click", 0) == 0) _failure += "; buttons that can be clicked: " + ClickableNow(runtime);
}

} // namespace holdem
