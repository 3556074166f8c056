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

private:
    // A hand's stakes from the purse as it stands: Trips 5% of it, then Ante 10% of half of
    // what is left (none below 2).
    static int32_t TripsStakeFrom(int32_t purse);
    static int32_t AnteStakeFrom(int32_t purse);
};

} // namespace holdem
