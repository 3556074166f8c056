#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rules/CardModel.h"
#include "rules/HandDiscovery.h"
#include "rules/HandScoreBreakdown.h"
#include "rules/StakesModel.h"

namespace holdem {

class DownloadableSettings;
class GameState;
class RoundData;

// A computer player. It plays the very round the table's state machine deals,
// but keeps its own stakes, purse, results and running totals: it never touches
// the human player's stakes, purse or statistics. Strategies supply Ante() and
// PlayAllHands(); everything else (purse and raise rules, hand readers, the
// end-of-round bookkeeping, the card-swap cheats) is common.
class Bot_Base {
public:
    explicit Bot_Base(GameState& gameState);
    virtual ~Bot_Base() = default;
    Bot_Base(const Bot_Base&) = delete;
    Bot_Base& operator=(const Bot_Base&) = delete;

    std::string Name;
    // Money in SideHustle, boosters in Showdown.
    int32_t CurrencyAvailable = 0;
    std::vector<StakesModel> HandStakes;
    std::vector<HandScoreBreakdown> HandScores;
    // The bot's own lists of the round's hands, holding the round's card objects.
    std::vector<CardList> CheatedPlayerHands;
    int32_t MatchWins = 0;
    int32_t MatchTiesForFirst = 0;
    // Totals over the whole run, 64-bit: millions of matches pass any 32-bit sum.
    int64_t Running_Stakes = 0;
    int64_t Running_Returns = 0;
    int64_t Running_Gain() const { return Running_Returns - Running_Stakes; }
    // Stakes and returns of the current match. 64-bit too: a SideHustle run is one match
    // that never ends, so these are its totals over every round.
    int64_t Staked = 0;
    int64_t Returned = 0;
    int64_t Gain() const { return Returned - Staked; }
    // SideHustle: the round of the run after which the bot's purse could no longer pay for any
    // stake (its strategy's rule, CanStake); 0 while it still can. Showdown purses refill: never set.
    int64_t BrokeInRound = 0;
    bool IsBroke() const { return BrokeInRound != 0; }

    // Stakes Trips and Ante of every hand for a new round (SideHustle rounds only).
    virtual void Ante() = 0;
    // Decides the raises of the current betting stage: 4 before the flop, 3, 2, 1 at the river.
    virtual void PlayAllHands(int32_t multiplier) = 0;
    // Whether Ante() would stake anything with the purse as it stands. A strategy with a
    // threshold of its own says so; by default any money at all can be staked.
    virtual bool CanStake() const { return CurrencyAvailable > 0 && !HandStakes.empty(); }

    void NewMatch();
    bool CanPlay(int32_t handNum, int32_t multiplier) const;
    void Play(int32_t handNum, int32_t multiplier);
    HandDiscovery::TwoCardAnalysis GetTwoCardAnalysis(int32_t handNum) const;
    // The hand with the community cards visible in the current state.
    BestHand GetBestHand(int32_t handNum) const;

    // What the strategies read of GetBestHand: its rank, the rank of its pair (a Pair hand),
    // and whether a HighCard hand holds four cards of one suit among its five.
    struct BestHandReading {
        HandRank Rank = HandRank::HighCard;
        int32_t PairRank = 0;
        bool HighCardFlushDraw = false;
        friend bool operator==(const BestHandReading&, const BestHandReading&) = default;
    };
    static BestHandReading Read(const BestHand& best);
    // The same answers as Read(GetBestHand(handNum)), without building the hand.
    BestHandReading ReadBestHand(int32_t handNum) const;
    void HandComplete();

    void SmartCardSwapCheat();
    void SmartCardSwapCheat_2Card();
    void SmartCardSwapCheat_1Card();
    // lhs < rhs, positions in the hand's combined list: 0 and 1 the hand, 2 + s sleeve card s.
    void swapCardsByIndex(int32_t lhs, int32_t rhs, int32_t playerHand);

    GameState& GameStateSync() const { return *_gameStateSync; }

protected:
    const DownloadableSettings& _settings() const;
    RoundData& CurrentRound() const;
    int32_t NumHands() const;
    // Community cards visible in the current state: 3 at the flop, 4 at the turn, else 5.
    size_t VisibleCommunityCards() const;
    // Every Ante() starts from no Trips and no Ante (HandComplete resets the play stakes).
    void ClearAnteStakes();
    // A single-precision product rounded to the nearest integer, halves to even.
    static int32_t RoundHalfEven(float value);

    GameState* _gameStateSync;

private:
    // What Staked and Returned held when the last round was booked, so the
    // running totals add each round's own amounts once.
    int64_t _bookedStaked = 0;
    int64_t _bookedReturned = 0;
    // Rounds booked by HandComplete over the bot's whole run.
    int64_t _roundsPlayed = 0;
};

} // namespace holdem
