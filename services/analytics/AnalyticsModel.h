#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "flow/CrossSceneData.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/tournament/MatchInfo.h"

namespace holdem {

// The main menu's screens, as reported to analytics.
enum class LaunchViews : int32_t { Help = 0, Odds = 1, Wanted = 2, Deeds = 3, Ledger = 4, Swag = 5 };

// Static facade over the analytics service (the runtime's AnalyticsService;
// none: nothing is sent). Only tournament matches are reported.
class AnalyticsModel {
public:
    // Game start of the current tournament match, if there is one.
    static void Analytics_BeginMatch();
    // Game over with the final score of the current tournament match, if there is one.
    static void Analytics_EndMatch(int32_t score);

    static void SendMatchAnalytics_Service(const platform::MatchInfo& matchInfo);
    static void SendMatchEndAnalytics_Service(const platform::MatchInfo& matchInfo, int32_t score);

    // The current player's display name: "--" when it has none, "unknown" when
    // no player is marked current.
    static std::string GetPlayerName(const platform::MatchInfo& matchInfo);
    // The current player's id in decimal: "--" when it has none, empty when no
    // player is marked current.
    static std::string GetPlayerID(const platform::MatchInfo& matchInfo);

    // The parameters of both events, in order; the score only for game over,
    // the fee by the match's cash flag (none when the platform left it unset).
    static platform::AnalyticsParams MatchParams(const platform::MatchInfo& matchInfo, std::optional<int32_t> score);

    // Hooks the menu and the sign-in call; they report nothing.
    static void Analytics_GameMode(GameModes mode);
    static void Analytics_LaunchView(LaunchViews view);
    static void Analytics_SocialLogin(const std::string& name, const std::string& id);

    static platform::AnalyticsService* Service();
};

} // namespace holdem
