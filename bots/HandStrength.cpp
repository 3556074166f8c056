#include "bots/HandStrength.h"

#include <bit>

namespace holdem {

namespace {

constexpr uint32_t Cat(HandRank rank) { return static_cast<uint32_t>(rank) << 20; }

int TopRank(uint32_t mask) { return std::bit_width(mask) - 1; }

// Set bits of a suit mask, without depending on a popcount instruction being available.
int CountBits(uint32_t v) {
    v = v - ((v >> 1) & 0x5555u);
    v = (v & 0x3333u) + ((v >> 2) & 0x3333u);
    v = (v + (v >> 4)) & 0x0F0Fu;
    return static_cast<int>((v + (v >> 8)) & 0x1Fu);
}

// The top `n` ranks of `mask`, highest first, packed four bits each below the category.
uint32_t PackTop(uint32_t mask, int n, int shift) {
    uint32_t packed = 0;
    for (int i = 0; i < n && mask; ++i) {
        const int r = TopRank(mask);
        packed |= static_cast<uint32_t>(r) << shift;
        shift -= 4;
        mask &= ~(1u << r);
    }
    return packed;
}

// The top card of the highest five-card run, an ace also playing low; 0 when there is none.
int StraightTop(uint32_t ranks) {
    const uint32_t m = ranks | ((ranks >> 14) & 1u) << 1;
    const uint32_t run = m & (m >> 1) & (m >> 2) & (m >> 3) & (m >> 4);
    // A run bit at i means ranks i .. i + 4 are present.
    return run ? TopRank(run) + 4 : 0;
}

} // namespace

uint32_t HandStrength::Evaluate(const std::array<uint16_t, 4>& s) {
    const uint32_t m1 = s[0] | s[1] | s[2] | s[3];
    const uint32_t m2 = (s[0] & s[1]) | (s[0] & s[2]) | (s[0] & s[3]) | (s[1] & s[2]) | (s[1] & s[3]) | (s[2] & s[3]);
    const uint32_t m3 = (s[0] & s[1] & s[2]) | (s[0] & s[1] & s[3]) | (s[0] & s[2] & s[3]) | (s[1] & s[2] & s[3]);
    const uint32_t m4 = s[0] & s[1] & s[2] & s[3];

    uint32_t flush = 0;
    for (uint16_t suit : s) {
        if (CountBits(suit) >= 5) {
            flush = suit;
            break;
        }
    }
    if (flush) {
        const int top = StraightTop(flush);
        if (top == 14) return Cat(HandRank::RoyalFlush);
        if (top) return Cat(HandRank::StraightFlush) | static_cast<uint32_t>(top) << 16;
    }
    if (m4) return Cat(HandRank::Quad) | static_cast<uint32_t>(TopRank(m4)) << 16;
    if (m3) {
        const int trips = TopRank(m3);
        // A second three of a kind serves as the pair.
        const uint32_t pairs = m2 & ~(1u << trips);
        if (pairs) {
            return Cat(HandRank::FullHouse) | static_cast<uint32_t>(trips) << 16 |
                   static_cast<uint32_t>(TopRank(pairs)) << 12;
        }
    }
    if (flush) return Cat(HandRank::Flush) | PackTop(flush, 5, 16);
    if (const int top = StraightTop(m1)) return Cat(HandRank::Straight) | static_cast<uint32_t>(top) << 16;
    if (m3) {
        const int trips = TopRank(m3);
        return Cat(HandRank::Trip) | static_cast<uint32_t>(trips) << 16 | PackTop(m1 & ~(1u << trips), 2, 12);
    }
    if (m2 & (m2 - 1)) {
        const int high = TopRank(m2);
        const int low = TopRank(m2 & ~(1u << high));
        // The kicker may come from a third pair.
        return Cat(HandRank::TwoPair) | static_cast<uint32_t>(high) << 16 | static_cast<uint32_t>(low) << 12 |
               PackTop(m1 & ~(1u << high) & ~(1u << low), 1, 8);
    }
    if (m2) {
        const int pair = TopRank(m2);
        return Cat(HandRank::Pair) | static_cast<uint32_t>(pair) << 16 | PackTop(m1 & ~(1u << pair), 3, 12);
    }
    return Cat(HandRank::HighCard) | PackTop(m1, 5, 16);
}

bool HandStrength::CardSet::Add(const CardModel& card) {
    const int32_t rank = card.Rank_Int();
    const int32_t suit = card.Suit_Int();
    if (rank < 2 || rank > 14 || suit < 0 || suit > 3) return false;
    const uint16_t bit = static_cast<uint16_t>(1u << rank);
    uint16_t& mask = _suits[static_cast<size_t>(suit)];
    if (mask & bit) return false;
    mask = static_cast<uint16_t>(mask | bit);
    ++_count;
    return true;
}

std::optional<uint32_t> HandStrength::CardSet::Strength() const {
    if (_count < 5 || _count > 7) return std::nullopt;
    return Evaluate(_suits);
}

std::optional<uint32_t> HandStrength::Of(const CardList& handCards, const CardList& communityCards) {
    CardSet set;
    for (const CardList* list : {&handCards, &communityCards}) {
        for (const CardRef& card : *list) {
            if (!card || !set.Add(*card)) return std::nullopt;
        }
    }
    return set.Strength();
}

} // namespace holdem
