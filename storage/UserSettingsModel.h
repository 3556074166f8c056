#pragma once
#include <cstdint>
#include <string>

#include "storage/ActiveSideHustleInfo.h"
#include "storage/Persist.h"

namespace holdem {

// The user's settings: card back and volumes, kept across runs.
class UserSettingsModel : public Persist<UserSettingsModel> {
public:
    static constexpr const char* PREF_NAME = "Fennimark.Holdem.UserSettings";

    // Kept and written with the settings; nothing reads it.
    ActiveSideHustleInfo SideHustle_SavedGame;
    int32_t ActiveCardBackIndex = 4;
    float MusicVolume = 1.0f;
    float SFXVolume = 1.0f;
    bool HelpViewed = false;

    // A non-empty id becomes the player id for this and every later load and save.
    void LoadSettings(const std::string& playerId = "");
    void SaveSettings() const;
    std::string GetFullPrefName() const;
    const std::string& PlayerId() const { return _playerId; }

    template <class V>
    void Fields(V& visit) {
        visit("SideHustle_SavedGame", SideHustle_SavedGame);
        visit("ActiveCardBackIndex", ActiveCardBackIndex);
        visit("MusicVolume", MusicVolume);
        visit("SFXVolume", SFXVolume);
        visit("HelpViewed", HelpViewed);
    }

private:
    std::string _playerId = "Default";
};

} // namespace holdem
