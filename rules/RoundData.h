#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "rules/CardModel.h"
#include "rules/DownloadableSettings.h"
#include "rules/HandDiscovery.h"
#include "rules/HandScoreBreakdown.h"
#include "rules/Saturate.h"
#include "rules/StakesModel.h"

namespace holdem {

// One round: the deck, the dealt cards, each hand's stakes and result, and the
// round's totals. Every card of every list comes from this round's own deck.
class Bot_Base;

class RoundData {
public:
    // `settings` must outlive the record (it belongs to the game state for the whole run).
    explicit RoundData(const DownloadableSettings& settings);

    // Makes this record exactly what RoundData(settings) would make, keeping its storage where
    // it can (a new match replays every record; the bot harness plays thousands a second).
    void Reset(const DownloadableSettings& settings);

    CardList Deck;
    CardList HouseHand;
    std::vector<CardList> PlayerHands;
    CardList CommunityCards;
    CardList CheatCards;
    BestHand BestPossibleShowdownHand;
    BestHand BestHouseHand;
    bool DealerQualified = false;
    std::vector<StakesModel> HandStakes;
    std::vector<HandScoreBreakdown> HandScores;
    // Seconds left on the round clock when play ended; written by the table.
    int32_t SecondsRemaining = 0;

    int32_t Staked() const { return _staked; }
    int32_t Returned() const { return _returned; }
    int32_t Gain() const { return SaturateInt32(int64_t{_returned} - _staked); }
    // Time bonus: points per second times seconds left, rounded half to even.
    int32_t TimeScore() const;
    const DownloadableSettings& Settings() const { return *_settings; }

    // A fresh shuffled deck: community cards, the player hands, the house hand, the sleeve.
    // Stakes, results and the clock are left alone.
    void DealDeck();
    // Evaluates and scores every player hand against the house. Accumulates: call once per deal.
    void CalulateHandResults();
    // Every bot's hands (its own lists, its swaps applied) against this round's house hand,
    // into each bot's scores and match totals. The round's own totals are not touched.
    void CalulateHandResultsForBots(const std::vector<std::unique_ptr<Bot_Base>>& bots);
    // Showdown only: the best hand that all player, sleeve and community cards allow.
    void FindBestPossibleShowdownHand();
    // Showdown: what the round returned plus the time bonus; campaign: the round's gain.
    int32_t GetRoundScore() const;
    void ClearScores() { _staked = _returned = 0; }
    // Gives the player hand 0 the house's cards when no player hand would win or push.
    void MakeSureOnePlayerHandWins();

private:
    const DownloadableSettings* _settings;
    int32_t _staked = 0;
    int32_t _returned = 0;
};

} // namespace holdem
