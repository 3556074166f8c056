#pragma once
#include "engine/core/Component.h"
#include "services/ads/AdCtrl.h"

namespace holdem {

// One advertising network behind the controller. A provider owes its caller
// exactly one after-ad callback per ShowAd.
class AdProvider_Base : public engine::Component {
public:
    virtual void ShowAd(AdCtrl::Placements key, AdCtrl::AdCallback callback) = 0;
    virtual void PreLoadAd(AdCtrl::Placements key) = 0;

    // The network's verdict on the show in progress: invokes the owed callback
    // once; a second report for the same show does nothing.
    void OnAdShown_Callback(bool success);
    bool OwesCallback() const { return static_cast<bool>(_postAdViewCallback); }

protected:
    // Takes on the callback of a new show. A show still unanswered is settled
    // with false first, so no caller is ever left waiting.
    void OweCallback(AdCtrl::AdCallback callback);
    void OnDestroy() override;

    AdCtrl::AdCallback _postAdViewCallback;
};

} // namespace holdem
