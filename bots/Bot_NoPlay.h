#pragma once
#include "bots/Bot_Base.h"

namespace holdem {

// Never stakes or raises: the baseline every other strategy should beat.
class Bot_NoPlay : public Bot_Base {
public:
    explicit Bot_NoPlay(GameState& gameState);
    void Ante() override;
    void PlayAllHands(int32_t multiplier) override;
};

} // namespace holdem
