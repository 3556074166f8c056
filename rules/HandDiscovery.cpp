#include "rules/HandDiscovery.h"

#include <algorithm>
#include <array>

namespace holdem {

namespace {

constexpr int32_t kAce = static_cast<int32_t>(CardModel::CardRank::Ace);

// The evaluator works on small value arrays instead of card lists: rank and
// suit are read once, nothing is allocated until the result is built, and
// the chosen card objects are copied into the result only at the end.
struct Item {
    const CardRef* ref;
    int32_t rank;
    int32_t suit;
};

// Stable insertion sort by rank: equal ranks keep their input order, which
// decides which card objects of equal rank land where in the result.
void SortByRank(Item* w, int n) {
    for (int i = 1; i < n; ++i) {
        const Item key = w[i];
        int j = i - 1;
        while (j >= 0 && w[j].rank > key.rank) {
            w[j + 1] = w[j];
            --j;
        }
        w[j + 1] = key;
    }
}

// Start indices of the groups of `size` consecutive equal-rank cards of a
// sorted list, lowest first; `starts` needs room for n / size entries.
int FindSets(const Item* w, int n, int size, int* starts) {
    int count = 0;
    int groupStart = 0;
    int groupSize = 0;
    for (int i = 0; i < n; ++i) {
        if (groupSize > 0 && w[i].rank == w[groupStart].rank) {
            ++groupSize;
        } else {
            groupStart = i;
            groupSize = 1;
        }
        if (groupSize == size) {
            if (count == 0 || w[starts[count - 1]].rank != w[groupStart].rank) starts[count++] = groupStart;
            groupSize = 0;
        }
    }
    return count;
}

// The run search of an ascending list: a sliding window of consecutive ranks;
// the first gap after a complete run ends the search. An ace at the end is
// also tried in front, playing as rank 1.
bool FindStraight(const Item* w, int n, Item* run) {
    if (n < 5) return false;
    const bool frontAce = w[n - 1].rank == kAce;
    const int total = n + (frontAce ? 1 : 0);
    auto at = [&](int k) -> const Item& { return frontAce ? (k == 0 ? w[n - 1] : w[k - 1]) : w[k]; };
    auto rankAt = [&](int k) {
        const int32_t r = at(k).rank;
        return (k == 0 && r == kAce) ? 1 : r;
    };
    int len = 1;
    run[0] = at(0);
    for (int k = 1; k < total; ++k) {
        const int32_t prev = rankAt(k - 1);
        const int32_t cur = rankAt(k);
        if (cur == prev) continue;
        if (cur == prev + 1) {
            if (len == 5) {
                for (int i = 0; i < 4; ++i) run[i] = run[i + 1];
                len = 4;
            }
            run[len++] = at(k);
        } else {
            if (len == 5) return true;
            run[0] = at(k);
            len = 1;
            if (total - k < 5) return false;
        }
    }
    return len == 5;
}

// For sets of more than seven cards, where the first complete run need not be
// the highest: rank bits (bit r for rank r; ranks outside a deck left out) and
// the top rank of the highest run among them (5 for a five-high run), or 0.
uint32_t RankBit(int32_t rank) { return rank >= 2 && rank <= kAce ? 1u << rank : 0u; }
int TopOfRuns(uint32_t m) {
    m |= (m >> 13) & 2u;  // an ace also plays low
    const uint32_t runs = m & (m << 1) & (m << 2) & (m << 3) & (m << 4);
    return runs ? 31 - __builtin_clz(runs) : 0;
}

// The run topped by `top` from the cards of an ascending list (of `suit` only,
// when it is 0 or more), picked as the run search picks them: the first card
// of each rank, and below a two the last ace.
void TakeRun(const Item* w, int n, int suit, int top, Item* run) {
    bool have[5] = {};
    for (int i = 0; i < n; ++i) {
        if (suit >= 0 && w[i].suit != suit) continue;
        const int32_t r = w[i].rank;
        if (top == 5 && r == kAce) {
            run[0] = w[i];
            continue;
        }
        const int k = r - (top - 4);
        if (k >= 0 && k < 5 && !have[k]) {
            run[k] = w[i];
            have[k] = true;
        }
    }
}

// The five highest ranks of suit `suit` in an ascending list, highest first,
// packed so that a larger key is the better flush.
uint32_t FlushKey(const Item* w, int n, int suit) {
    uint32_t key = 0;
    int taken = 0;
    for (int i = n - 1; i >= 0 && taken < 5; --i) {
        if (w[i].suit != suit) continue;
        key = (key << 4) | static_cast<uint32_t>(w[i].rank & 15);
        ++taken;
    }
    return key;
}

// Copies w minus the cards at [start, start + count) into out; returns the new length.
int Without(const Item* w, int n, int start, int count, Item* out) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        if (i < start || i >= start + count) out[m++] = w[i];
    }
    return m;
}

