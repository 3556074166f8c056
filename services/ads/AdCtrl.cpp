/*
 * Routes ad requests to one provider. The controller and provider pointers are static, so callers
 * need no controller object, but a request made before OnStart has picked a provider is answered
 * with false at once. OnCreate keeps the first controller and destroys later ones, and the other
 * lifecycle methods act only for the one that was kept.
 */
#include "services/ads/AdCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include <memory>
#include "services/ads/AdProvider_EngineAds.h"
#include "services/ads/AdProvider_Mediation.h"
#include "services/ads/AdProvider_MobileAds.h"
#include "services/ads/AdProvider_StandIn.h"

namespace holdem {

const char* ToString(AdCtrl::Placements placement) {
    switch (placement) {
    case AdCtrl::Placements::ResetBankroll: return "ResetBankroll";
    case AdCtrl::Placements::HandResults_SideHustle: return "HandResults_SideHustle";
    case AdCtrl::Placements::HandResults_Showdown: return "HandResults_Showdown";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Unknown";
}

void AdCtrl::PreloadAd(Placements placement) {
    if (_adProvider != nullptr) _adProvider->PreLoadAd(placement);
}

void AdCtrl::ShowAd(Placements placement, AdCallback callback) {
    // Callers go on in their callback; an empty one stands for "nothing to do".
    if (!callback) callback = [](bool) {};
    // This copy, with whatever the callback captured, stays until the next ShowAd or
    // ResetForNewRun.
    _postAdViewCallback = callback;
    if (_adProvider == nullptr) {
        callback(false);
        return;
    }
    _adProvider->ShowAd(placement, std::move(callback));
}

AdCtrl::AdCallback AdCtrl::Guarded(const engine::Component& target, AdCallback callback) {
    // An empty callback is returned unwrapped so that ShowAd still sees it as empty and replaces
    // it. Wrapped, it would pass that test and throw std::bad_function_call when the ad ended.
    if (!callback) return callback;
    std::weak_ptr<const void> life = target.LifeToken();
    const engine::Component* raw = &target;
    return [life, raw, callback = std::move(callback)](bool shown) {
        // The order matters: raw may be dereferenced only once the token shows that the target
        // still exists. IsDestroyed then catches a target that is marked destroyed while its token
        // is still alive.
        if (life.expired() || raw->IsDestroyed()) {
            engine::Log::Info("Ad finished after its screen was gone; nothing to continue");
            return;
        }
        callback(shown);
    };
}

void AdCtrl::ShowAd(Placements placement, const engine::Component& target, AdCallback callback) {
    ShowAd(placement, Guarded(target, std::move(callback)));
}

// Clears only the static pointers and the stored callback; the objects themselves are not
// destroyed here.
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
    // A duplicate that still gets its start call must not replace the provider chosen by the
    // surviving controller.
    if (_instance != this) return;
    AdProvider_Base* provider = nullptr;
    switch (ActiveAdProvider) {
    case AdProviders::Mediation: provider = Object().GetComponentInChildren<AdProvider_Mediation>(true); break;
    case AdProviders::EngineAds: provider = Object().GetComponentInChildren<AdProvider_EngineAds>(true); break;
    case AdProviders::MobileAds: provider = Object().GetComponentInChildren<AdProvider_MobileAds>(true); break;
    case AdProviders::StandIn: provider = Object().GetComponentInChildren<AdProvider_StandIn>(true); break;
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
    // A duplicate's end must leave the surviving controller and its provider in place.
    if (_instance != this) return;
    _instance = nullptr;
    _adProvider = nullptr;
}

} // namespace holdem
