#pragma once
#include <cstdint>

#include "rules/Saturate.h"

namespace holdem {

// The bets on one player hand. The blind always equals the ante; Play 0 means folded (or not yet played).
class StakesModel {
public:
    int32_t Trips = 0;
    int32_t Ante = 0;
    int32_t Play = 0;

    int32_t Blind() const { return Ante; }
    // Stops at the 32-bit range rather than wrapping.
    int32_t TotalStakes() const { return SaturateInt32(int64_t{Play} + Trips + 2 * int64_t{Ante}); }
    void Clear() { Trips = Ante = Play = 0; }
};

} // namespace holdem
