#pragma once
#include "bots/Bot_Base.h"

namespace holdem {

// Random stakes and raises, and a random swap with the sleeve at the river that
// changes only its own hand lists.
class Bot_Random : public Bot_Base {
public:
    Bot_Random(GameState& gameState, int32_t num);
    void Ante() override;
    void PlayAllHands(int32_t multiplier) override;

    static void RandomSwapCheatCards(CardList& hand, CardList& cheatCards);
};

} // namespace holdem
