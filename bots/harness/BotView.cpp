#include "bots/harness/BotView.h"

#include <optional>

#include "bots/Bot_Base.h"
#include "bots/Bot_Conserve.h"
#include "bots/Bot_Random.h"
#include "bots/Bot_Risky.h"
#include "bots/harness/BotLeaderboardView.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/IntInputField.h"
#include "engine/ui/Text.h"
#include "flow/CrossSceneData.h"
#include "framework/ui/FormatNumber.h"
#include "rules/RoundData.h"

namespace holdem {

BotView::BotView() = default;
BotView::~BotView() = default;

void BotView::OnCreate() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    ShowCanvas(CrossSceneData::IsBotTest);
    // Outside a bot test nothing of the harness runs.
    if (!CrossSceneData::IsBotTest) Object().SetActive(false);
}

void BotView::OnStart() {
    // The input fields take whole numbers only (the field itself refuses anything else).
    if (StartBtn) StartBtn->onClick.Bind(this, [this] { OnClick_Start(); });
    if (ExitBtn) ExitBtn->onClick.Bind(this, [this] { OnExit(); });
}

void BotView::ShowCanvas(bool showIt) {
    if (!_canvasGroup) return;
    _canvasGroup->Alpha = showIt ? 1.0f : 0.0f;
    _canvasGroup->Interactable = showIt;
    _canvasGroup->BlocksInput = showIt;
}

void BotView::SetStatus(const std::string& text) {
    if (StatusTxt) StatusTxt->SetText(text);
    else if (CompletedMatchCount) CompletedMatchCount->SetText(text);
}

void BotView::OnClick_Start() {
    if (!GameStateSync) {
        engine::Log::Error("BotView has no game state; the bot test cannot start");
        return;
    }
    // A count that is missing, not a number or below 1 starts nothing: the run would otherwise
    // go on with a made-up number, or never end. (The command line has the same rule.)
    const std::optional<int32_t> matches = NumMatchesInput ? NumMatchesInput->Value() : std::nullopt;
    const std::optional<int32_t> randomBots = NumRandBotsInput ? NumRandBotsInput->Value() : std::nullopt;
    if (!matches || *matches < 1) {
        SetStatus("Enter the number of matches to play (1 or more; rounds in SideHustle)");
        return;
    }
    if (!randomBots || *randomBots < 0) {
        SetStatus("Enter the number of random bots (0 or more)");
        return;
    }
    SetStatus("");

    _completedMatches = 0;
    _completedRounds = 0;
    _numMatchesToPlay = *matches;
    RefreshMatchCountDisplay();

    if (GameModeDropDown) {
        switch (GameModeDropDown->Value()) {
        case 0: CrossSceneData::GameMode = GameModes::Showdown; break;
        case 1: CrossSceneData::GameMode = GameModes::SideHustle; break;
        default: break;
        }
    }

    GameState& gameState = *GameStateSync;
    _bots.clear();
    _bots.push_back(std::make_unique<Bot_Risky>(gameState));
    _bots.push_back(std::make_unique<Bot_Conserve>(gameState));
    for (int32_t r = 1; r <= *randomBots; ++r) _bots.push_back(std::make_unique<Bot_Random>(gameState, r));
    for (const auto& bot : _bots) bot->NewMatch();

    if (MatchWinsLeaderboard) MatchWinsLeaderboard->ClearBoard(static_cast<int32_t>(_bots.size()));
    _testState = TestStates::InProgress;
    gameState.Raise_NewGame();
}

void BotView::OnExit() { GetRuntime().Scenes().LoadScene("MainMenu"); }

void BotView::OnUpdate(float) {
    switch (_testState) {
    case TestStates::InProgress:
        if (_advanceGameState && GameStateSync) {
            _advanceGameState = false;
            GameStateSync->Raise_AdvanceToNextHandState();
        }
        break;
    case TestStates::Complete:
    case TestStates::PendingCancel:
        _testState = TestStates::Idle;
        break;
    case TestStates::Idle:
        break;
    }
}

void BotView::OnGameStateChanged(GameState::HandState state) {
    // The harness acts only during its own run.
    if (_testState != TestStates::InProgress || !GameStateSync) return;
    using HandState = GameState::HandState;
    switch (state) {
    case HandState::Ante:
        for (const auto& bot : _bots) bot->Ante();
        break;
    case HandState::Deal: {
        RoundData& round = GameStateSync->CurrentRound();
        round.DealDeck();
        // Each bot gets lists of its own holding the round's card objects (refilled in place:
        // nothing keeps the old lists).
        for (const auto& bot : _bots) {
            auto& hands = bot->CheatedPlayerHands;
            hands.resize(round.PlayerHands.size());
            for (size_t h = 0; h < hands.size(); ++h) hands[h].assign(round.PlayerHands[h].begin(), round.PlayerHands[h].end());
        }
        break;
    }
    case HandState::PreFlop:
        for (const auto& bot : _bots) bot->PlayAllHands(4);
        break;
    case HandState::Flop:
        for (const auto& bot : _bots) bot->PlayAllHands(3);
        break;
    case HandState::Turn:
        for (const auto& bot : _bots) bot->PlayAllHands(2);
        break;
    case HandState::River:
        for (const auto& bot : _bots) bot->PlayAllHands(1);
        break;
    case HandState::RevealHouseHand:
        GameStateSync->CurrentRound().CalulateHandResultsForBots(_bots);
        break;
    case HandState::HandResults:
        for (const auto& bot : _bots) bot->HandComplete();
        ++_completedRounds;
        // A campaign's match never ends, so its run counts rounds, and ends after as many
        // rounds as it was given matches.
        if (CrossSceneData::IsSideHustle()) {
            RefreshMatchCountDisplay();
            if (_completedRounds >= _numMatchesToPlay) _testState = TestStates::Complete;
        }
        break;
    case HandState::GameResults:
        ++_completedMatches;
        RefreshMatchCountDisplay();
        if (MatchWinsLeaderboard) MatchWinsLeaderboard->UpdateLeaderboard_MatchWins(_bots);
        if (_completedMatches >= _numMatchesToPlay) {
            _testState = TestStates::Complete;
        } else {
            for (const auto& bot : _bots) bot->NewMatch();
            GameStateSync->Raise_NewGame();
        }
        break;
    }
    _advanceGameState = true;
}

void BotView::RefreshMatchCountDisplay() {
    if (!CompletedMatchCount) return;
    // Rounds in a campaign run, whose matches never end.
    const int64_t done = CrossSceneData::IsSideHustle() ? _completedRounds : _completedMatches;
    std::string text = FormatNumber::AddCommas(done);
    if (done == _numMatchesToPlay && done != 0) text += " Finished";
    CompletedMatchCount->SetText(std::move(text));
}

} // namespace holdem
