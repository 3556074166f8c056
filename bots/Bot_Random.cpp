#include "bots/Bot_Random.h"

#include <cstdint>
#include <string>

#include "engine/core/Random.h"
#include "flow/GameState.h"
#include "rules/RoundData.h"

namespace holdem {

namespace {

// A uniform integer from lo to hi, both included.
int32_t Draw(int32_t lo, int32_t hi) {
    // A purse at the very top of the range has no exclusive bound above it: draw one lower and shift.
    if (hi < INT32_MAX) return engine::CurrentRandom().Range(lo, hi + 1);
    return engine::CurrentRandom().Range(lo - 1, hi) + 1;
}

} // namespace

Bot_Random::Bot_Random(GameState& gameState, int32_t num) : Bot_Base(gameState) { Name = "Rand" + std::to_string(num); }

void Bot_Random::Ante() {
    ClearAnteStakes();
    int32_t& purse = CurrencyAvailable;
    for (StakesModel& stakes : HandStakes) {
        stakes.Trips = Draw(0, purse);
        purse -= stakes.Trips;
        if (purse >= 2) {
            stakes.Ante = Draw(0, purse / 2);
            purse -= 2 * stakes.Ante;
        }
    }
}

void Bot_Random::PlayAllHands(int32_t multiplier) {
    if (multiplier == 1) {
        // One sleeve list shared by all hands: a later hand may take what an earlier one left there.
        CardList cheatCards = CardModel::CloneList(CurrentRound().CheatCards);
        for (CardList& hand : CheatedPlayerHands) RandomSwapCheatCards(hand, cheatCards);
    }
    for (int32_t h = 0; h < NumHands(); ++h) {
        if (CanPlay(h, multiplier) && Draw(0, 1) == 1) Play(h, multiplier);
    }
}

void Bot_Random::RandomSwapCheatCards(CardList& hand, CardList& cheatCards) {
    if (Draw(0, 1) == 0) return;
    for (CardRef& card : hand) {
        // The bound stays 5 whatever the sleeve holds, so larger sleeves are only partly reachable.
        const int32_t idx = Draw(0, 5);
        if (idx < static_cast<int32_t>(cheatCards.size())) std::swap(card, cheatCards[static_cast<size_t>(idx)]);
    }
}

} // namespace holdem
