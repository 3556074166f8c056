/*
 * Maps a hand's category to the ratio stored for it in the table.
 */
#include "rules/OddsPaytable.h"

namespace holdem {

int32_t OddsPaytable::GetOdds(HandRank rank) const {
    switch (rank) {
    case HandRank::Pair: return Pair;
    case HandRank::TwoPair: return TwoPair;
    case HandRank::Trip: return Trip;
    case HandRank::Straight: return Straight;
    case HandRank::Flush: return Flush;
    case HandRank::FullHouse: return FullHouse;
    case HandRank::Quad: return Quad;
    case HandRank::StraightFlush: return StraightFlush;
    case HandRank::RoyalFlush: return RoyalFlush;
    // A value outside the enum also reads as 0, the ratio for no payout.
    case HandRank::HighCard:
    default: return 0;
    }
}

} // namespace holdem