template <typename List>
void Append(List& list, const Item* items, int count) {
    for (int i = 0; i < count; ++i) list.push_back(*items[i].ref);
}

template <typename List = CardList>
List ListOf(const Item* items, int count) {
    List list;
    Append(list, items, count);
    return list;
}

void Evaluate(Item* w, int n, Item* scratch, BestHand& result) {
    using R = BestHand::HandRank;
    SortByRank(w, n);

    // Up to seven cards hold at most one suit of five, one quad and one run, so
    // the first of each is the best. More cards (the best possible Showdown hand)
    // can hold several: there the best of them is taken instead.
    const bool many = n > 7;

    std::array<int, 4> suitCount{};
    std::array<uint32_t, 4> suitRanks{};  // with many cards only
    if (many) {
        for (int i = 0; i < n; ++i) {
            if (static_cast<uint32_t>(w[i].suit) >= 4) continue;
            ++suitCount[static_cast<size_t>(w[i].suit)];
            suitRanks[static_cast<size_t>(w[i].suit)] |= RankBit(w[i].rank);
        }
    } else {
        for (int i = 0; i < n; ++i) {
            if (static_cast<uint32_t>(w[i].suit) < 4) ++suitCount[static_cast<size_t>(w[i].suit)];
        }
    }
    Item* flush = scratch;
    int flushLen = 0;
    const auto takeSuit = [&](int suit) {
        flushLen = 0;
        for (int i = 0; i < n; ++i) {
            if (w[i].suit == suit) flush[flushLen++] = w[i];
        }
    };
    Item run[5];

    // Flush cards: the first suit with five or more, in sorted order; of
    // several, a straight flush in any of them, else the best flush (the
    // first suit in suit order between equal ones).
    int flushSuit = -1;
    if (many) {
        int bestTop = 0, topSuit = -1, suits = 0;
        for (int s = 0; s < 4; ++s) {
            if (suitCount[static_cast<size_t>(s)] < 5) continue;
            ++suits;
            if (flushSuit < 0) flushSuit = s;
            if (const int top = TopOfRuns(suitRanks[static_cast<size_t>(s)]); top > bestTop) {
                bestTop = top;
                topSuit = s;
            }
        }
        if (bestTop == 0 && suits > 1) {
            uint32_t bestKey = FlushKey(w, n, flushSuit);
            for (int s = flushSuit + 1; s < 4; ++s) {
                if (suitCount[static_cast<size_t>(s)] < 5) continue;
                if (const uint32_t key = FlushKey(w, n, s); key > bestKey) {
                    flushSuit = s;
                    bestKey = key;
                }
            }
        }
        if (bestTop > 0) {
            TakeRun(w, n, topSuit, bestTop, run);
            result.BestHandRank = bestTop == kAce ? R::RoyalFlush : R::StraightFlush;
            Append(result.Cards, run, 5);
            return;
        }
        if (flushSuit >= 0) takeSuit(flushSuit);
    } else {
        for (int s = 0; s < 4; ++s) {
            if (suitCount[static_cast<size_t>(s)] >= 5) {
                flushSuit = s;
                break;
            }
        }
        if (flushSuit >= 0) takeSuit(flushSuit);
        if (flushSuit >= 0 && FindStraight(flush, flushLen, run)) {
            result.BestHandRank = run[4].rank == kAce ? R::RoyalFlush : R::StraightFlush;
            Append(result.Cards, run, 5);
            return;
        }
    }

    // Sets never outnumber the distinct ranks; 13 suffices for any single deck.
    std::array<int, 32> starts{};
    int* setStarts = starts.data();
    const int maxSets = static_cast<int>(starts.size());
    auto findSets = [&](const Item* list, int len, int size) {
        return len / size <= maxSets ? FindSets(list, len, size, setStarts) : 0;
    };

    if (const int quads = findSets(w, n, 4); quads > 0) {
        // The lowest quad is the only one in seven cards; of several, the highest plays.
        const int q = setStarts[many ? quads - 1 : 0];
        result.BestHandRank = R::Quad;
        Append(result.Cards, w + q, 4);
        // The highest card left once the quad is taken out.
        const int kicker = (q + 4 == n) ? q - 1 : n - 1;
        if (kicker >= 0) result.Cards.push_back(*w[kicker].ref);
        result.Quad.Set(result.Cards.data(), 4);
        return;
    }

    Item* rest = scratch + n;  // the working list without the trip cards
    int restLen = n;
    int tripStart = -1;
    Item trip[3];
    {
        const int sets = findSets(w, n, 3);
        if (sets > 0) {
            tripStart = setStarts[sets - 1];
            for (int i = 0; i < 3; ++i) trip[i] = w[tripStart + i];
            restLen = Without(w, n, tripStart, 3, rest);
        } else {
            std::copy(w, w + n, rest);
        }
    }

    // Pair sets of what is left: a lower second trip yields its first two cards as a pair.
    std::array<int, 32> pairStarts{};
    int pairCount = 0;
    if (restLen / 2 <= static_cast<int>(pairStarts.size())) pairCount = FindSets(rest, restLen, 2, pairStarts.data());

    if (tripStart >= 0 && pairCount > 0) {
        const Item* pair = rest + pairStarts[static_cast<size_t>(pairCount - 1)];
        result.BestHandRank = R::FullHouse;
        Append(result.Cards, pair, 2);
        Append(result.Cards, trip, 3);
        result.Trips.Set(result.Cards.data() + 2, 3);
        result.Pairs.AppendInOrder(pair[0].rank, result.Cards.data());
        return;
    }

    if (flushSuit >= 0) {
        result.BestHandRank = R::Flush;
        Append(result.Cards, flush + (flushLen - 5), 5);
        return;
    }

    bool straight = false;
    if (many) {
        uint32_t ranks = 0;
        for (int i = 0; i < n; ++i) ranks |= RankBit(w[i].rank);
        if (const int top = TopOfRuns(ranks)) {
            TakeRun(w, n, -1, top, run);
            straight = true;
        }
    } else {
        straight = FindStraight(w, n, run);
    }
    if (straight) {
        result.BestHandRank = R::Straight;
        Append(result.Cards, run, 5);
        return;
    }

    if (tripStart >= 0) {
        result.BestHandRank = R::Trip;
        Append(result.Cards, trip, 3);
        const int kickers = std::min(2, restLen);
        Append(result.Cards, rest + (restLen - kickers), kickers);
        result.Trips.Set(result.Cards.data(), 3);
        return;
    }

    if (pairCount > 0) {
        // Only the two highest pairs play; the cards of lower pairs stay in as kickers.
        int firstPair = 0;
        if (pairCount > 2) firstPair = pairCount - 2;
        const int used = pairCount - firstPair;
        Item* kickers = scratch + 2 * n;
        int kickerLen = 0;
        {
            int p = firstPair;
            for (int i = 0; i < restLen; ++i) {
                if (p < pairCount && i == pairStarts[static_cast<size_t>(p)]) {
                    ++i;  // skip both cards of this pair
                    ++p;
                    continue;
                }
                kickers[kickerLen++] = rest[i];
            }
        }
        for (int p = pairCount - 1; p >= firstPair; --p) {
            const Item* pair = rest + pairStarts[static_cast<size_t>(p)];
            result.Pairs.AppendInOrder(pair[0].rank, result.Cards.end());
            Append(result.Cards, pair, 2);
        }
        const int keep = std::min(5 - 2 * used, kickerLen);
        Append(result.Cards, kickers + (kickerLen - keep), keep);
        result.BestHandRank = used == 2 ? R::TwoPair : R::Pair;
        return;
    }

    result.BestHandRank = R::HighCard;
    const int keep = std::min(5, n);
    Append(result.Cards, w + (n - keep), keep);
    return;
}


