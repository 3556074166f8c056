/*
 * Plays a cautious strategy on top of the common bot rules. Ante() puts a small share of the purse
 * on each hand and no Trips, then each betting stage raises a hand only if its cards pass that
 * stage's bar and CanPlay agrees. At the river the card swap comes before the hands are read.
 */
#include "bots/Bot_Conserve.h"

#include <algorithm>

namespace holdem {

Bot_Conserve::Bot_Conserve(GameState& gameState) : Bot_Base(gameState) { Name = "ScaredyBot"; }

void Bot_Conserve::Ante() {
    ClearAnteStakes();
    int32_t& purse = CurrencyAvailable;
    for (StakesModel& stakes : HandStakes) {
        if (purse < 2) continue;
        // With 1000 in the purse, half is 500 and the Ante 10; 20 leaves the purse, since each
        // Ante costs double. The minimum of 1 is affordable because purses below 2 were skipped.
        stakes.Ante = std::max(1, RoundHalfEven(static_cast<float>(purse / 2) * 0.02f));
        purse -= 2 * stakes.Ante;
    }
}

bool Bot_Conserve::CanStake() const { return !HandStakes.empty() && CurrencyAvailable >= 2; }

void Bot_Conserve::PlayAllHands(int32_t multiplier) {
    switch (multiplier) {
    case 4: PlayOn2Cards(multiplier); break;
    case 3: PlayOn5Cards(multiplier); break;
    case 2: PlayOn6Cards(multiplier); break;
    default: PlayOn7Cards(multiplier); break;
    }
}

void Bot_Conserve::PlayOn2Cards(int32_t multiplier) {
    for (int32_t h = 0; h < NumHands(); ++h) {
        const auto two = GetTwoCardAnalysis(h);
        // In a pair the low card's rank is the pair's rank.
        const bool ninesOrBetter = two.IsPair && two.LowCard && two.LowCard->Rank >= CardModel::CardRank::Nine;
        if (ninesOrBetter && CanPlay(h, multiplier)) Play(h, multiplier);
    }
}

void Bot_Conserve::PlayOn5Cards(int32_t multiplier) {
    for (int32_t h = 0; h < NumHands(); ++h) {
        if (ReadBestHand(h).Rank >= HandRank::TwoPair && CanPlay(h, multiplier)) Play(h, multiplier);
    }
}

void Bot_Conserve::PlayOn6Cards(int32_t multiplier) { PlayOn5Cards(multiplier); }

void Bot_Conserve::PlayOn7Cards(int32_t multiplier) {
    SmartCardSwapCheat_2Card();
    for (int32_t h = 0; h < NumHands(); ++h) {
        if (ReadBestHand(h).Rank >= HandRank::Pair && CanPlay(h, multiplier)) Play(h, multiplier);
    }
}

} // namespace holdem
