#pragma once
#include "services/ads/AdProvider_Base.h"

namespace engine {
class CanvasGroup;
class Text;
} // namespace engine

namespace holdem {

// A stand-in ad network for trying the game's ad breaks on this machine: a show covers the screen with a
// modal "advertisement" that takes every tap, and when it has run its time it answers its caller, once.
// It lives under the ad controller, across scene loads, so an ad started in one scene may end in another;
// the callers' callbacks guard their own targets.
class AdProvider_StandIn : public AdProvider_Base {
public:
    float DurationSeconds = 3.0f;
    engine::CanvasGroup* Overlay = nullptr;
    engine::Text* CountdownTxt = nullptr;
    engine::Text* PlacementTxt = nullptr;

    void ShowAd(AdCtrl::Placements key, AdCtrl::AdCallback callback) override;
    void PreLoadAd(AdCtrl::Placements key) override;

    bool IsShowing() const { return _showing; }

protected:
    void OnCreate() override;
    void OnUpdate(float dt) override;

private:
    void Finish();
    void SetOverlay(bool show);

    bool _showing = false;
    float _remaining = 0.0f;
};

} // namespace holdem
