#pragma once
#include <string>
#include <string_view>

#include "services/ads/AdProvider_Network.h"

namespace holdem {

// The game engine maker's ad network. Its keys (7-digit game ids) come from
// the ad settings file. No network is connected on this machine, so every show
// ends unshown; the network's event handlers are here for when one is.
class AdProvider_EngineAds : public AdProvider_Network<AdProvider_EngineAds> {
public:
    static constexpr const char* kNetworkName = "EngineAds";
    static bool IsWellFormedKey(std::string_view key);

    void ShowAd(AdCtrl::Placements key, AdCtrl::AdCallback callback) override;
    void PreLoadAd(AdCtrl::Placements key) override;

    // Network events.
    void OnEngineAdsReady(const std::string& placementId);
    void OnEngineAdsDidError(const std::string& message);
    void OnEngineAdsDidStart(const std::string& placementId);
    void OnEngineAdsDidFinish(const std::string& placementId);
};

} // namespace holdem
