/*
 * Puts the shared static state back to the values its declarations give it, so a later run in the
 * same process starts like the first.
 */
#include "flow/CrossSceneData.h"

namespace holdem {

void CrossSceneData::ResetForNewRun() {
    MatchInfo.reset();
    IsTournamentEnabled = true;
    IsShowdownVisible = true;
    IsFreePlayOnly = false;
    GameMode = GameModes::Showdown;
    BankrollStart = 100;
    IsBotTest = false;
    NumBotTestMatches = 5000;
    AdvertisingId.reset();
    TrackingEnabled = true;
    CurrentPlayerStats = PlayerStats{};
    UserSettings = UserSettingsModel{};
}

} // namespace holdem
