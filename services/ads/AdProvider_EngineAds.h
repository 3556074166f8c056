#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "services/ads/AdProvider_Base.h"

namespace holdem {

// The game engine maker's ad network. Its keys (7-digit game ids) come from
// the ad settings file. No network is connected on this machine, so every show
// ends unshown; the network's event handlers are here for when one is.
class AdProvider_EngineAds : public AdProvider_Base {
public:
    std::string AppKey_Android;
    std::string AppKey_iOS;
    // Where the keys are read from; empty: "ads.json" in the data directory.
    std::filesystem::path KeysFile;

    static inline AdProvider_EngineAds* _instance = nullptr;

    // The key of the store platform the game runs on.
    const std::string& AppKey() const;
    const std::map<AdCtrl::Placements, std::string>& PlacementUnits() const { return _placementUnits; }
    static bool IsWellFormedKey(std::string_view key);

    void ShowAd(AdCtrl::Placements key, AdCtrl::AdCallback callback) override;
    void PreLoadAd(AdCtrl::Placements key) override;

    // Network events.
    void OnEngineAdsReady(const std::string& placementId);
    void OnEngineAdsDidError(const std::string& message);
    void OnEngineAdsDidStart(const std::string& placementId);
    void OnEngineAdsDidFinish(const std::string& placementId);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::map<AdCtrl::Placements, std::string> _placementUnits;
};

} // namespace holdem
