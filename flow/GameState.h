#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "flow/BaseEvent.h"
#include "rules/DownloadableSettings.h"
#include "rules/RoundData.h"

namespace holdem {

class GameStateListener;

// The game at the table: its parameters, the phase of the current hand, the
// rounds with their cards and results, the Showdown clock and boosters and the
// campaign purse. A shared asset for the whole run. Views and bots change the
// game only through the Raise_ operations and hear of changes only through the
// four notifications (hand state, purse, boosters, score), always full values.
class GameState : public BaseEvent<GameStateListener> {
public:
    enum class HandState : int32_t {
        Ante = 0,            // campaign only: the player sets Trips and Ante
        Deal = 1,            // Showdown rounds start here
        PreFlop = 2,
        Flop = 3,
        Turn = 4,
        River = 5,
        RevealHouseHand = 6, // the house hand is shown, results computed
        HandResults = 7,     // purse credited, statistics updated
        GameResults = 8,     // Showdown only: the match is over
    };

    GameState();

    DownloadableSettings Settings;
    HandState CurrentHandState = HandState::Ante;
    int32_t BoostsRemaining = 0;
    // The Showdown match clock; set at a new game, counted down by the header.
    int32_t SecondsRemaining = 0;
    // From 1.
    int32_t CurrentRoundNum = 0;
    // One record per round of a Showdown match; the campaign plays record 1 every round.
    std::vector<RoundData> RoundInfo;

    // The record of the current round. Before the first game an empty stand-in;
    // with a round number out of range the same, with an error logged.
    RoundData& CurrentRound();
    const RoundData& CurrentRound() const;
    int32_t CurrentRoundScore() const { return CurrentRound().GetRoundScore(); }
    // The campaign bankroll itself (CrossSceneData::CurrentPlayerStats), stored at the next save.
    int32_t PurseRemaining() const;
    void SetPurseRemaining(int32_t value);
    // What the player can stake with: the purse in the campaign, boosters in Showdown.
    int32_t CurrencyRemaining() const;
    bool IsFinalRound() const;
    int32_t GetMatchScore() const;

    // Operations that notify.
    void Raise_NewGame();
    void Raise_AdvanceToNextHandState();
    // Plays hand `handNum` (0-based): campaign, `stakes` is the Play amount; Showdown,
    // the boosters spent. The views check CurrencyRemaining first.
    void Raise_PlayStakes(int32_t handNum, int32_t stakes);
    void Raise_PurseSet(int32_t amt);
    void Raise_PurseModify(int32_t delta);
    void Raise_BoosterSet(int32_t amt);
    void Raise_BoosterModify(int32_t delta);
    void Raise_ScoreSet(int32_t score);

    // Results of the current round; the table calls it once when it shows the house hand.
    void CalulateHandResults();

    // The steps of a new round.
    void InitNextRound(bool isNewGame = false);
    void SetRoundStartHandState();
    void SetMinStakes();
    void CurrencySetForGameStart();
    void CurrencyUpdateForNextRound();

private:
    void NotifyHandState();
    void NotifyPurse();
    void NotifyBoosters();
    void SaveStats();

    // Stands in for CurrentRound when there is none, so a misplaced call cannot crash.
    std::unique_ptr<RoundData> _noRound;
};

const char* ToString(GameState::HandState state);

} // namespace holdem
