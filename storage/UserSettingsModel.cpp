/*
 * Loads and saves the settings under PREF_NAME, an underscore and the player id, so each id gets
 * its own name.
 */
#include "storage/UserSettingsModel.h"

namespace holdem {

void UserSettingsModel::LoadSettings(const std::string& playerId) {
    if (!playerId.empty()) _playerId = playerId;
    LoadSelf(GetFullPrefName());
}

void UserSettingsModel::SaveSettings() const { Save(GetFullPrefName()); }

std::string UserSettingsModel::GetFullPrefName() const { return std::string(PREF_NAME) + "_" + _playerId; }

} // namespace holdem