// ---- Fast path for five to seven distinct, valid cards --------------------
//
// Bit masks of ranks per suit decide the category without sorting; the card
// objects are then picked exactly as the general scan above would pick them:
// within a rank, the scan sees cards in input order (hand before community),
// so a set takes the first cards of its rank, a kicker the last one, a straight
// the first card of each rank, and a five-high straight the last ace.
// The five chosen cards are settled first and each chosen reference is
// copied into the result once; the quad, trip and pair lists are runs of it.

[[gnu::always_inline]] inline int HighestBit(uint32_t m) { return 31 - __builtin_clz(m); }
[[gnu::always_inline]] inline int LowestBit(uint32_t m) { return __builtin_ctz(m); }

// The highest straight of a rank mask: its top rank, or 0. Bit 1 is the ace playing low.
[[gnu::always_inline]] inline int TopOfStraight(uint32_t m) {
    m |= (m >> 13) & 2u;
    const uint32_t runs = m & (m << 1) & (m << 2) & (m << 3) & (m << 4);
    return runs ? HighestBit(runs) : 0;
}

// Where each rank's cards sit in the input: per rank, the input positions
// (1-based, so 0 marks an empty nibble) of its cards, 4 bits each, the last
// card seen in the lowest nibble. Only these 32 bytes need clearing.
struct RankIndex {
    const CardRef* in[8];  // in[1 .. n]: the caller's cards in input order
    uint16_t byRank[16] = {};

