/*
 * Answers each show with false before returning; an empty callback is skipped.
 */
#include "services/ads/AdProvider_MobileAds.h"

namespace holdem {

void AdProvider_MobileAds::ShowAd(AdCtrl::Placements, AdCtrl::AdCallback callback) {
    if (callback) callback(false);
}

void AdProvider_MobileAds::PreLoadAd(AdCtrl::Placements) {}

} // namespace holdem
