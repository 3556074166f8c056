/*
 * Takes on the caller's callback, finds the placement's unit name and chooses the kind of ad from
 * the placement. Both kinds answer false at once, and the network events report through the same
 * OnAdShown_Callback, so the first answer to a show wins and later ones do nothing.
 */
#include "services/ads/AdProvider_Mediation.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Log.h"

namespace holdem {

bool AdProvider_Mediation::IsWellFormedKey(std::string_view key) {
    // Letters of either case pass, so "12ab34CD" is accepted, while "0x12ab34" has the right
    // length but fails on the x.
    return key.size() == 8 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c); });
}

void AdProvider_Mediation::ShowAd(AdCtrl::Placements key, AdCtrl::AdCallback callback) {
    OweCallback(std::move(callback));
    auto unit = _placementUnits.find(key);
    // The unit names are filled in by OnCreate, so a show requested before that also ends here,
    // answered with false.
    if (unit == _placementUnits.end()) {
        engine::Log::Warning("Mediation has no placement for " + std::to_string(static_cast<int32_t>(key)));
        OnAdShown_Callback(false);
        return;
    }
    if (key == AdCtrl::Placements::ResetBankroll) ShowRewardVideo(unit->second);
    else ShowInterstitial(unit->second);
}

void AdProvider_Mediation::PreLoadAd(AdCtrl::Placements) {}

// No network on this machine: neither kind of ad is ever loaded.
void AdProvider_Mediation::ShowRewardVideo(const std::string& placementName) {
    // Cleared for each show, so the end of an earlier video cannot count for this one.
    _rewardedEnded = false;
    engine::Log::Info("Rewarded video not available: " + placementName);
    OnAdShown_Callback(false);
}

void AdProvider_Mediation::ShowInterstitial(const std::string& placementName) {
    engine::Log::Info("Interstitial not ready: " + placementName);
    OnAdShown_Callback(false);
}

void AdProvider_Mediation::InterstitialAdReadyEvent() { engine::Log::Info("Mediation interstitial ready"); }
void AdProvider_Mediation::InterstitialAdLoadFailedEvent(const std::string&) { OnAdShown_Callback(false); }
void AdProvider_Mediation::InterstitialAdShowSucceededEvent() {}
void AdProvider_Mediation::InterstitialAdShowFailedEvent(const std::string&) { OnAdShown_Callback(false); }
void AdProvider_Mediation::InterstitialAdClickedEvent() {}
void AdProvider_Mediation::InterstitialAdOpenedEvent() {}
// Closing counts as shown for an interstitial, with no check that it ran to an end.
void AdProvider_Mediation::InterstitialAdClosedEvent() { OnAdShown_Callback(true); }
void AdProvider_Mediation::RewardedVideoAdOpenedEvent() {}
// A rewarded video that closes must answer its show too, or the caller waits
// for ever: true when it played to its end.
void AdProvider_Mediation::RewardedVideoAdClosedEvent() { OnAdShown_Callback(_rewardedEnded); }
void AdProvider_Mediation::RewardedVideoAdStartedEvent() {}
// Only noted here; the close event gives the answer. Ended then closed reports true, closed alone
// reports false.
void AdProvider_Mediation::RewardedVideoAdEndedEvent() { _rewardedEnded = true; }

} // namespace holdem
