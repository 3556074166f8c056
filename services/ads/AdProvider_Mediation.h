#pragma once
#include <string>
#include <string_view>

#include "services/ads/AdProvider_Network.h"

namespace holdem {

// The ad-mediation network. Its keys (8 hexadecimal digits) come from the ad
// settings file. A bankroll reset is offered a rewarded video, every other
// placement an interstitial. No network is connected on this machine, so
// neither is ever ready and every show ends unshown.
class AdProvider_Mediation : public AdProvider_Network<AdProvider_Mediation> {
public:
    static constexpr const char* kNetworkName = "Mediation";
    static bool IsWellFormedKey(std::string_view key);

    void ShowAd(AdCtrl::Placements key, AdCtrl::AdCallback callback) override;
    void PreLoadAd(AdCtrl::Placements key) override;

    // Network events.
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const std::string& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const std::string& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();

private:
    void ShowRewardVideo(const std::string& placementName);
    void ShowInterstitial(const std::string& placementName);

    // Whether the rewarded video in progress played to its end.
    bool _rewardedEnded = false;
};

} // namespace holdem
