#include "bots/Bot_Base.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "bots/HandStrength.h"
#include "flow/CrossSceneData.h"
#include "flow/GameState.h"
#include "rules/DownloadableSettings.h"
#include "rules/RoundData.h"
#include "rules/Saturate.h"
#include "storage/Saturate.h"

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
    const float rounded = std::nearbyint(value);
    if (!(rounded > -2147483648.0f)) return INT32_MIN;
    if (rounded >= 2147483648.0f) return INT32_MAX;
    return static_cast<int32_t>(rounded);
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
    return CurrencyAvailable >= int64_t{multiplier} * stakes.Ante && stakes.Play == 0;
}

void Bot_Base::Play(int32_t handNum, int32_t multiplier) {
    if (handNum < 0 || handNum >= NumHands()) return;
    StakesModel& stakes = HandStakes[static_cast<size_t>(handNum)];
    // Products and differences in 64 bits, held within the 32-bit stakes and purse: no
    // parameter set can make them wrap.
    const int64_t units = int64_t{multiplier} + 1;
    if (CrossSceneData::IsShowdown()) {
        const DownloadableSettings& s = _settings();
        stakes.Ante = stakes.Play = SaturateInt32(s.BoosterMinAnteStakes * units);
        stakes.Trips = SaturateInt32(s.BoosterMinTripStakes * units);
        CurrencyAvailable = SaturateInt32(int64_t{CurrencyAvailable} - multiplier);
    } else {
        stakes.Play = SaturateInt32(int64_t{multiplier} * stakes.Ante);
        CurrencyAvailable = SaturateInt32(int64_t{CurrencyAvailable} - stakes.Play);
    }
}

HandDiscovery::TwoCardAnalysis Bot_Base::GetTwoCardAnalysis(int32_t handNum) const {
    // A hand the bot holds no cards for reads as nothing at all (no pair, no cards).
    if (handNum < 0 || static_cast<size_t>(handNum) >= CheatedPlayerHands.size()) return {};
    return HandDiscovery::TwoCardAnalysis::Analyze(CheatedPlayerHands[static_cast<size_t>(handNum)]);
}

size_t Bot_Base::VisibleCommunityCards() const {
    size_t visible = 5;
    switch (_gameStateSync->CurrentHandState) {
    case GameState::HandState::Flop: visible = 3; break;
    case GameState::HandState::Turn: visible = 4; break;
    default: break;
    }
    return std::min(visible, CurrentRound().CommunityCards.size());
}

BestHand Bot_Base::GetBestHand(int32_t handNum) const {
    const RoundData& round = CurrentRound();
    // Evaluation needs five cards: a hand that is not dealt reads as an empty high card.
    if (handNum < 0 || static_cast<size_t>(handNum) >= round.PlayerHands.size()) return {};
    const CardList& hand = round.PlayerHands[static_cast<size_t>(handNum)];
    const size_t visible = VisibleCommunityCards();
    if (hand.size() + visible < 5) return {};
    const CardList community(round.CommunityCards.begin(),
                             round.CommunityCards.begin() + static_cast<std::ptrdiff_t>(visible));
    return HandDiscovery::FindBestHand(hand, community);
}

Bot_Base::BestHandReading Bot_Base::Read(const BestHand& best) {
    BestHandReading reading;
    reading.Rank = best.BestHandRank;
    if (best.BestHandRank == HandRank::Pair && !best.Pairs.empty()) {
        reading.PairRank = best.Pairs.begin()->second.front()->Rank_Int();
    }
    reading.HighCardFlushDraw =
        best.BestHandRank == HandRank::HighCard && HandDiscovery::GetFlushCards(best.Cards.ToList(), 4).has_value();
    return reading;
}

