#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "rules/CardModel.h"
#include "rules/HandDiscovery.h"

namespace holdem {

// A hand's strength as one number, for the bots' many comparisons (a smart swap
// weighs 21 pairs per hand). Between two hands of five to seven distinct cards,
// a greater strength means exactly that GetWinner, given the hands FindBestHand
// builds, answers Player; equal strengths mean it does not. Quads compare on the
// quad's rank alone and royal flushes all tie, as GetWinner has it.
class HandStrength {
public:
    // A set of cards as one rank mask per suit (bit r for rank r).
    class CardSet {
    public:
        // False when the card is not a valid card or is already in the set.
        bool Add(const CardModel& card);
        int Count() const { return _count; }
        // None outside five to seven cards.
        std::optional<uint32_t> Strength() const;
        const std::array<uint16_t, 4>& SuitMasks() const { return _suits; }

    private:
        std::array<uint16_t, 4> _suits{};
        int _count = 0;
    };

    // The strength of five to seven distinct cards given as one rank mask per suit
    // (bit r for rank r, suits in CardSuit order).
    static uint32_t Evaluate(const std::array<uint16_t, 4>& suitMasks);

    // None when the cards are not five to seven distinct, valid cards.
    static std::optional<uint32_t> Of(const CardList& handCards, const CardList& communityCards);

    // Strengths of a board with two more cards, remembered per pair of cards. Within a round
    // the smart swaps of all bots weigh pairs drawn from the same few cards (a swap only moves
    // values between the hands and the sleeve), so most pairs are weighed once. A new board
    // forgets the old pairs. Cards are given as CardIndex(card).
    class PairMemo {
    public:
        void SetBoard(const std::array<uint16_t, 4>& board);
        // The card's small number on this board (the first cards seen get 0, 1, ...), or -1
        // once the small table is full.
        int LocalId(int card);
        // The board with the two cards, their local ids from LocalId.
        uint32_t Strength(int la, uint8_t aSuit, uint16_t aBit, int lb, uint8_t bSuit, uint16_t bBit) {
            if (la < 0 || lb < 0) return StrengthOnBoard(aSuit, aBit, bSuit, bBit);
            const size_t key = la < lb ? static_cast<size_t>(la * kLocal + lb) : static_cast<size_t>(lb * kLocal + la);
            const uint64_t entry = _pairs[key];
            if (static_cast<uint32_t>(entry >> 32) == _generation) return static_cast<uint32_t>(entry);
            const uint32_t strength = StrengthOnBoard(aSuit, aBit, bSuit, bBit);
            _pairs[key] = static_cast<uint64_t>(_generation) << 32 | strength;
            return strength;
        }

    private:
        static constexpr int kLocal = 16;
        // Assumes the two cards are not on the board and not the same card.
        uint32_t StrengthOnBoard(uint8_t aSuit, uint16_t aBit, uint8_t bSuit, uint16_t bBit) const;

        std::array<uint16_t, 4> _board{};
        // The board's ranks present at least once, twice, three and four times.
        std::array<uint32_t, 4> _ranks{};
        std::array<uint8_t, 4> _suitCount{};
        uint32_t _boardFlush = 0;
        uint32_t _generation = 0;
        std::array<uint32_t, 52> _idStamp{};
        std::array<uint8_t, 52> _id{};
        int _nextId = 0;
        // Generation in the high half, strength in the low half.
        std::array<uint64_t, kLocal * kLocal> _pairs{};
    };
    // 0 to 51 for a valid card.
    static int CardIndex(const CardModel& card) { return card.Suit_Int() * 13 + card.Rank_Int() - 2; }

    static HandRank Category(uint32_t strength) { return static_cast<HandRank>(strength >> 20); }
    // The highest rank that decides within the category (the pair's rank for a Pair, the
    // higher pair's for TwoPair, the trips' for a Trip or FullHouse, the top card otherwise).
    static int32_t LeadRank(uint32_t strength) { return static_cast<int32_t>((strength >> 16) & 0xF); }
};

} // namespace holdem
