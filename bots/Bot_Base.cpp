#include "bots/Bot_Base.h"

#include <algorithm>
#include <cmath>

#include "flow/CrossSceneData.h"
#include "flow/GameState.h"
#include "rules/DownloadableSettings.h"
#include "rules/RoundData.h"

namespace holdem {

Bot_Base::Bot_Base(GameState& gameState) : _gameStateSync(&gameState) {}

const DownloadableSettings& Bot_Base::_settings() const { return _gameStateSync->Settings; }

RoundData& Bot_Base::CurrentRound() const { return _gameStateSync->CurrentRound(); }

int32_t Bot_Base::NumHands() const { return static_cast<int32_t>(HandStakes.size()); }

void Bot_Base::ClearAnteStakes() {
    for (StakesModel& stakes : HandStakes) stakes.Trips = stakes.Ante = 0;
}

int32_t Bot_Base::RoundHalfEven(float value) {
    // The default rounding mode sends exact halves to the even neighbour.
    return static_cast<int32_t>(std::nearbyint(value));
}

void Bot_Base::NewMatch() {
    Staked = Returned = 0;
    _bookedStaked = _bookedReturned = 0;
    const DownloadableSettings& s = _settings();
    const bool showdown = CrossSceneData::IsShowdown();
    // In SideHustle the purse is read from the running campaign's bankroll, never taken from it.
    CurrencyAvailable = showdown ? s.BoosterStartAmount : _gameStateSync->PurseRemaining();

    const size_t hands = static_cast<size_t>(std::max(s.NumPlayerHands, 0));
    HandScores.assign(hands, HandScoreBreakdown{});
    HandStakes.assign(hands, StakesModel{});
    if (showdown) {
        for (StakesModel& stakes : HandStakes) {
            stakes.Trips = s.BoosterMinTripStakes;
            stakes.Ante = s.BoosterMinAnteStakes;
            stakes.Play = s.BoosterMinAnteStakes;
        }
    }
}

bool Bot_Base::CanPlay(int32_t handNum, int32_t multiplier) const {
    if (handNum < 0 || handNum >= NumHands()) return false;
    const StakesModel& stakes = HandStakes[static_cast<size_t>(handNum)];
    if (CrossSceneData::IsShowdown()) {
        return CurrencyAvailable >= multiplier && stakes.Play == _settings().BoosterMinAnteStakes;
    }
    return CurrencyAvailable >= multiplier * stakes.Ante && stakes.Play == 0;
}

void Bot_Base::Play(int32_t handNum, int32_t multiplier) {
    if (handNum < 0 || handNum >= NumHands()) return;
    StakesModel& stakes = HandStakes[static_cast<size_t>(handNum)];
    if (CrossSceneData::IsShowdown()) {
        const DownloadableSettings& s = _settings();
        stakes.Ante = stakes.Play = s.BoosterMinAnteStakes * (multiplier + 1);
        stakes.Trips = s.BoosterMinTripStakes * (multiplier + 1);
        CurrencyAvailable -= multiplier;
    } else {
        stakes.Play = multiplier * stakes.Ante;
        CurrencyAvailable -= stakes.Play;
    }
}

HandDiscovery::TwoCardAnalysis Bot_Base::GetTwoCardAnalysis(int32_t handNum) const {
    return HandDiscovery::TwoCardAnalysis::Analyze(CheatedPlayerHands[static_cast<size_t>(handNum)]);
}

BestHand Bot_Base::GetBestHand(int32_t handNum) const {
    const RoundData& round = CurrentRound();
    size_t visible = 5;
    switch (_gameStateSync->CurrentHandState) {
    case GameState::HandState::Flop: visible = 3; break;
    case GameState::HandState::Turn: visible = 4; break;
    default: break;
    }
    visible = std::min(visible, round.CommunityCards.size());
    const CardList community(round.CommunityCards.begin(), round.CommunityCards.begin() + static_cast<std::ptrdiff_t>(visible));
    return HandDiscovery::FindBestHand(round.PlayerHands[static_cast<size_t>(handNum)], community);
}

void Bot_Base::HandComplete() {
    Running_Stakes += Staked - _bookedStaked;
    Running_Returns += Returned - _bookedReturned;
    _bookedStaked = Staked;
    _bookedReturned = Returned;

    const DownloadableSettings& s = _settings();
    if (CrossSceneData::IsShowdown()) {
        // Every round of a match starts again at the minimum stakes, so each round can be raised
        // and every raise is paid for.
        for (StakesModel& stakes : HandStakes) {
            stakes.Trips = s.BoosterMinTripStakes;
            stakes.Ante = s.BoosterMinAnteStakes;
            stakes.Play = s.BoosterMinAnteStakes;
        }
        if (!_gameStateSync->IsFinalRound()) {
            CurrencyAvailable = s.BoosterPropagates ? CurrencyAvailable + s.BoosterRebuyAmount : s.BoosterStartAmount;
        }
    } else {
        for (StakesModel& stakes : HandStakes) stakes.Play = 0;
    }
}

void Bot_Base::SmartCardSwapCheat() { SmartCardSwapCheat_2Card(); }

namespace {

// Card at position p of a hand's combined list: the hand's two cards, then the sleeve.
const CardRef& At(const CardList& hand, const CardList& sleeve, int32_t p) {
    return p < 2 ? hand[static_cast<size_t>(p)] : sleeve[static_cast<size_t>(p - 2)];
}

BestHand PairWithBoard(const CardRef& a, const CardRef& b, const CardList& community) {
    return HandDiscovery::FindBestHand(CardList{a, b}, community);
}

} // namespace

void Bot_Base::SmartCardSwapCheat_2Card() {
    RoundData& round = CurrentRound();
    const CardList& sleeve = round.CheatCards;
    const CardList& community = round.CommunityCards;
    const int32_t n = 2 + static_cast<int32_t>(sleeve.size());
    const int32_t hands = std::min(NumHands(), static_cast<int32_t>(CheatedPlayerHands.size()));
    for (int32_t i = 0; i < hands; ++i) {
        const CardList& hand = CheatedPlayerHands[static_cast<size_t>(i)];
        if (hand.size() < 2) continue;
        int32_t bestL = n - 2, bestR = n - 1;
        BestHand best = PairWithBoard(At(hand, sleeve, bestL), At(hand, sleeve, bestR), community);
        for (int32_t k = 0; k <= n - 2; ++k) {
            for (int32_t l = k + 1; l <= n - 1; ++l) {
                BestHand candidate = PairWithBoard(At(hand, sleeve, k), At(hand, sleeve, l), community);
                if (HandDiscovery::GetWinner(candidate, best) == WinningHand::Player) {
                    best = std::move(candidate);
                    bestL = k;
                    bestR = l;
                }
            }
        }
        swapCardsByIndex(bestL, bestR, i);
    }
}

void Bot_Base::SmartCardSwapCheat_1Card() {
    RoundData& round = CurrentRound();
    const CardList& sleeve = round.CheatCards;
    const CardList& community = round.CommunityCards;
    const int32_t n = 2 + static_cast<int32_t>(sleeve.size());
    const int32_t hands = std::min(NumHands(), static_cast<int32_t>(CheatedPlayerHands.size()));
    for (int32_t i = 0; i < hands; ++i) {
        const CardList& hand = CheatedPlayerHands[static_cast<size_t>(i)];
        if (hand.size() < 2) continue;
        int32_t bestL = 0, bestR = 1;
        BestHand best = PairWithBoard(hand[0], hand[1], community);
        for (int32_t c = 0; c <= 1; ++c) {
            for (int32_t j = 2; j <= n - 1; ++j) {
                BestHand candidate = PairWithBoard(At(hand, sleeve, c), At(hand, sleeve, j), community);
                if (HandDiscovery::GetWinner(candidate, best) == WinningHand::Player) {
                    best = std::move(candidate);
                    bestL = c;
                    bestR = j;
                }
            }
        }
        swapCardsByIndex(bestL, bestR, i);
    }
}

void Bot_Base::swapCardsByIndex(int32_t lhs, int32_t rhs, int32_t playerHand) {
    if (playerHand < 0 || playerHand >= static_cast<int32_t>(CheatedPlayerHands.size())) return;
    CardList& hand = CheatedPlayerHands[static_cast<size_t>(playerHand)];
    CardList& sleeve = CurrentRound().CheatCards;
    const auto sleeveCard = [&](int32_t p) -> CardModel* {
        const size_t s = static_cast<size_t>(p - 2);
        return s < sleeve.size() ? sleeve[s].get() : nullptr;
    };
    if (hand.size() < 2) return;
    if (lhs > 0) {
        CardModel* other = lhs == 1 ? hand[1].get() : sleeveCard(lhs);
        if (other) CardModel::SwapCards(*hand[0], *other);
    }
    if (rhs > 1) {
        if (CardModel* other = sleeveCard(rhs)) CardModel::SwapCards(*hand[1], *other);
    }
}

} // namespace holdem