Bot_Base::BestHandReading Bot_Base::ReadBestHand(int32_t handNum) const {
    const RoundData& round = CurrentRound();
    if (handNum < 0 || static_cast<size_t>(handNum) >= round.PlayerHands.size()) return {};
    const CardList& hand = round.PlayerHands[static_cast<size_t>(handNum)];
    const size_t visible = VisibleCommunityCards();
    // The cards as one rank mask per suit; any card that is not a valid, distinct card sends
    // the hand through the full evaluation instead.
    std::array<uint16_t, 4> suits{};
    uint64_t seen = 0;
    int count = 0;
    bool fast = true;
    const auto take = [&](const CardRef& card) {
        if (!card) return false;
        const int32_t rank = card->Rank_Int();
        const int32_t suit = card->Suit_Int();
        if (rank < 2 || rank > 14 || suit < 0 || suit > 3) return false;
        const int id = HandStrength::CardIndex(*card);
        if (seen >> id & 1u) return false;
        seen |= uint64_t{1} << id;
        suits[static_cast<size_t>(suit)] = static_cast<uint16_t>(suits[static_cast<size_t>(suit)] | 1u << rank);
        ++count;
        return true;
    };
    for (const CardRef& card : hand) fast = fast && take(card);
    for (size_t i = 0; i < visible && fast; ++i) fast = take(round.CommunityCards[i]);
    if (!fast || count < 5 || count > 7) return Read(GetBestHand(handNum));
    const uint32_t strength = HandStrength::Evaluate(suits);

    BestHandReading reading;
    reading.Rank = HandStrength::Category(strength);
    if (reading.Rank == HandRank::Pair) reading.PairRank = HandStrength::LeadRank(strength);
    if (reading.Rank == HandRank::HighCard) {
        // A high-card hand's five cards are its five highest ranks, one card each.
        uint32_t top = 0;
        for (int shift = 16; shift >= 0; shift -= 4) top |= 1u << ((strength >> shift) & 0xF);
        for (uint16_t suit : suits) {
            uint32_t inSuit = suit & top;
            int n = 0;
            for (; inSuit; inSuit &= inSuit - 1) ++n;
            if (n >= 4) reading.HighCardFlushDraw = true;
        }
    }
    return reading;
}

void Bot_Base::HandComplete() {
    const int64_t roundReturned = Returned - _bookedReturned;
    // Totals hold at the ends of the range instead of wrapping (a bot run never stops for it).
    Saturate::Add(Running_Stakes, Staked - _bookedStaked);
    Saturate::Add(Running_Returns, roundReturned);
    _bookedStaked = Staked;
    _bookedReturned = Returned;
    ++_roundsPlayed;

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
            CurrencyAvailable = s.BoosterPropagates ? SaturateInt32(int64_t{CurrencyAvailable} + s.BoosterRebuyAmount)
                                                    : s.BoosterStartAmount;
        }
    } else {
        for (StakesModel& stakes : HandStakes) stakes.Play = 0;
        // The round's returns are paid into the purse, as the player's are; unpaid, every bot
        // would stop staking within a few rounds and a long campaign would say nothing.
        CurrencyAvailable = SaturateInt32(int64_t{CurrencyAvailable} + roundReturned);
        if (!IsBroke() && !CanStake()) BrokeInRound = _roundsPlayed;
    }
}

void Bot_Base::SmartCardSwapCheat() { SmartCardSwapCheat_2Card(); }