    // The card `back` places before the last card of its rank seen (0 = the last one).
    [[gnu::always_inline]] const CardRef* FromLast(int rank, int back) const {
        return in[(byRank[rank] >> (4 * back)) & 15u];
    }
    [[gnu::always_inline]] const CardRef* Last(int rank) const { return in[byRank[rank] & 15u]; }
    [[gnu::always_inline]] const CardRef* First(int rank) const {
        const uint32_t v = byRank[rank];
        return in[(v >> (HighestBit(v) & ~3)) & 15u];
    }
    // The first `count` cards of a rank holding exactly `held` cards, in input order.
    [[gnu::always_inline]] void TakeSet(int rank, int held, int count, const CardRef** out) const {
        for (int k = 0; k < count; ++k) out[k] = FromLast(rank, held - 1 - k);
    }
};

// The kickers of a high card, pair or trip hand, ascending: every rank of
// `mask` holds a single card, and `mask` holds `drop` ranks more than the
// `count` kickers wanted, so the lowest `drop` ranks are skipped. (Of n
// distinct cards, such a hand leaves n, n - 2 or n - 3 single ranks for 5, 3
// or 2 kickers: always n - 5 to spare.)
[[gnu::always_inline]] inline void TakeKickers(const RankIndex& r, uint32_t mask, int drop, const CardRef** pick,
                                               int count) {
    for (int i = 0; i < drop; ++i) mask &= mask - 1;
    for (int i = 0; i < count; ++i) {
        pick[i] = r.Last(LowestBit(mask));
        mask &= mask - 1;
    }
}

// The one kicker of a quad or two pair hand: the last card of the highest
// rank of `mask`, which may hold several cards.
[[gnu::always_inline]] inline const CardRef* TopKicker(const RankIndex& r, uint32_t mask) {
    return r.Last(HighestBit(mask));
}

// One bit per card, at suit * 16 + rank.
constexpr auto kCardBit = [] {
    std::array<uint64_t, 64> bits{};
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = uint64_t{1} << i;
    return bits;
}();

