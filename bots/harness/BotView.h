#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "flow/GameState.h"

namespace engine {
class Button;
class CanvasGroup;
class Dropdown;
class IntInputField;
class Text;
} // namespace engine

namespace holdem {

class Bot_Base;
class BotLeaderboardView;

enum class TestStates : int32_t { Idle = 0, InProgress = 1, Complete = 2, PendingCancel = 3 };

// The bot test harness on the table scene. While a bot test runs it drives the
// table's state machine itself, one state per frame, and lets every bot act at
// each state; the table's own views stand aside.
class BotView : public engine::Component {
public:
    BotView();
    ~BotView() override;

    GameState* GameStateSync = nullptr;
    engine::Text* CompletedMatchCount = nullptr;
    engine::Button* StartBtn = nullptr;
    engine::Button* ExitBtn = nullptr;
    // Matches to play, 1 or more; a SideHustle run (whose match never ends) plays that many rounds.
    engine::IntInputField* NumMatchesInput = nullptr;
    engine::IntInputField* NumRandBotsInput = nullptr;
    // Option 0 = Showdown, option 1 = SideHustle.
    engine::Dropdown* GameModeDropDown = nullptr;
    BotLeaderboardView* MatchWinsLeaderboard = nullptr;
    // Says why a run did not start; may be left unset (the counter text says it then).
    engine::Text* StatusTxt = nullptr;
    // When set, each match deals and draws from a generator of its own, seeded by this seed and
    // the match's index (the run's first match is FirstMatchIndex), so a match plays the same
    // whatever was played before it and wherever it runs. Unset: the engine's random source.
    std::optional<uint64_t> MatchSeed;
    int64_t FirstMatchIndex = 0;

    void ShowCanvas(bool showIt = true);
    // The start button. (OnStart is the engine's first-frame hook.)
    void OnClick_Start();
    // The exit button: back to the main menu.
    void OnExit();
    void OnGameStateChanged(GameState::HandState state);
    void RefreshMatchCountDisplay();
    // Ends the run once the match in play (a round in SideHustle) is over; its board then
    // holds every match played in full.
    void CancelAfterThisMatch() { _cancelRequested = true; }
    bool WasCancelled() const { return _cancelled; }
    // The generator of match `index` of a run seeded with `seed`.
    static uint64_t MatchSeedFor(uint64_t seed, int64_t index);

    TestStates TestState() const { return _testState; }
    int32_t CompletedMatches() const { return _completedMatches; }
    int32_t NumMatchesToPlay() const { return _numMatchesToPlay; }
    // Rounds finished in this run; a SideHustle run counts nothing else.
    int64_t CompletedRounds() const { return _completedRounds; }
    // The bots as the board ranks them (after a match); ActingOrder() is the order they were
    // created in, in which they act in every match.
    const std::vector<std::unique_ptr<Bot_Base>>& Bots() const { return _bots; }
    const std::vector<Bot_Base*>& ActingOrder() const { return _actingOrder; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate(float dt) override;

private:
    void SetStatus(const std::string& text);
    void StartMatch();
    // Ends the run here when a cancel was asked for; true when it did.
    bool CancelIfAsked();
    // Runs `fn` with this match's generator as the current random source, when the run is seeded.
    template <class F>
    void WithMatchRandom(F&& fn);

    int32_t _numMatchesToPlay = 0;
    int32_t _completedMatches = 0;
    int64_t _completedRounds = 0;
    std::vector<std::unique_ptr<Bot_Base>> _bots;
    std::vector<Bot_Base*> _actingOrder;
    engine::SeededRandom _matchRandom{0};
    bool _cancelRequested = false;
    bool _cancelled = false;
    engine::CanvasGroup* _canvasGroup = nullptr;
    TestStates _testState = TestStates::Idle;
    bool _advanceGameState = false;
};

} // namespace holdem
