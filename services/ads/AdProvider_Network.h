#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/io/Application.h"
#include "platform/ads/AdSettings.h"
#include "services/ads/AdProvider_Base.h"

namespace holdem {

// What the two keyed networks share: their account keys from the ad settings
// file, the network's placement names, and one surviving instance per kind.
// `Derived` names its network (`kNetworkName`) and checks its key format
// (`IsWellFormedKey`).
template <class Derived>
class AdProvider_Network : public AdProvider_Base {
public:
    std::string AppKey_Android;
    std::string AppKey_iOS;
    // Where the keys are read from; empty: "ads.json" in the data directory.
    std::filesystem::path KeysFile;

    static inline Derived* _instance = nullptr;

    // The key of the store platform the game runs on.
    const std::string& AppKey() const {
        return std::string_view(engine::Application::Platform()) == "Android" ? AppKey_Android : AppKey_iOS;
    }
    const std::map<AdCtrl::Placements, std::string>& PlacementUnits() const { return _placementUnits; }

protected:
    void OnCreate() override {
        if (_instance != nullptr && _instance != this) {
            Object().Destroy();
            return;
        }
        _instance = static_cast<Derived*>(this);
        _placementUnits = {
            {AdCtrl::Placements::ResetBankroll, "Reset_Bankroll"},
            {AdCtrl::Placements::HandResults_SideHustle, "Hand_Results"},
            {AdCtrl::Placements::HandResults_Showdown, "Hand_Results"},
        };
        const platform::AdNetworkKeys keys = platform::AdSettings::LoadKeys(
            KeysFile.empty() ? platform::AdSettings::DefaultFile() : KeysFile, Derived::kNetworkName,
            &Derived::IsWellFormedKey);
        AppKey_Android = keys.Android;
        AppKey_iOS = keys.Ios;
    }
    void OnDestroy() override {
        AdProvider_Base::OnDestroy();
        if (_instance == this) _instance = nullptr;
    }

    std::map<AdCtrl::Placements, std::string> _placementUnits;
};

} // namespace holdem
