/*
 * Stakes an equal share of the purse on each hand, holding back enough to raise later.
 */
#include "bots/Bot_AllIn.h"

#include "rules/DownloadableSettings.h"

namespace holdem {

Bot_AllIn::Bot_AllIn(GameState& gameState) : Bot_Base(gameState) { Name = "All_In"; }

void Bot_AllIn::Ante() {
    ClearAnteStakes();
    if (HandStakes.empty()) return;
    const int32_t unit = 7 * _settings().NumPlayerHands;
    int32_t& purse = CurrencyAvailable;
    if (purse < unit) {
        // Too little to spread: everything on the first hand's side bet.
        HandStakes[0].Trips = purse;
        purse = 0;
        return;
    }
    // Each hand takes 3a now, leaving 4a for its play: with three hands, 100 gives a = 4, stakes
    // 36 and keeps 64.
    const int32_t a = purse / unit;
    for (StakesModel& stakes : HandStakes) {
        stakes.Trips = a;
        purse -= a;
        if (purse >= 2) {
            purse -= 2 * a;
            stakes.Ante = a;
        }
    }
}

void Bot_AllIn::PlayAllHands(int32_t multiplier) {
    // Play lowers the purse, so affordability is checked again per hand and earlier hands go
    // first.
    for (int32_t h = 0; h < NumHands(); ++h) {
        if (CanPlay(h, multiplier)) Play(h, multiplier);
    }
}

} // namespace holdem
