#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/tournament/MatchInfo.h"
#include "storage/PlayerStats.h"
#include "storage/UserSettingsModel.h"

namespace holdem {

enum class GameModes : int32_t { SideHustle = 0, Showdown = 1 };

// What survives the change between the menu and the table scenes. Plain
// static state: every part of the game reads and writes it directly.
class CrossSceneData {
public:
    // The current tournament match; set when the platform begins one.
    static inline std::optional<platform::MatchInfo> MatchInfo;
    // Running under the tournament platform: the menu then hides the campaign and the statistics.
    static inline bool IsTournamentEnabled = true;
    static inline bool IsShowdownVisible = true;
    // Showdown rounds show an ad on dismissal, as campaign rounds do.
    static inline bool IsFreePlayOnly = false;
    static inline GameModes GameMode = GameModes::Showdown;
    // Bankroll of a new campaign, and the low-bankroll threshold.
    static inline int32_t BankrollStart = 100;
    static inline bool IsBotTest = false;
    static inline int32_t NumBotTestMatches = 5000;
    static inline std::optional<std::string> AdvertisingId;
    static inline bool TrackingEnabled = true;

    static bool IsShowdown() { return GameMode == GameModes::Showdown; }
    static bool IsSideHustle() { return GameMode == GameModes::SideHustle; }

    // The player's two records, loaded and saved in place for the whole run.
    static inline PlayerStats CurrentPlayerStats;
    static inline UserSettingsModel UserSettings;

    // Flags of the running campaign's bankroll.
    static bool HasLowBankroll() { return CurrentPlayerStats.ActiveSideHustle.Bankroll < BankrollStart; }
    static bool HasZeroBankroll() { return CurrentPlayerStats.ActiveSideHustle.Bankroll <= 0; }
    static bool IsFirstSideHustleCampaign() { return CurrentPlayerStats.SideHustleData.NumCampaigns == 0; }

    // Back to the values of a fresh start: once at app start, and by tests.
    static void ResetForNewRun();
};

} // namespace holdem
