#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "services/ads/AdProvider_Base.h"

namespace holdem {

// The ad-mediation network. Its keys (8 hexadecimal digits) come from the ad
// settings file. A bankroll reset is offered a rewarded video, every other
// placement an interstitial. No network is connected on this machine, so
// neither is ever ready and every show ends unshown.
class AdProvider_Mediation : public AdProvider_Base {
public:
    std::string AppKey_Android;
    std::string AppKey_iOS;
    // Where the keys are read from; empty: "ads.json" in the data directory.
    std::filesystem::path KeysFile;

    static inline AdProvider_Mediation* _instance = nullptr;

    const std::string& AppKey() const;
    const std::map<AdCtrl::Placements, std::string>& PlacementUnits() const { return _placementUnits; }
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

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ShowRewardVideo(const std::string& placementName);
    void ShowInterstitial(const std::string& placementName);

    std::map<AdCtrl::Placements, std::string> _placementUnits;
    // Whether the rewarded video in progress played to its end.
    bool _rewardedEnded = false;
};

} // namespace holdem