// Returns false, leaving `result` untouched, when the cards do not suit the
// fast path (duplicates, odd values); the general scan takes them then.
// Expects five to seven cards in all.
[[gnu::always_inline]] inline bool EvaluateFast(const CardList& handCards, const CardList& communityCards,
                                                BestHand& result) {
    using R = BestHand::HandRank;
    RankIndex r;
    uint64_t cards = 0;  // bit suit * 16 + rank per card
    // Every card's suit * 16 | rank, and its rank, or'ed together: a suit past 3
    // or a rank past 15 shows above bit 5 or bit 3.
    uint64_t keys = 0;
    uint64_t ranks = 0;
    int n = 0;
    const auto add = [&](const CardRef& ref) {
        const CardModel& card = *ref;
        const uint64_t rank = static_cast<uint32_t>(card.Rank_Int());
        const uint64_t key = (uint64_t{static_cast<uint32_t>(card.Suit_Int())} << 4) | rank;
        keys |= key;
        ranks |= rank;
        cards |= kCardBit[key & 63u];
        r.in[++n] = &ref;
        r.byRank[rank & 15u] = static_cast<uint16_t>((r.byRank[rank & 15u] << 4) | static_cast<uint32_t>(n));
    };
    for (const CardRef& ref : handCards) add(ref);
    for (const CardRef& ref : communityCards) add(ref);
    // Ranks 0, 1 and 15 are no cards either.
    if (((keys >> 6) | (ranks >> 4)) != 0 || (cards & 0x8003800380038003ull) != 0) return false;
    // Cards counted in place, per byte of the mask.
    uint64_t byteCounts = cards - ((cards >> 1) & 0x5555555555555555ull);
    byteCounts = (byteCounts & 0x3333333333333333ull) + ((byteCounts >> 2) & 0x3333333333333333ull);
    byteCounts = (byteCounts + (byteCounts >> 4)) & 0x0f0f0f0f0f0f0f0full;
    // A card given twice sets its bit once.
    if (static_cast<int>((byteCounts * 0x0101010101010101ull) >> 56) != n) return false;
    // The low byte of each suit's 16 bits now counts the suit (the high bytes
    // hold a neighbour's partial sum, never more than 16).
    const uint64_t suitCounts = byteCounts + (byteCounts >> 8);

    const uint32_t a = static_cast<uint32_t>(cards) & 0xffffu, b = static_cast<uint32_t>(cards >> 16) & 0xffffu;
    const uint32_t c = static_cast<uint32_t>(cards >> 32) & 0xffffu, d = static_cast<uint32_t>(cards >> 48);
    const uint32_t any = a | b | c | d;
    const uint32_t ge2 = (a & b) | (c & d) | ((a | b) & (c | d));
    const uint32_t ge3 = (a & b & (c | d)) | (c & d & (a | b));
    const uint32_t quads = a & b & c & d;

    const CardRef* pick[5];
    // A suit of five or more gets bit 7 of its low byte set; seven cards leave at most one suit there.
    const uint64_t flushBits = (suitCounts + 0x007b007b007b007bull) & 0x0080008000800080ull;
    int flushSuit = -1;
    uint32_t flushMask = 0;
    if (flushBits != 0) {
        flushSuit = __builtin_ctzll(flushBits) >> 4;
        flushMask = static_cast<uint32_t>(cards >> (16 * flushSuit)) & 0xffffu;
        if (const int top = TopOfStraight(flushMask)) {
            // One card per rank in a suit: its position is found among the rank's cards.
            for (int k = 0; k < 5; ++k) {
                const int rank = top - 4 + k == 1 ? kAce : top - 4 + k;
                for (uint32_t v = r.byRank[rank]; v != 0; v >>= 4) {
                    const CardRef* ref = r.in[v & 15u];
                    if ((*ref)->Suit_Int() == flushSuit) pick[k] = ref;
                }
            }
            result.BestHandRank = top == kAce ? R::RoyalFlush : R::StraightFlush;
            result.Cards.AppendRefs<5>(pick);
            return true;
        }
    }

    if (quads != 0) {
        const int q = LowestBit(quads);
        r.TakeSet(q, 4, 4, pick);
        pick[4] = TopKicker(r, any ^ (1u << q));
        result.BestHandRank = R::Quad;
        result.Cards.AppendRefs<5>(pick);
        result.Quad.Set(result.Cards.data(), 4);
        return true;
    }

    const int t = ge3 ? HighestBit(ge3) : 0;  // no quads left, so exactly three of rank t
    const uint32_t withoutTrip = ge3 ? any & ~(1u << t) : any;
    const uint32_t pairs = ge2 & withoutTrip;  // a lower second trip counts as a pair

    if (ge3 != 0 && pairs != 0) {
        const int p = HighestBit(pairs);
        r.TakeSet(p, (ge3 >> p) & 1u ? 3 : 2, 2, pick);
        r.TakeSet(t, 3, 3, pick + 2);
        result.BestHandRank = R::FullHouse;
        result.Cards.AppendRefs<5>(pick);
        result.Trips.Set(result.Cards.data() + 2, 3);
        result.Pairs.AppendInOrder(p, result.Cards.data());
        return true;
    }

    if (flushSuit >= 0) {
        uint32_t fm = flushMask;
        for (int k = 4; k >= 0; --k) {
            const int rank = HighestBit(fm);
            fm &= ~(1u << rank);
            for (uint32_t v = r.byRank[rank]; v != 0; v >>= 4) {
                const CardRef* ref = r.in[v & 15u];
                if ((*ref)->Suit_Int() == flushSuit) pick[k] = ref;
            }
        }
        result.BestHandRank = R::Flush;
        result.Cards.AppendRefs<5>(pick);
        return true;
    }

    if (const int top = TopOfStraight(any)) {
        // The ace in front of a five-high straight is the last ace the scan saw.
        pick[0] = top == 5 ? r.Last(kAce) : r.First(top - 4);
        for (int k = 1; k < 5; ++k) pick[k] = r.First(top - 4 + k);
        result.BestHandRank = R::Straight;
        result.Cards.AppendRefs<5>(pick);
        return true;
    }

    if (ge3 != 0) {
        r.TakeSet(t, 3, 3, pick);
        TakeKickers(r, withoutTrip, n - 5, pick + 3, 2);
        result.BestHandRank = R::Trip;
        result.Cards.AppendRefs<5>(pick);
        result.Trips.Set(result.Cards.data(), 3);
        return true;
    }

    if (pairs != 0) {
        // Only the two highest pairs play; a lower pair's cards stay in as kickers.
        const int high = HighestBit(pairs);
        const uint32_t lower = pairs ^ (1u << high);
        r.TakeSet(high, 2, 2, pick);
        if (lower != 0) {
            const int low = HighestBit(lower);
            r.TakeSet(low, 2, 2, pick + 2);
            pick[4] = TopKicker(r, any ^ (1u << high) ^ (1u << low));
            result.BestHandRank = R::TwoPair;
            result.Cards.AppendRefs<5>(pick);
            result.Pairs.AppendInOrder(low, result.Cards.data() + 2);
            result.Pairs.AppendInOrder(high, result.Cards.data());
            return true;
        }
        TakeKickers(r, any ^ (1u << high), n - 5, pick + 2, 3);
        result.BestHandRank = R::Pair;
        result.Cards.AppendRefs<5>(pick);
        result.Pairs.AppendInOrder(high, result.Cards.data());
        return true;
    }

    TakeKickers(r, any, n - 5, pick, 5);
    result.BestHandRank = R::HighCard;
    result.Cards.AppendRefs<5>(pick);
    return true;
}

