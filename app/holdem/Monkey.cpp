/*
 * Plays random input into the running game and checks its records after each frame. Run repeats
 * one cycle: Act may queue a key or a click, the runtime ticks once, and Check looks at the state
 * that results. Check compares the bankroll with a baseline taken by Rebase, and takes a new
 * baseline when the campaign count changes or a mismatch has been noted. Logged errors arrive from
 * outside, through counters held by reference that a CountingSink can fill while the game runs.
 * Summary turns both sources into one report.
 */
#include "app/holdem/Monkey.h"

#include <array>
#include <functional>

#include "app/holdem/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "flow/CrossSceneData.h"
#include "flow/GameState.h"
#include "scenes/GameTableScene.h"

namespace holdem {

namespace {

// Caps both the kept error texts and the kept faults, so a run that fails on each hand cannot grow
// them without end.
constexpr size_t kKeptFaults = 10;

// The keys a player has: the back key and the table's shortcuts.
constexpr std::array<const char*, 14> kKeys = {"back", "Return", "1", "2", "3", "4", "5",
                                               "Up", "Down", "P", "C", "S", "A", "K"};

} // namespace

void Monkey::CountingSink::Write(engine::LogLevel level, std::string_view message) {
    // Warnings are counted without their text; the next line then drops every level but errors.
    if (level == engine::LogLevel::Warning) ++Counts.Warnings;
    if (level != engine::LogLevel::Error) return;
    ++Counts.Errors;
    if (Counts.FirstErrors.size() < kKeptFaults) Counts.FirstErrors.emplace_back(message);
}

// The runtime and the counters are kept as references, so both must outlive the monkey. The
// baseline is whatever CrossSceneData holds at this moment.
Monkey::Monkey(engine::Runtime& runtime, uint64_t seed, const Counters& log)
    // Its own generator: the monkey's choices do not move the deals the seed gives.
    : _runtime(runtime), _random(seed ^ 0x6d6f6e6b6579ull), _log(log) {
    Rebase();
}

// The four values must be taken together: Check works with differences against them, and a
// baseline mixed from two moments would report a fault that never happened.
void Monkey::Rebase() {
    const PlayerStats& stats = CrossSceneData::CurrentPlayerStats;
    _baseBankroll = stats.ActiveSideHustle.Bankroll;
    _baseReturned = stats.SideHustleData.TotalReturned;
    _baseRisked = stats.SideHustleData.TotalRisked;
    _baseCampaigns = stats.SideHustleData.NumCampaigns;
}

bool Monkey::Run(int64_t frames) {
    constexpr float kFrame = 1.0f / 60.0f;
    // The counter is a member so that a fault can name its frame; a second Run starts it at 0
    // again while the other counts go on.
    for (_frame = 0; _frame < frames; ++_frame) {
        Act();
        _runtime.Tick(kFrame);
        Check();
    }
    // The error count covers the whole life of the counters, so an error logged before Run also
    // makes the result false.
    return _faults.empty() && _log.Errors == 0;
}

void Monkey::Act() {
    if (_runtime.Scenes().IsLoadPending()) return;
    // A quick player: a tap or a key every few frames (about fifteen a second), so animations are cut
    // short as often as they run out.
    if (_random.Range(0, 4) != 0) return;
    // The upper bound of Range is exclusive, as indexing with kKeys.size() needs. One action in
    // ten is a key, so about 1.5 keys and 13.5 click attempts a second.
    if (_random.Range(0, 10) == 0) {
        _runtime.GetInput().PressKey(kKeys[static_cast<size_t>(_random.Range(0, static_cast<int32_t>(kKeys.size())))]);
        ++_keys;
        return;
    }
    // Collected anew for each action, so no button pointer is held across a tick.
    std::vector<engine::Button*> buttons;
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
        // An inactive object hides its whole subtree, so its children are not visited.
        if (!o.ActiveSelf()) return;
        if (auto* b = o.GetComponent<engine::Button>(); b != nullptr && ScriptRunner::IsReachable(_runtime, *b))
            buttons.push_back(b);
        for (const auto& child : o.Children()) walk(*child);
    };
    for (engine::GameObject* root : _runtime.Scenes().RootsInDrawOrder()) walk(*root);
    if (buttons.empty()) return;
    engine::Button* pick = buttons[static_cast<size_t>(_random.Range(0, static_cast<int32_t>(buttons.size())))];
    // No null test is needed: IsReachable has turned away buttons without a RectTransform.
    const engine::Vec2 center = pick->GetComponent<engine::RectTransform>()->WorldRect().Center();
    _runtime.GetInput().Click(engine::Input::ToUiPoint(center));
    ++_clicks;
}

void Monkey::Check() {
    if (const engine::Scene* scene = _runtime.Scenes().ActiveScene(); scene != nullptr && scene->Name() != _lastScene) {
        _lastScene = scene->Name();
        ++_sceneLoads;
    }
    const PlayerStats& stats = CrossSceneData::CurrentPlayerStats;
    // This comes before the bankroll check, so a hand of a new campaign is not measured against
    // the old campaign's baseline.
    if (stats.SideHustleData.NumCampaigns != _baseCampaigns) {
        ++_campaigns;
        Rebase();
    }
    GameState& game = GameTableScene::SharedGameState(_runtime);
    const bool onTable = _lastScene == GameTableScene::Name;
    const bool inResults = onTable && game.CurrentHandState == GameState::HandState::HandResults;
    // Only the frame that enters the results counts; the table may stay there for many frames, and
    // the hand is still checked once.
    const bool reachedResults = inResults && !_inResults;
    _inResults = inResults;
    const bool matchOver = onTable && game.CurrentHandState == GameState::HandState::GameResults;
    if (matchOver && !_matchOver) ++_matches;
    _matchOver = matchOver;
    if (!reachedResults || !CrossSceneData::IsSideHustle()) return;
    ++_handResults;
    // With a base of 1000, 50 more risked and 120 more returned, the bankroll must be 1000 + 120 -
    // 50 = 1070.
    const int64_t expected =
        _baseBankroll + (stats.SideHustleData.TotalReturned - _baseReturned) - (stats.SideHustleData.TotalRisked - _baseRisked);
    const int64_t bankroll = stats.ActiveSideHustle.Bankroll;
    if (bankroll != expected) {
        if (_faults.size() < kKeptFaults)
            _faults.push_back("frame " + std::to_string(_frame) + ": bankroll " + std::to_string(bankroll) + ", but the " +
                              "statistics make it " + std::to_string(expected));
        Rebase(); // count on from here, so one fault is told once
    }
}

std::string Monkey::Summary() const {
    std::string s = "monkey: " + std::to_string(_frame) + " frames, " + std::to_string(_clicks) + " clicks, " +
                    std::to_string(_keys) + " keys, " + std::to_string(_sceneLoads) + " scene changes, " +
                    std::to_string(_handResults) + " campaign hands checked, " + std::to_string(_campaigns) +
                    " new campaigns, " + std::to_string(_matches) + " Showdown matches ended; log: " + std::to_string(_log.Warnings) + " warnings, " +
                    std::to_string(_log.Errors) + " errors";
    // The list may be shorter than the count above: 25 errors give 10 lines here.
    for (const std::string& e : _log.FirstErrors) s += "\n  error: " + e;
    for (const std::string& f : _faults) s += "\n  fault: " + f;
    return s;
}

} // namespace holdem
