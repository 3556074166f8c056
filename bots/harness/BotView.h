#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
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

    void ShowCanvas(bool showIt = true);
    // The start button. (OnStart is the engine's first-frame hook.)
    void OnClick_Start();
    // The exit button: back to the main menu.
    void OnExit();
    void OnGameStateChanged(GameState::HandState state);
    void RefreshMatchCountDisplay();

    TestStates TestState() const { return _testState; }
    int32_t CompletedMatches() const { return _completedMatches; }
    int32_t NumMatchesToPlay() const { return _numMatchesToPlay; }
    // Rounds finished in this run; a SideHustle run counts nothing else.
    int64_t CompletedRounds() const { return _completedRounds; }
    const std::vector<std::unique_ptr<Bot_Base>>& Bots() const { return _bots; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate(float dt) override;

private:
    void SetStatus(const std::string& text);

    int32_t _numMatchesToPlay = 0;
    int32_t _completedMatches = 0;
    int64_t _completedRounds = 0;
    std::vector<std::unique_ptr<Bot_Base>> _bots;
    engine::CanvasGroup* _canvasGroup = nullptr;
    TestStates _testState = TestStates::Idle;
    bool _advanceGameState = false;
};

} // namespace holdem