// Room for the usual card counts on the stack; larger sets (never dealt from one deck) use the heap.
constexpr size_t kInline = 24;

// The general scan over the cards behind `refs[0 .. n)`, into the empty `result`.
[[gnu::noinline]] void EvaluateRefs(const CardRef* const* refs, size_t n, BestHand& result) {
    std::array<Item, kInline * 4> inlineBuffer;
    std::vector<Item> heapBuffer;
    Item* buffer = inlineBuffer.data();
    if (n > kInline) {
        heapBuffer.resize(n * 4);
        buffer = heapBuffer.data();
    }
    for (size_t i = 0; i < n; ++i) buffer[i] = Item{refs[i], (*refs[i])->Rank_Int(), (*refs[i])->Suit_Int()};
    Evaluate(buffer, static_cast<int>(n), buffer + n, result);
}

// The general scan of the hand cards followed by the community cards.
[[gnu::noinline]] void EvaluateLists(const CardList& handCards, const CardList& communityCards, BestHand& result) {
    std::vector<const CardRef*> refs;
    refs.reserve(handCards.size() + communityCards.size());
    for (const CardRef& c : handCards) refs.push_back(&c);
    for (const CardRef& c : communityCards) refs.push_back(&c);
    EvaluateRefs(refs.data(), refs.size(), result);
}

// Sorted copy of a list as items, for the public helpers that share the core.
std::vector<Item> ItemsOf(const CardList& cards) {
    std::vector<Item> items;
    items.reserve(cards.size());
    for (const CardRef& c : cards) items.push_back(Item{&c, c->Rank_Int(), c->Suit_Int()});
    return items;
}

} // namespace

BestHand HandDiscovery::FindBestHand(const CardList& handCards, const CardList& communityCards) {
    BestHand result;
    const size_t n = handCards.size() + communityCards.size();
    if (n - 5 <= 2 && EvaluateFast(handCards, communityCards, result)) return result;
    EvaluateLists(handCards, communityCards, result);
    return result;
}

