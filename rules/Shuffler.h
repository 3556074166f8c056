#pragma once
#include <cstdint>

#include "rules/CardModel.h"

namespace holdem {

// Builds and shuffles decks. The draw pattern is fixed: inside a tournament
// match the platform's random sequence alone decides every deal, so each
// entrant sees the same cards.
class Shuffler {
public:
    Shuffler() = default;

    // 52 new face-down cards, suit by suit (Spades, Hearts, Clubs, Diamonds), Two to Ace.
    static CardList CreateDeck();
    // One draw per position, in order, each over the whole list; swaps i with the drawn j.
    static void StupidRandomShuffle(CardList& cards);
    // (int)(v * (max - min)) + min with v in [0, 1]: the platform's value during a match,
    // the engine's otherwise. Gives max only when v is exactly 1.
    static int32_t RandomRange(int32_t min, int32_t max);
};

} // namespace holdem
