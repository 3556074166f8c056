#pragma once
#include <cstdint>
#include <string>

#include "rules/DownloadableSettings.h"
#include "rules/HandDiscovery.h"
#include "rules/RoundData.h"
#include "rules/StakesModel.h"

namespace holdem::tablekit {

// What one hand returns by the house rules, worked out afresh from the cards on the table: the Trips
// bet pays its odds plus the stake; a played hand that beats the house gets its ante back twice
// (once when the house does not qualify), its blind plus the blind odds, and its play twice; a push
// returns ante, blind and play; a folded or beaten hand keeps nothing but an ante the house failed to
// qualify against (never when folded).
inline int64_t ExpectedReturn(const RoundData& round, int hand, const StakesModel& s, const DownloadableSettings& settings) {
    const BestHand player = HandDiscovery::FindBestHand(round.PlayerHands[hand], round.CommunityCards);
    const BestHand house = HandDiscovery::FindBestHand(round.HouseHand, round.CommunityCards);
    const bool qualified = house.BestHandRank >= BestHand::HandRank::Pair;
    const auto winner = HandDiscovery::GetWinner(player, house);
    int64_t r = 0;
    const int64_t tripsOdds = settings.TripsPaytable.GetOdds(player.BestHandRank);
    if (tripsOdds != 0) r += s.Trips + tripsOdds * s.Trips;
    if (s.Play == 0) return r;
    switch (winner) {
    case HandDiscovery::WinningHand::Player:
        r += (qualified ? 2 : 1) * int64_t{s.Ante};
        r += s.Ante + int64_t{s.Ante} * settings.AntePaytable.GetOdds(player.BestHandRank);
        r += 2 * int64_t{s.Play};
        break;
    case HandDiscovery::WinningHand::Push: r += 2 * int64_t{s.Ante} + s.Play; break;
    case HandDiscovery::WinningHand::House: r += qualified ? 0 : s.Ante; break;
    }
    return r;
}

// The words the results show beside the blind, ante and play of a hand, by the rules of the results
// view: worked out afresh from the cards.
struct PushWords {
    std::string Blind, Ante, Play;
};
inline PushWords ExpectedPushWords(const RoundData& round, int hand, const StakesModel& s) {
    if (s.Ante == 0) return {};
    const BestHand player = HandDiscovery::FindBestHand(round.PlayerHands[hand], round.CommunityCards);
    const BestHand house = HandDiscovery::FindBestHand(round.HouseHand, round.CommunityCards);
    const bool dq = house.BestHandRank < BestHand::HandRank::Pair;
    const std::string dqPush = dq ? "DQ Push" : "";
    if (s.Play == 0) return {"", dqPush, "Fold"};
    switch (HandDiscovery::GetWinner(player, house)) {
    case HandDiscovery::WinningHand::House: return {"", dqPush, ""};
    case HandDiscovery::WinningHand::Push: return {"Push", dq ? "DQ Push" : "Push", "Push"};
    case HandDiscovery::WinningHand::Player:
        return {player.BestHandRank < BestHand::HandRank::Straight ? "Push" : "", dqPush, ""};
    }
    return {};
}

} // namespace holdem::tablekit