BestHand HandDiscovery::FindBestHand(const std::vector<CardList>& playerHands, const CardList& sleeveCards,
                                     const CardList& communityCards) {
    std::vector<const CardRef*> refs;
    size_t total = sleeveCards.size() + communityCards.size();
    for (const CardList& hand : playerHands) total += hand.size();
    refs.reserve(total);
    for (const CardRef& c : sleeveCards) refs.push_back(&c);
    for (const CardList& hand : playerHands)
        for (const CardRef& c : hand) refs.push_back(&c);
    for (const CardRef& c : communityCards) refs.push_back(&c);
    BestHand result;
    EvaluateRefs(refs.data(), refs.size(), result);
    return result;
}
BestHand HandDiscovery::FindBestHand(const CardList& cards) { return FindBestHand(cards, CardList{}); }

std::string BestHand::HandRankString() const {
    switch (BestHandRank) {
    case HandRank::Pair: return "Pair";
    case HandRank::TwoPair: return "Two Pair";
    case HandRank::Trip: return "Trips";
    case HandRank::Straight: return "Straight";
    case HandRank::Flush: return "Flush";
    case HandRank::FullHouse: return "Full House";
    case HandRank::Quad: return "Quad";
    case HandRank::StraightFlush: return "Straight Flush";
    case HandRank::RoyalFlush: return "Royal Flush";
    case HandRank::HighCard:
    default:
        // The fifth card is the highest of a high-card hand.
        if (Cards.size() > 4 && Cards[4]) return Cards[4]->RankString() + " high";
        if (!Cards.empty() && Cards.back()) return Cards.back()->RankString() + " high";
        return " high";
    }
}

WinningHand HandDiscovery::GetWinner(const BestHand& player, const BestHand& house) {
    if (player.BestHandRank > house.BestHandRank) return WinningHand::Player;
    if (player.BestHandRank < house.BestHandRank) return WinningHand::House;
    switch (player.BestHandRank) {
    case HandRank::HighCard:
    case HandRank::Straight:
    case HandRank::Flush:
    case HandRank::StraightFlush: return GetHighCardWinner(player.Cards, house.Cards);
    case HandRank::Pair:
    case HandRank::TwoPair: {
        const WinningHand w = GetHighPairWinner(player.Pairs, house.Pairs);
        return w != WinningHand::Push ? w : GetHighCardWinner(player.Cards, house.Cards);
    }
    case HandRank::Trip: {
        const WinningHand w = GetHighTripWinner(player, house);
        return w != WinningHand::Push ? w : GetHighCardWinner(player.Cards, house.Cards);
    }
    case HandRank::FullHouse: {
        const WinningHand w = GetHighTripWinner(player, house);
        return w != WinningHand::Push ? w : GetHighPairWinner(player.Pairs, house.Pairs);
    }
    case HandRank::Quad: {
        // Equal quads go to the house; kickers never count.
        if (player.Quad.empty() || house.Quad.empty()) return WinningHand::House;
        return house.Quad[0]->Rank_Int() >= player.Quad[0]->Rank_Int() ? WinningHand::House : WinningHand::Player;
    }
    case HandRank::RoyalFlush:
    default: return WinningHand::Push;
    }
}

WinningHand HandDiscovery::GetHighCardWinner(std::span<const CardRef> playerCards,
                                             std::span<const CardRef> houseCards) {
    // Highest position first; both lists hold five cards in the same layout.
    const size_t n = std::min(playerCards.size(), houseCards.size());
    for (size_t i = n; i-- > 0;) {
        const int32_t p = playerCards[i]->Rank_Int();
        const int32_t h = houseCards[i]->Rank_Int();
        if (p > h) return WinningHand::Player;
        if (p < h) return WinningHand::House;
    }
    return WinningHand::Push;
}

WinningHand HandDiscovery::GetNextSetWinner(PairSets::const_iterator& playerItor,
                                            PairSets::const_iterator& houseItor) {
    const int32_t p = playerItor->first;
    const int32_t h = houseItor->first;
    ++playerItor;
    ++houseItor;
    if (p > h) return WinningHand::Player;
    if (p < h) return WinningHand::House;
    return WinningHand::Push;
}

WinningHand HandDiscovery::GetHighPairWinner(const PairSets& playerPairs, const PairSets& housePairs) {
    if (playerPairs.empty() || housePairs.empty()) return WinningHand::Push;
    auto p = playerPairs.begin();
    auto h = housePairs.begin();
    const WinningHand lower = GetNextSetWinner(p, h);
    if (playerPairs.size() == 2 && h != housePairs.end()) {
        // Two pair: the higher pairs decide first, then the lower ones.
        const WinningHand higher = GetNextSetWinner(p, h);
        return higher != WinningHand::Push ? higher : lower;
    }
    return lower;
}

