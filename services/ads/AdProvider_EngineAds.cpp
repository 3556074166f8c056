/*
 * Ends each show with false inside the ShowAd call, and turns the network's error and finish
 * events into the same owed callback. Such an event has no effect when no callback is owed.
 */
#include "services/ads/AdProvider_EngineAds.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Log.h"

namespace holdem {

bool AdProvider_EngineAds::IsWellFormedKey(std::string_view key) {
    // The unsigned char parameter matters: std::isdigit is undefined for negative values, which a
    // plain char can hold.
    return key.size() == 7 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); });
}

void AdProvider_EngineAds::ShowAd(AdCtrl::Placements, AdCtrl::AdCallback callback) {
    // The callback must be owed first, or the report below would find nothing to call.
    OweCallback(std::move(callback));
    // No network on this machine: the ad cannot be shown.
    OnAdShown_Callback(false);
}

void AdProvider_EngineAds::PreLoadAd(AdCtrl::Placements) {}

void AdProvider_EngineAds::OnEngineAdsReady(const std::string& placementId) {
    engine::Log::Info("Engine ads ready: " + placementId);
}

void AdProvider_EngineAds::OnEngineAdsDidError(const std::string& message) {
    engine::Log::Warning("Engine ads error: " + message);
    OnAdShown_Callback(false);
}

void AdProvider_EngineAds::OnEngineAdsDidStart(const std::string&) {}

void AdProvider_EngineAds::OnEngineAdsDidFinish(const std::string&) { OnAdShown_Callback(true); }

} // namespace holdem
