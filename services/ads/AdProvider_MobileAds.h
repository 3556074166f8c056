#pragma once
#include "services/ads/AdProvider_Base.h"

namespace holdem {

// The mobile ad network. No network is connected: every show ends unshown at once.
class AdProvider_MobileAds : public AdProvider_Base {
public:
    void ShowAd(AdCtrl::Placements key, AdCtrl::AdCallback callback) override;
    void PreLoadAd(AdCtrl::Placements key) override;
};

} // namespace holdem
