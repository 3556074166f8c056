#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/tournament/MatchInfo.h"
#include "rules/OddsPaytable.h"

namespace holdem {

// Every tunable number of a game. Values come from the game parameters asset
// (assets/game_params.json); a tournament match may override the match time.
class DownloadableSettings {
public:
    int32_t TimeAllotment = 300;
    int32_t RoundTime = 45;
    int32_t NumRoundsPerMatch = 3;
    int32_t NumPlayerHands = 3;
    int32_t NumSleeveCards = 5;
    int32_t PurseStart = 100;
    int32_t MinAnte = 0;
    float PointsPerSecondRemaining = 0.25f;
    int32_t BoosterStartAmount = 6;
    int32_t BoosterRebuyAmount = 6;
    bool BoosterPropagates = true;
    int32_t BoosterHandMultiplier = 4;
    float BosterExcessMatchScoreMultiplier = 0.25f;
    int32_t BoosterMinTripStakes = 1;
    int32_t BoosterMinAnteStakes = 1;
    OddsPaytable TripsPaytable;
    OddsPaytable AntePaytable;
    OddsPaytable Booster_PairsOrBetterPaytable;
    OddsPaytable Booster_BlindPaytable;
    // The tournament platform's id of the current player, set by ApplyMatchInfo.
    uint64_t PlayerId = 0;

    // Applies CrossSceneData::MatchInfo (if any): the current player's id and "TimeAllotment".
    // A malformed value is logged as an error; what was applied before it stays.
    void ApplyMatchInfo();
    // The game parameter `key` as a decimal 32-bit integer, or `defaultValue` when absent.
    // A value that does not parse returns `defaultValue` and describes the fault in `failure`.
    static int32_t GetMatchInt(const platform::MatchInfo& matchInfo, std::string_view key, int32_t defaultValue,
                               std::string* failure = nullptr);
    // The same for "True"/"False" in any case.
    static bool GetMatchBool(const platform::MatchInfo& matchInfo, std::string_view key, bool defaultValue,
                             std::string* failure = nullptr);
    // Logs every game parameter of the current match info.
    void PrintTest_GameParams() const;

    // Loading the game parameters asset. Every call starts from the constructor defaults;
    // missing members keep them (a warning each), unknown members are ignored, a member of
    // the wrong type or above its upper bound is a warning, a value below its lower bound is
    // an error; all of these keep the default. A key given twice is a warning (the last one
    // counts). Returns false (all defaults) when the file is missing or does not parse.
    bool LoadFromAsset(std::string_view relative = "game_params.json");
    bool LoadFromFile(const std::filesystem::path& path);
    bool LoadFromJsonText(std::string_view text, std::string_view source = "game parameters");

    // Every parameter at its upper bound (the largest value the loader accepts),
    // for running games at the limits.
    static DownloadableSettings AtUpperBounds();
    // Whether every parameter lies within the loader's bounds; otherwise names
    // the first one outside them in `field`.
    bool IsWithinBounds(std::string* field = nullptr) const;

    // Fields as stored in the asset, in declaration order.
    template <typename Visitor>
    void Fields(Visitor&& v) {
        v("TimeAllotment", TimeAllotment);
        v("RoundTime", RoundTime);
        v("NumRoundsPerMatch", NumRoundsPerMatch);
        v("NumPlayerHands", NumPlayerHands);
        v("NumSleeveCards", NumSleeveCards);
        v("PurseStart", PurseStart);
        v("MinAnte", MinAnte);
        v("PointsPerSecondRemaining", PointsPerSecondRemaining);
        v("BoosterStartAmount", BoosterStartAmount);
        v("BoosterRebuyAmount", BoosterRebuyAmount);
        v("BoosterPropagates", BoosterPropagates);
        v("BoosterHandMultiplier", BoosterHandMultiplier);
        v("BosterExcessMatchScoreMultiplier", BosterExcessMatchScoreMultiplier);
        v("BoosterMinTripStakes", BoosterMinTripStakes);
        v("BoosterMinAnteStakes", BoosterMinAnteStakes);
        v("TripsPaytable", TripsPaytable);
        v("AntePaytable", AntePaytable);
        v("Booster_PairsOrBetterPaytable", Booster_PairsOrBetterPaytable);
        v("Booster_BlindPaytable", Booster_BlindPaytable);
    }

private:
    // Every parameter back to its default; the player's id comes from the match, not from the
    // asset, and stays.
    void ResetKeepingPlayerId();
};

} // namespace holdem