WinningHand HandDiscovery::GetHighTripWinner(const BestHand& player, const BestHand& house) {
    if (player.Trips.empty() || house.Trips.empty()) return WinningHand::Push;
    const int32_t p = player.Trips[0]->Rank_Int();
    const int32_t h = house.Trips[0]->Rank_Int();
    if (p > h) return WinningHand::Player;
    if (p < h) return WinningHand::House;
    return WinningHand::Push;
}

std::optional<CardList> HandDiscovery::GetFlushCards(const CardList& cards, int minCardsInFlush) {
    std::array<int, 4> count{};
    for (const CardRef& c : cards) {
        if (static_cast<uint32_t>(c->Suit_Int()) < 4) ++count[static_cast<size_t>(c->Suit_Int())];
    }
    for (int s = 0; s < 4; ++s) {
        if (count[static_cast<size_t>(s)] >= minCardsInFlush) {
            CardList flush;
            for (const CardRef& c : cards) {
                if (c->Suit_Int() == s) flush.push_back(c);
            }
            return flush;
        }
    }
    return std::nullopt;
}

std::optional<CardList> HandDiscovery::GetStraight_Best5Cards(const CardList& cards) {
    const std::vector<Item> items = ItemsOf(cards);
    Item run[5];
    if (!FindStraight(items.data(), static_cast<int>(items.size()), run)) return std::nullopt;
    return ListOf(run, 5);
}

std::optional<HandDiscovery::CardSets> HandDiscovery::GetCardSets(const CardList& cards, int numMatchingCards) {
    if (numMatchingCards < 1 || static_cast<int>(cards.size()) < numMatchingCards) return std::nullopt;
    CardSets sets;
    CardList group;
    for (const CardRef& c : cards) {
        if (!group.empty() && c->Rank == group.front()->Rank) {
            group.push_back(c);
        } else {
            group.assign(1, c);
        }
        if (static_cast<int>(group.size()) == numMatchingCards) {
            sets.emplace(group.front()->Rank_Int(), std::move(group));
            group.clear();
        }
    }
    if (sets.empty()) return std::nullopt;
    return sets;
}

void HandDiscovery::StripSet(CardList& baseCards, const CardList* stripCards) {
    if (stripCards == nullptr) return;
    for (const CardRef& c : *stripCards) {
        auto it = std::find(baseCards.begin(), baseCards.end(), c);
        if (it != baseCards.end()) baseCards.erase(it);
    }
}

CardList HandDiscovery::CombineSets(const CardList& a, const CardList& b) {
    CardList combined;
    combined.reserve(a.size() + b.size());
    combined.insert(combined.end(), a.begin(), a.end());
    combined.insert(combined.end(), b.begin(), b.end());
    return combined;
}

std::optional<CardList> HandDiscovery::GetQuad(const CardList& cards) {
    for (size_t i = 0; i + 4 <= cards.size(); ++i) {
        const auto rank = cards[i]->Rank;
        if (cards[i + 1]->Rank == rank && cards[i + 2]->Rank == rank && cards[i + 3]->Rank == rank) {
            return CardList(cards.begin() + static_cast<std::ptrdiff_t>(i),
                            cards.begin() + static_cast<std::ptrdiff_t>(i + 4));
        }
    }
    return std::nullopt;
}

CardRef HandDiscovery::GetHighCard(const CardList& cards) { return cards.empty() ? nullptr : cards.back(); }

HandDiscovery::TwoCardAnalysis HandDiscovery::TwoCardAnalysis::Analyze(const CardList& cards) {
    TwoCardAnalysis a;
    if (cards.size() < 2) return a;
    const CardRef& c0 = cards[0];
    const CardRef& c1 = cards[1];
    a.IsPair = c0->Rank == c1->Rank;
    a.IsSuited = c0->Suit == c1->Suit;
    if (c0->Rank_Int() < c1->Rank_Int()) {
        a.LowCard = c0;
        a.HighCard = c1;
    } else {
        a.LowCard = c1;
        a.HighCard = c0;
    }
    const int32_t low = a.LowCard->Rank_Int();
    const int32_t high = a.HighCard->Rank_Int();
    a.RankDistance = (high == kAce && low <= 5) ? low - 1 : high - low;
    a.IsPotentialStraight = a.RankDistance >= 1 && a.RankDistance <= 4;
    return a;
}

} // namespace holdem
