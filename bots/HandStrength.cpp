#include "bots/HandStrength.h"


namespace holdem {

namespace {

constexpr uint32_t Cat(HandRank rank) { return static_cast<uint32_t>(rank) << 20; }

// Everything the evaluation asks of a rank mask, looked up rather than counted: the
// masks index these tables shifted down by two (ranks 2 to 14 are bits 2 to 14).
// Built by the compiler, so no evaluation pays for a first-use check.
struct RankTables {
    static constexpr size_t kSize = 1u << 13;
    // The five highest ranks, highest first, four bits each (bits 19..0).
    std::array<uint32_t, kSize> Top5{};
    // The top card of the highest five-card run (an ace also plays low), 0 for none.
    std::array<uint8_t, kSize> StraightTop{};
    std::array<uint8_t, kSize> Count{};
};

constexpr RankTables MakeTables() {
    RankTables t;
    for (uint32_t index = 0; index < RankTables::kSize; ++index) {
        const uint32_t mask = index << 2;
        uint32_t packed = 0;
        int taken = 0;
        int count = 0;
        for (int r = 14; r >= 2; --r) {
            if (!(mask & (1u << r))) continue;
            ++count;
            if (taken < 5) packed |= static_cast<uint32_t>(r) << (16 - 4 * taken++);
        }
        t.Top5[index] = packed;
        t.Count[index] = static_cast<uint8_t>(count);
        const uint32_t m = mask | ((mask >> 14) & 1u) << 1;
        for (int top = 14; top >= 5; --top) {
            const uint32_t run = 0x1Fu << (top - 4);
            if ((m & run) == run) {
                t.StraightTop[index] = static_cast<uint8_t>(top);
                break;
            }
        }
    }
    return t;
}

constexpr RankTables kTables = MakeTables();

uint32_t Index(uint32_t mask) { return (mask >> 2) & 0x1FFFu; }

int TopRank(uint32_t mask) { return static_cast<int>(kTables.Top5[Index(mask)] >> 16); }

// The top `n` ranks of `mask`, highest first, packed four bits each with the highest at `shift`.
uint32_t PackTop(uint32_t mask, int n, int shift) {
    return (kTables.Top5[Index(mask)] >> (4 * (5 - n))) << (shift - 4 * (n - 1));
}

// The strength from the rank masks (m1: ranks present at least once, m2 twice, m3 three
// times, m4 four times) and the flush suit's mask (0 without a flush).
uint32_t Classify(uint32_t m1, uint32_t m2, uint32_t m3, uint32_t m4, uint32_t flush) {
    const RankTables& t = kTables;
    if (flush) {
        const int top = t.StraightTop[Index(flush)];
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
    if (flush) return Cat(HandRank::Flush) | t.Top5[Index(flush)];
    if (const int top = t.StraightTop[Index(m1)]) return Cat(HandRank::Straight) | static_cast<uint32_t>(top) << 16;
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
    return Cat(HandRank::HighCard) | t.Top5[Index(m1)];
}

} // namespace

uint32_t HandStrength::Evaluate(const std::array<uint16_t, 4>& s) {
    const uint32_t m1 = s[0] | s[1] | s[2] | s[3];
    const uint32_t m2 = (s[0] & s[1]) | (s[0] & s[2]) | (s[0] & s[3]) | (s[1] & s[2]) | (s[1] & s[3]) | (s[2] & s[3]);
    const uint32_t m3 = (s[0] & s[1] & s[2]) | (s[0] & s[1] & s[3]) | (s[0] & s[2] & s[3]) | (s[1] & s[2] & s[3]);
    const uint32_t m4 = s[0] & s[1] & s[2] & s[3];
    uint32_t flush = 0;
    for (uint16_t suit : s) {
        if (kTables.Count[Index(suit)] >= 5) {
            flush = suit;
            break;
        }
    }
    return Classify(m1, m2, m3, m4, flush);
}

uint32_t HandStrength::PairMemo::StrengthOnBoard(uint8_t aSuit, uint16_t aBit, uint8_t bSuit, uint16_t bBit) const {
    // The board's rank masks grown by the two cards, one card at a time.
    uint32_t m1 = _ranks[0], m2 = _ranks[1], m3 = _ranks[2], m4 = _ranks[3];
    for (const uint32_t bit : {static_cast<uint32_t>(aBit), static_cast<uint32_t>(bBit)}) {
        m4 |= m3 & bit;
        m3 |= m2 & bit;
        m2 |= m1 & bit;
        m1 |= bit;
    }
    // Seven cards hold at most one flush suit: the board's own, or one the new cards complete.
    uint32_t flush = 0;
    for (const uint8_t suit : {aSuit, bSuit}) {
        if (_suitCount[suit] + (aSuit == suit) + (bSuit == suit) >= 5) {
            flush = _board[suit] | (aSuit == suit ? aBit : 0u) | (bSuit == suit ? bBit : 0u);
            break;
        }
    }
    if (!flush) flush = _boardFlush;
    return Classify(m1, m2, m3, m4, flush);
}

void HandStrength::PairMemo::SetBoard(const std::array<uint16_t, 4>& board) {
    if (board == _board && _generation != 0) return;
    _board = board;
    _ranks = {};
    _boardFlush = 0;
    for (size_t suit = 0; suit < 4; ++suit) {
        const uint32_t mask = board[suit];
        _ranks[3] |= _ranks[2] & mask;
        _ranks[2] |= _ranks[1] & mask;
        _ranks[1] |= _ranks[0] & mask;
        _ranks[0] |= mask;
        _suitCount[suit] = kTables.Count[Index(mask)];
        if (_suitCount[suit] >= 5) _boardFlush = mask;
    }
    _nextId = 0;
    if (++_generation == 0) {
        // After four billion boards the stamps start over from a clean slate.
        _idStamp.fill(0);
        _pairs.fill(0);
        _generation = 1;
    }
}

int HandStrength::PairMemo::LocalId(int card) {
    const size_t c = static_cast<size_t>(card);
    if (_idStamp[c] != _generation) {
        if (_nextId >= kLocal) return -1;
        _idStamp[c] = _generation;
        _id[c] = static_cast<uint8_t>(_nextId++);
    }
    return _id[c];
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
