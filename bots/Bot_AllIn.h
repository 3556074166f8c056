#pragma once
#include "bots/Bot_Base.h"

namespace holdem {

// Spreads the whole purse over the hands and raises whatever it can.
class Bot_AllIn : public Bot_Base {
public:
    explicit Bot_AllIn(GameState& gameState);
    void Ante() override;
    void PlayAllHands(int32_t multiplier) override;
};

} // namespace holdem
