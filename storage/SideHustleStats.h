#pragma once
#include <cstdint>

#include "rules/Saturate.h"
#include "storage/CommonStats.h"

namespace holdem {

class SideHustleStats : public CommonStats {
public:
    // 0: the player never started a campaign.
    int32_t NumCampaigns = 0;
    int64_t HighestRisk_SingleHand = 0;
    int64_t HighestRisk_Ante = 0;
    int64_t HighestRisk_Trips = 0;
    int64_t HighestBankroll = 0;
    int64_t HighestNumHands_SingleCampaign = 0; // kept, never changed
    int32_t TripsPlayed = 0;
    int32_t TripsWon = 0;
    int64_t TripsRiskAmt = 0;
    int64_t TripsReturnAmt = 0;
    int32_t BadBeats_Total = 0; // kept, never changed

    int32_t TripsLost() const { return SaturateInt32(int64_t{TripsPlayed} - TripsWon); }
    // What the Trips side bet gained per unit risked: (returned - risked) / risked; 0 before any is risked.
    float TripsGainRatio() const {
        if (TripsRiskAmt <= 0) return 0.0f;
        // In doubles: the difference of two stored 64-bit sums may not fit 64 bits.
        return static_cast<float>((static_cast<double>(TripsReturnAmt) - static_cast<double>(TripsRiskAmt)) /
                                  static_cast<double>(TripsRiskAmt));
    }

    template <class V>
    void Fields(V& visit) {
        CommonStats::Fields(visit);
        visit("NumCampaigns", NumCampaigns);
        visit("HighestRisk_SingleHand", HighestRisk_SingleHand);
        visit("HighestRisk_Ante", HighestRisk_Ante);
        visit("HighestRisk_Trips", HighestRisk_Trips);
        visit("HighestBankroll", HighestBankroll);
        visit("HighestNumHands_SingleCampaign", HighestNumHands_SingleCampaign);
        visit("TripsPlayed", TripsPlayed);
        visit("TripsWon", TripsWon);
        visit("TripsRiskAmt", TripsRiskAmt);
        visit("TripsReturnAmt", TripsReturnAmt);
        visit("BadBeats_Total", BadBeats_Total);
    }
};

} // namespace holdem
