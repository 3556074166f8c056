#include "bots/harness/BotView.h"

#include <algorithm>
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
    _cancelRequested = _cancelled = false;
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
    _actingOrder.clear();
    for (const auto& bot : _bots) _actingOrder.push_back(bot.get());
    for (Bot_Base* bot : _actingOrder) bot->NewMatch();

    if (MatchWinsLeaderboard) MatchWinsLeaderboard->ClearBoard(static_cast<int32_t>(_bots.size()));
    _testState = TestStates::InProgress;
    StartMatch();
}

uint64_t BotView::MatchSeedFor(uint64_t seed, int64_t index) {
    const auto mix = [](uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    return mix(mix(seed + 0x9E3779B97F4A7C15ull) + static_cast<uint64_t>(index) * 0xD1B54A32D192ED03ull);
}

template <class F>
void BotView::WithMatchRandom(F&& fn) {
    if (!MatchSeed) {
        fn();
        return;
    }
    engine::Random* previous = engine::SetCurrentRandom(&_matchRandom);
    fn();
    engine::SetCurrentRandom(previous);
}

void BotView::StartMatch() {
    if (MatchSeed) _matchRandom.Reseed(MatchSeedFor(*MatchSeed, FirstMatchIndex + _completedMatches));
    WithMatchRandom([this] { GameStateSync->Raise_NewGame(); });
}

bool BotView::CancelIfAsked() {
    if (!_cancelRequested) return false;
    _cancelled = true;
    _testState = TestStates::PendingCancel;
    return true;
}

void BotView::OnExit() { GetRuntime().Scenes().LoadScene("MainMenu"); }

void BotView::OnUpdate(float) {
    switch (_testState) {
    case TestStates::InProgress:
        if (_advanceGameState && GameStateSync) {
            _advanceGameState = false;
            WithMatchRandom([this] { GameStateSync->Raise_AdvanceToNextHandState(); });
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
    // Bots act in the order they were made in, every match: smart swaps change the cards the
    // later bots see, so an order carried over from earlier matches would make a match's
    // outcome depend on what was played before it.
    switch (state) {
    case HandState::Ante:
        for (Bot_Base* bot : _actingOrder) bot->Ante();
        break;
    case HandState::Deal: {
        RoundData& round = GameStateSync->CurrentRound();
        round.DealDeck();
        // Each bot gets lists of its own holding the round's card objects (refilled in place:
        // nothing keeps the old lists).
        for (Bot_Base* bot : _actingOrder) {
            auto& hands = bot->CheatedPlayerHands;
            hands.resize(round.PlayerHands.size());
            for (size_t h = 0; h < hands.size(); ++h) hands[h].assign(round.PlayerHands[h].begin(), round.PlayerHands[h].end());
        }
        break;
    }
    case HandState::PreFlop:
        for (Bot_Base* bot : _actingOrder) bot->PlayAllHands(4);
        break;
    case HandState::Flop:
        for (Bot_Base* bot : _actingOrder) bot->PlayAllHands(3);
        break;
    case HandState::Turn:
        for (Bot_Base* bot : _actingOrder) bot->PlayAllHands(2);
        break;
    case HandState::River:
        for (Bot_Base* bot : _actingOrder) bot->PlayAllHands(1);
        break;
    case HandState::RevealHouseHand:
        GameStateSync->CurrentRound().CalulateHandResultsForBots(_bots);
        break;
    case HandState::HandResults:
        for (Bot_Base* bot : _actingOrder) bot->HandComplete();
        ++_completedRounds;
        // A campaign's match never ends, so its run counts rounds, and ends after as many
        // rounds as it was given matches.
        if (CrossSceneData::IsSideHustle()) {
            RefreshMatchCountDisplay();
            if (_completedRounds >= _numMatchesToPlay) _testState = TestStates::Complete;
            else CancelIfAsked();
        }
        break;
    case HandState::GameResults:
        ++_completedMatches;
        RefreshMatchCountDisplay();
        if (MatchWinsLeaderboard) {
            // The board ranks from the order the bots were made in, so bots with equal wins
            // always list alike, however the matches before went.
            for (size_t i = 0; i < _actingOrder.size() && i < _bots.size(); ++i) {
                if (_bots[i].get() == _actingOrder[i]) continue;
                const auto it = std::find_if(_bots.begin() + static_cast<std::ptrdiff_t>(i) + 1, _bots.end(),
                                             [&](const auto& bot) { return bot.get() == _actingOrder[i]; });
                if (it != _bots.end()) std::swap(_bots[i], *it);
            }
            MatchWinsLeaderboard->UpdateLeaderboard_MatchWins(_bots);
        }
        if (_completedMatches >= _numMatchesToPlay) {
            _testState = TestStates::Complete;
        } else if (!CancelIfAsked()) {
            for (Bot_Base* bot : _actingOrder) bot->NewMatch();
            StartMatch();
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
