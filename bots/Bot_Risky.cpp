/*
 * Plays a looser strategy on top of the common bot rules. Ante() works through the hands in order,
 * each staking a share of what the earlier ones left in the purse. PlayAllHands() then picks a
 * rule by multiplier, and a hand is raised when its cards qualify and CanPlay agrees. The bar
 * drops to any pair at the river, after the card swap.
 */
#include "bots/Bot_Risky.h"

namespace holdem {

namespace {

bool PairOfJacksOrBetter(const Bot_Base::BestHandReading& best) {
    return best.Rank == HandRank::Pair && best.PairRank >= static_cast<int32_t>(CardModel::CardRank::Jack);
}

} // namespace

Bot_Risky::Bot_Risky(GameState& gameState) : Bot_Base(gameState) { Name = "Risky"; }

void Bot_Risky::Ante() {
    ClearAnteStakes();
    int32_t& purse = CurrencyAvailable;
    for (StakesModel& stakes : HandStakes) {
        // With a purse of 100, Trips takes 5, leaving 95; half of that is 47, so the Ante is 5 and
        // costs 10, leaving 85 for the next hand.
        stakes.Trips = TripsStakeFrom(purse);
        purse -= stakes.Trips;
        stakes.Ante = AnteStakeFrom(purse);
        purse -= 2 * stakes.Ante;
    }
}

int32_t Bot_Risky::TripsStakeFrom(int32_t purse) { return RoundHalfEven(static_cast<float>(purse) * 0.05f); }

int32_t Bot_Risky::AnteStakeFrom(int32_t purse) {
    return purse >= 2 ? RoundHalfEven(static_cast<float>(purse / 2) * 0.1f) : 0;
}

bool Bot_Risky::CanStake() const {
    if (HandStakes.empty()) return false;
    // The first hand's stakes are the largest: when the purse buys it nothing, it buys no hand anything.
    const int32_t purse = CurrencyAvailable;
    // Passing the whole purse to AnteStakeFrom matches Ante(), because that side matters only when
    // Trips is 0. At 10 both products are 0.5 and round to the even 0; at 11 Trips gets 1.
    return TripsStakeFrom(purse) > 0 || AnteStakeFrom(purse) > 0;
}

void Bot_Risky::PlayAllHands(int32_t multiplier) {
    switch (multiplier) {
    case 4: PlayOn2Cards(multiplier); break;
    case 3: PlayOn5Cards(multiplier); break;
    case 2: PlayOn6Cards(multiplier); break;
    default: PlayOn7Cards(multiplier); break;
    }
}

void Bot_Risky::PlayOn2Cards(int32_t multiplier) {
    for (int32_t h = 0; h < NumHands(); ++h) {
        const auto two = GetTwoCardAnalysis(h);
        // The lower card being a Jack or better means both are.
        const bool highSuited = two.IsSuited && two.LowCard && two.LowCard->Rank >= CardModel::CardRank::Jack;
        const bool suitedStraight = two.IsSuited && two.IsPotentialStraight;
        if ((two.IsPair || highSuited || suitedStraight) && CanPlay(h, multiplier)) Play(h, multiplier);
    }
}

void Bot_Risky::PlayOn5Cards(int32_t multiplier) {
    for (int32_t h = 0; h < NumHands(); ++h) {
        const BestHandReading best = ReadBestHand(h);
        const bool play = best.Rank >= HandRank::TwoPair || PairOfJacksOrBetter(best) || best.HighCardFlushDraw;
        if (play && CanPlay(h, multiplier)) Play(h, multiplier);
    }
}

void Bot_Risky::PlayOn6Cards(int32_t multiplier) {
    for (int32_t h = 0; h < NumHands(); ++h) {
        const BestHandReading best = ReadBestHand(h);
        // A flush draw no longer qualifies here, unlike on five cards.
        const bool play = best.Rank >= HandRank::TwoPair || PairOfJacksOrBetter(best);
        if (play && CanPlay(h, multiplier)) Play(h, multiplier);
    }
}

void Bot_Risky::PlayOn7Cards(int32_t multiplier) {
    SmartCardSwapCheat_2Card();
    for (int32_t h = 0; h < NumHands(); ++h) {
        if (ReadBestHand(h).Rank >= HandRank::Pair && CanPlay(h, multiplier)) Play(h, multiplier);
    }
}

} // namespace holdem
