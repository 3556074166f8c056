#pragma once
#include "bots/Bot_Base.h"

namespace holdem {

// Bigger stakes; raises pairs, high suited cards and draws, and cheats at the river.
class Bot_Risky : public Bot_Base {
public:
    explicit Bot_Risky(GameState& gameState);
    void Ante() override;
    void PlayAllHands(int32_t multiplier) override;
    bool CanStake() const override;

    void PlayOn2Cards(int32_t multiplier);
    void PlayOn5Cards(int32_t multiplier);
    void PlayOn6Cards(int32_t multiplier);
    void PlayOn7Cards(int32_t multiplier);
};

} // namespace holdem
