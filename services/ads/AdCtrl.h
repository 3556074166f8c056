#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

namespace holdem {

class AdProvider_Base;

// Shows an ad at the game's fixed placements and tells the caller when it is
// over. One controller lives for the whole run (later copies remove
// themselves); it forwards every request to the provider picked by
// ActiveAdProvider among the provider components on its object or below it.
class AdCtrl : public engine::Component {
public:
    enum class Placements : int32_t { ResetBankroll = 0, HandResults_SideHustle = 1, HandResults_Showdown = 2 };
    // StandIn: this machine's own stand-in network (a modal ad that answers after a few seconds).
    enum class AdProviders : int32_t { None = 0, MobileAds = 1, EngineAds = 2, Mediation = 3, StandIn = 4 };
    // True when an ad was shown to the end; false when none was shown or it failed.
    using AdCallback = std::function<void(bool)>;

    AdProviders ActiveAdProvider = AdProviders::MobileAds;

    static inline AdCtrl* _instance = nullptr;
    static inline AdCallback _postAdViewCallback;
    static inline AdProvider_Base* _adProvider = nullptr;

    static void PreloadAd(Placements placement);
    // `callback` runs exactly once for every call, possibly before this returns.
    static void ShowAd(Placements placement, AdCallback callback);
    // The same for a callback into `target`: it holds the target only weakly and is dropped (logged) when
    // the target is destroyed before the ad is over, so an ad that outlives its scene calls into nothing.
    static void ShowAd(Placements placement, const engine::Component& target, AdCallback callback);
    // `callback` wrapped so that it runs only while `target` lives.
    static AdCallback Guarded(const engine::Component& target, AdCallback callback);

    // Back to the start-of-run state; called at app start and by tests.
    static void ResetForNewRun();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};

const char* ToString(AdCtrl::Placements placement);

} // namespace holdem
