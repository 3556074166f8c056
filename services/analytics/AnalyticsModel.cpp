/*
 * Turns the current tournament match into a game-start or game-over event and hands it to the
 * runtime's analytics service. Both events take the same path: the entry point checks
 * CrossSceneData::MatchInfo, a send function has MatchParams build the parameters, and the service
 * is looked up last, so the parameters are built even when nobody receives them. No state is kept
 * here between calls.
 */
#include "services/analytics/AnalyticsModel.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace holdem {

platform::AnalyticsService* AnalyticsModel::Service() {
    // Nothing is cached: a call made before a runtime exists gets null, and a later one can still
    // find the service.
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime != nullptr ? runtime->FindService<platform::AnalyticsService>() : nullptr;
}

void AnalyticsModel::Analytics_BeginMatch() {
    if (CrossSceneData::MatchInfo) SendMatchAnalytics_Service(*CrossSceneData::MatchInfo);
}

void AnalyticsModel::Analytics_EndMatch(int32_t score) {
    if (CrossSceneData::MatchInfo) SendMatchEndAnalytics_Service(*CrossSceneData::MatchInfo, score);
}

void AnalyticsModel::SendMatchAnalytics_Service(const platform::MatchInfo& matchInfo) {
    engine::Log::Info("MatchInfo.ID: " + std::to_string(matchInfo.Id));
    engine::Log::Info("MatchInfo.Name: " + matchInfo.Name);
    const platform::AnalyticsParams params = MatchParams(matchInfo, std::nullopt);
    if (platform::AnalyticsService* service = Service()) service->GameStart(params);
}

void AnalyticsModel::SendMatchEndAnalytics_Service(const platform::MatchInfo& matchInfo, int32_t score) {
    const platform::AnalyticsParams params = MatchParams(matchInfo, score);
    if (platform::AnalyticsService* service = Service()) service->GameOver(params);
}

platform::AnalyticsParams AnalyticsModel::MatchParams(const platform::MatchInfo& matchInfo,
                                                      std::optional<int32_t> score) {
    platform::AnalyticsParams params;
    // At most six entries follow (four fixed ones, the score and one fee), so the list does not
    // reallocate while it is filled.
    params.reserve(15);
    params.emplace_back("PlayerName", GetPlayerName(matchInfo));
    params.emplace_back("PlayerID", GetPlayerID(matchInfo));
    params.emplace_back("MatchID", matchInfo.Id);
    params.emplace_back("MatchName", matchInfo.Name);
    // This tests whether a score was given, not its value, so a final score of 0 is still sent.
    if (score) params.emplace_back("Score", *score);
    // A flag or fee the platform left unset leaves that parameter out.
    if (matchInfo.IsCash) {
        // The outer test asks whether the flag is set, this one what it says. A cash match whose
        // fee is unset sends no fee at all; it does not fall back to EntryPoints.
        if (*matchInfo.IsCash) {
            if (matchInfo.EntryCash) params.emplace_back("EntryCash", *matchInfo.EntryCash);
        } else if (matchInfo.EntryPoints) {
            params.emplace_back("EntryPoints", *matchInfo.EntryPoints);
        }
    }
    return params;
}

std::string AnalyticsModel::GetPlayerName(const platform::MatchInfo& matchInfo) {
    for (const platform::MatchPlayer& player : matchInfo.Players) {
        // The first player marked current decides the answer, even when that player has no name.
        if (!player.IsCurrentPlayer) continue;
        return player.DisplayName && !player.DisplayName->empty() ? *player.DisplayName : "--";
    }
    return "unknown";
}

std::string AnalyticsModel::GetPlayerID(const platform::MatchInfo& matchInfo) {
    for (const platform::MatchPlayer& player : matchInfo.Players) {
        if (!player.IsCurrentPlayer) continue;
        return player.Id ? std::to_string(*player.Id) : "--";
    }
    return "";
}

void AnalyticsModel::Analytics_GameMode(GameModes) {}
void AnalyticsModel::Analytics_LaunchView(LaunchViews) {}
void AnalyticsModel::Analytics_SocialLogin(const std::string&, const std::string&) {}

} // namespace holdem