namespace {

// Card at position p of a hand's combined list: the hand's two cards, then the sleeve.
const CardRef& At(const CardList& hand, const CardList& sleeve, int32_t p) {
    return p < 2 ? hand[static_cast<size_t>(p)] : sleeve[static_cast<size_t>(p - 2)];
}

struct PairChoice {
    int32_t Lhs;
    int32_t Rhs;
};

// The order the swaps weigh their pairs in: every pair of the combined list (two-card
// swap), or one of the hand's cards with one sleeve card (one-card swap).
enum class PairOrder { AnyTwo, KeepOne };

template <class F>
void ForEachCandidate(PairOrder order, int32_t n, F&& f) {
    if (order == PairOrder::AnyTwo) {
        for (int32_t k = 0; k <= n - 2; ++k)
            for (int32_t l = k + 1; l <= n - 1; ++l) f(PairChoice{k, l});
    } else {
        for (int32_t c = 0; c <= 1; ++c)
            for (int32_t j = 2; j <= n - 1; ++j) f(PairChoice{c, j});
    }
}

// Walks the candidates in order from `start` and keeps the first pair that, with the five
// community cards, strictly beats every pair before it (a tie does not replace the best).
// Distinct, valid cards (every real deal) go through the strength numbers; anything else
// through FindBestHand and GetWinner, which the numbers agree with.
PairChoice ChooseBestPair(const CardList& hand, const CardList& sleeve, const CardList& community, PairChoice start,
                          PairOrder order) {
    const int32_t n = 2 + static_cast<int32_t>(sleeve.size());
    // A deck holds 52 cards: five on the board leave at most 47 positions.
    constexpr int32_t kMaxPositions = 47;
    // Each card's suit, rank bit and deck index, read once; every card must be valid and
    // distinct from all the others for the strength numbers to hold.
    std::array<uint16_t, 4> boardMasks{};
    // Filled for positions 0 .. n - 1 before use (left uninitialised: this runs for every hand
    // of every smart swap).
    std::array<uint8_t, kMaxPositions> suits;
    std::array<uint16_t, kMaxPositions> bits;
    std::array<int, kMaxPositions> index;
    uint64_t seen = 0;
    const auto take = [&seen](const CardRef& card, uint8_t& suit, uint16_t& bit, int& id) {
        if (!card) return false;
        const int32_t rank = card->Rank_Int();
        const int32_t s = card->Suit_Int();
        if (rank < 2 || rank > 14 || s < 0 || s > 3) return false;
        id = HandStrength::CardIndex(*card);
        if (seen >> id & 1u) return false;
        seen |= uint64_t{1} << id;
        suit = static_cast<uint8_t>(s);
        bit = static_cast<uint16_t>(1u << rank);
        return true;
    };
    bool fast = community.size() == 5 && n <= kMaxPositions;
    for (size_t i = 0; i < community.size() && fast; ++i) {
        uint8_t suit = 0;
        uint16_t bit = 0;
        int id = 0;
        fast = take(community[i], suit, bit, id);
        if (fast) boardMasks[suit] = static_cast<uint16_t>(boardMasks[suit] | bit);
    }
    for (int32_t p = 0; p < n && fast; ++p) {
        const size_t i = static_cast<size_t>(p);
        fast = take(At(hand, sleeve, p), suits[i], bits[i], index[i]);
    }

    PairChoice chosen = start;
    if (fast) {
        // Only ever used from the main thread, like everything the bots do.
        static HandStrength::PairMemo memo;
        memo.SetBoard(boardMasks);
        for (int32_t p = 0; p < n; ++p) index[static_cast<size_t>(p)] = memo.LocalId(index[static_cast<size_t>(p)]);
        const auto strength = [&](PairChoice c) {
            const size_t l = static_cast<size_t>(c.Lhs), r = static_cast<size_t>(c.Rhs);
            return memo.Strength(index[l], suits[l], bits[l], index[r], suits[r], bits[r]);
        };
        uint32_t best = strength(start);
        ForEachCandidate(order, n, [&](PairChoice c) {
            const uint32_t value = strength(c);
            if (value > best) {
                best = value;
                chosen = c;
            }
        });
        return chosen;
    }

    const auto evaluate = [&](PairChoice c) {
        return HandDiscovery::FindBestHand(CardList{At(hand, sleeve, c.Lhs), At(hand, sleeve, c.Rhs)}, community);
    };
    BestHand best = evaluate(start);
    ForEachCandidate(order, n, [&](PairChoice c) {
        BestHand candidate = evaluate(c);
        if (HandDiscovery::GetWinner(candidate, best) == WinningHand::Player) {
            best = std::move(candidate);
            chosen = c;
        }
    });
    return chosen;
}

} // namespace

void Bot_Base::SmartCardSwapCheat_2Card() {
    RoundData& round = CurrentRound();
    const int32_t n = 2 + static_cast<int32_t>(round.CheatCards.size());
    const int32_t hands = std::min(NumHands(), static_cast<int32_t>(CheatedPlayerHands.size()));
    for (int32_t i = 0; i < hands; ++i) {
        const CardList& hand = CheatedPlayerHands[static_cast<size_t>(i)];
        if (hand.size() < 2) continue;
        // Each hand searches the cards as the earlier hands' swaps left them.
        const PairChoice c =
            ChooseBestPair(hand, round.CheatCards, round.CommunityCards, {n - 2, n - 1}, PairOrder::AnyTwo);
        swapCardsByIndex(c.Lhs, c.Rhs, i);
    }
}

void Bot_Base::SmartCardSwapCheat_1Card() {
    RoundData& round = CurrentRound();
    const int32_t hands = std::min(NumHands(), static_cast<int32_t>(CheatedPlayerHands.size()));
    for (int32_t i = 0; i < hands; ++i) {
        const CardList& hand = CheatedPlayerHands[static_cast<size_t>(i)];
        if (hand.size() < 2) continue;
        const PairChoice c = ChooseBestPair(hand, round.CheatCards, round.CommunityCards, {0, 1}, PairOrder::KeepOne);
        swapCardsByIndex(c.Lhs, c.Rhs, i);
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
