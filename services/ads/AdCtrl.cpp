#include "services/ads/AdCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "services/ads/AdProvider_EngineAds.h"
#include "services/ads/AdProvider_Mediation.h"
#include "services/ads/AdProvider_MobileAds.h"

namespace holdem {

const char* ToString(AdCtrl::Placements placement) {
    switch (placement) {
    case AdCtrl::Placements::ResetBankroll: return "ResetBankroll";
    case AdCtrl::Placements::HandResults_SideHustle: return "HandResults_SideHustle";
    case AdCtrl::Placements::HandResults_Showdown: return "HandResults_Showdown";
    }
    return "Unknown";
}

void AdCtrl::PreloadAd(Placements placement) {
    if (_adProvider != nullptr) _adProvider->PreLoadAd(placement);
}

void AdCtrl::ShowAd(Placements placement, AdCallback callback) {
    // Callers go on in their callback; an empty one stands for "nothing to do".
    if (!callback) callback = [](bool) {};
    _postAdViewCallback = callback;
    if (_adProvider == nullptr) {
        callback(false);
        return;
    }
    _adProvider->ShowAd(placement, std::move(callback));
}

void AdCtrl::ResetForNewRun() {
    _instance = nullptr;
    _postAdViewCallback = nullptr;
    _adProvider = nullptr;
    AdProvider_EngineAds::_instance = nullptr;
    AdProvider_Mediation::_instance = nullptr;
}

void AdCtrl::OnCreate() {
    if (_instance != nullptr && _instance != this) {
        Object().Destroy();
        return;
    }
    _instance = this;
    GetRuntime().Scenes().KeepAcrossScenes(Object());
}

void AdCtrl::OnStart() {
    if (_instance != this) return;
    AdProvider_Base* provider = nullptr;
    switch (ActiveAdProvider) {
    case AdProviders::Mediation: provider = Object().GetComponentInChildren<AdProvider_Mediation>(true); break;
    case AdProviders::EngineAds: provider = Object().GetComponentInChildren<AdProvider_EngineAds>(true); break;
    case AdProviders::MobileAds: provider = Object().GetComponentInChildren<AdProvider_MobileAds>(true); break;
    case AdProviders::None: break;
    }
    _adProvider = provider;
    if (provider != nullptr) {
        provider->Object().SetActive(true);
        // A provider that removed itself as a duplicate is no provider.
        if (provider->IsDestroyed()) _adProvider = nullptr;
    } else if (ActiveAdProvider != AdProviders::None) {
        engine::Log::Warning("Ad provider not found; ads are off");
    }
}

void AdCtrl::OnDestroy() {
    if (_instance != this) return;
    _instance = nullptr;
    _adProvider = nullptr;
}

} // namespace holdem
