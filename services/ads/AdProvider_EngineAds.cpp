#include "services/ads/AdProvider_EngineAds.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "platform/ads/AdSettings.h"

namespace holdem {

bool AdProvider_EngineAds::IsWellFormedKey(std::string_view key) {
    return key.size() == 7 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); });
}

const std::string& AdProvider_EngineAds::AppKey() const {
    return std::string_view(engine::Application::Platform()) == "Android" ? AppKey_Android : AppKey_iOS;
}

void AdProvider_EngineAds::OnCreate() {
    if (_instance != nullptr && _instance != this) {
        Object().Destroy();
        return;
    }
    _instance = this;
    _placementUnits = {
        {AdCtrl::Placements::ResetBankroll, "Reset_Bankroll"},
        {AdCtrl::Placements::HandResults_SideHustle, "Hand_Results"},
        {AdCtrl::Placements::HandResults_Showdown, "Hand_Results"},
    };
    const platform::AdNetworkKeys keys = platform::AdSettings::LoadKeys(
        KeysFile.empty() ? platform::AdSettings::DefaultFile() : KeysFile, "EngineAds", &IsWellFormedKey);
    AppKey_Android = keys.Android;
    AppKey_iOS = keys.Ios;
}

void AdProvider_EngineAds::OnDestroy() {
    AdProvider_Base::OnDestroy();
    if (_instance == this) _instance = nullptr;
}

void AdProvider_EngineAds::ShowAd(AdCtrl::Placements, AdCtrl::AdCallback callback) {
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
