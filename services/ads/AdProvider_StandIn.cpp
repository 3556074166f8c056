#include "services/ads/AdProvider_StandIn.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace holdem {

void AdProvider_StandIn::OnCreate() { SetOverlay(false); }

void AdProvider_StandIn::SetOverlay(bool show) {
    if (Overlay) Overlay->Show(show);
}

void AdProvider_StandIn::ShowAd(AdCtrl::Placements key, AdCtrl::AdCallback callback) {
    // A show still running is settled first (with false), so no earlier caller is left waiting.
    OweCallback(std::move(callback));
    _showing = true;
    _remaining = DurationSeconds > 0.0f ? DurationSeconds : 0.0f;
    if (PlacementTxt) PlacementTxt->SetText(ToString(key));
    if (CountdownTxt) CountdownTxt->SetText(std::to_string(static_cast<int>(std::ceil(_remaining))));
    SetOverlay(true);
    engine::Log::Info(std::string("Stand-in ad showing: ") + ToString(key));
}

void AdProvider_StandIn::PreLoadAd(AdCtrl::Placements) {}

void AdProvider_StandIn::OnUpdate(float dt) {
    if (!_showing) return;
    // Counted here rather than in a timed step, so the answer always comes on a later frame than the show.
    _remaining -= dt;
    if (CountdownTxt)
        CountdownTxt->SetText(std::to_string(static_cast<int>(std::ceil(_remaining > 0.0f ? _remaining : 0.0f))));
    if (_remaining <= 0.0f) Finish();
}

void AdProvider_StandIn::Finish() {
    _showing = false;
    SetOverlay(false);
    OnAdShown_Callback(true);
}

} // namespace holdem
