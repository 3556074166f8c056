#pragma once
#include <cstdint>

#include "rules/HandDiscovery.h"

namespace holdem {

// N-to-1 payout ratios per hand category; 0 means the category does not pay. High card never pays.
class OddsPaytable {
public:
    int32_t Pair = 0;
    int32_t TwoPair = 0;
    int32_t Trip = 0;
    int32_t Straight = 0;
    int32_t Flush = 0;
    int32_t FullHouse = 0;
    int32_t Quad = 0;
    int32_t StraightFlush = 0;
    int32_t RoyalFlush = 0;

    int32_t GetOdds(HandRank rank) const;

    // Every ratio in declaration order, for loading and listing.
    template <typename Visitor>
    void Fields(Visitor&& v) {
        v("Pair", Pair);
        v("TwoPair", TwoPair);
        v("Trip", Trip);
        v("Straight", Straight);
        v("Flush", Flush);
        v("FullHouse", FullHouse);
        v("Quad", Quad);
        v("StraightFlush", StraightFlush);
        v("RoyalFlush", RoyalFlush);
    }

    bool operator==(const OddsPaytable&) const = default;
};

} // namespace holdem
