#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "flow/CrossSceneData.h"
#include "flow/StaticHolders.h"
#include "rules/DownloadableSettings.h"

namespace holdem {
namespace {

using engine::LogLevel;
using engine::MemoryLogSink;

class ApplyMatchInfoTest : public ::testing::Test {
protected:
    void SetUp() override { ResetStaticHolders(); }
    void TearDown() override { ResetStaticHolders(); }

    static platform::MatchInfo Match(std::vector<std::pair<std::string, std::string>> params,
                                     bool withCurrentPlayer = true) {
        platform::MatchInfo info;
        info.Players.push_back({std::string("Rival"), 11u, false});
        info.Players.push_back({std::string("Me"), 42u, withCurrentPlayer});
        info.Players.push_back({std::string("Also me"), 43u, withCurrentPlayer});
        for (auto& [k, v] : params) info.SetGameParam(k, v);
        return info;
    }

    DownloadableSettings settings;
    MemoryLogSink log;
};

TEST_F(ApplyMatchInfoTest, WithoutMatchInfoNothingChangesAndNothingIsLogged) {
    settings.ApplyMatchInfo();
    EXPECT_EQ(settings.TimeAllotment, 300);
    EXPECT_EQ(settings.PlayerId, 0u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ApplyMatchInfoTest, ListsTheParametersAndTakesTheFirstCurrentPlayer) {
    CrossSceneData::MatchInfo = Match({{"Mode", "fast"}, {"Level", "2"}});
    settings.ApplyMatchInfo();
    EXPECT_EQ(settings.PlayerId, 42u);
    EXPECT_EQ(settings.TimeAllotment, 300);
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[0].Message, "MatchInfo Printing GameParams 2");
    EXPECT_EQ(log.Entries()[1].Message, "Key: Mode Value: fast");
    EXPECT_EQ(log.Entries()[2].Message, "Key: Level Value: 2");
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST_F(ApplyMatchInfoTest, TimeAllotmentOverridesTheMatchClock) {
    CrossSceneData::MatchInfo = Match({{"TimeAllotment", "180"}}, false);
    settings.PlayerId = 7;
    settings.ApplyMatchInfo();
    EXPECT_EQ(settings.TimeAllotment, 180);
    EXPECT_EQ(settings.PlayerId, 7u);  // no current player: unchanged
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "MatchInfo found key: TimeAllotment = 180"));
}

TEST_F(ApplyMatchInfoTest, MalformedTimeIsAnErrorAndKeepsWhatWasApplied) {
    for (const char* bad : {"abc", "12x", "", "99999999999", "-5", "+-5", "+"}) {
        log.Clear();
        CrossSceneData::MatchInfo = Match({{"TimeAllotment", bad}});
        settings.PlayerId = 0;
        settings.ApplyMatchInfo();
        EXPECT_EQ(settings.TimeAllotment, 300) << bad;
        EXPECT_EQ(settings.PlayerId, 42u) << bad;
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Error parsing matchInfo: ")) << bad;
    }
}

TEST_F(ApplyMatchInfoTest, GetMatchIntAndBoolParseLikeTheirTypes) {
    const platform::MatchInfo info =
        Match({{"A", " +12 "}, {"B", "-3"}, {"T", "true"}, {"F", "FALSE"}, {"X", "yes"}});
    std::string failure;
    EXPECT_EQ(DownloadableSettings::GetMatchInt(info, "A", 0, &failure), 12);
    EXPECT_EQ(DownloadableSettings::GetMatchInt(info, "B", 0, &failure), -3);
    EXPECT_EQ(DownloadableSettings::GetMatchInt(info, "Missing", 77, &failure), 77);
    EXPECT_TRUE(failure.empty());
    EXPECT_EQ(DownloadableSettings::GetMatchInt(info, "X", 5, &failure), 5);
    EXPECT_FALSE(failure.empty());

    failure.clear();
    EXPECT_TRUE(DownloadableSettings::GetMatchBool(info, "T", false, &failure));
    EXPECT_FALSE(DownloadableSettings::GetMatchBool(info, "F", true, &failure));
    EXPECT_TRUE(DownloadableSettings::GetMatchBool(info, "Missing", true, &failure));
    EXPECT_TRUE(failure.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "MatchInfo found key: F = False"));
    EXPECT_TRUE(DownloadableSettings::GetMatchBool(info, "X", true, &failure));
    EXPECT_FALSE(failure.empty());
}

class LoadSettingsTest : public ::testing::Test {
protected:
    DownloadableSettings settings;
    MemoryLogSink log;
};

TEST_F(LoadSettingsTest, ShippedAssetHoldsTheCasinoPaytables) {
    ASSERT_TRUE(settings.LoadFromAsset());
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    const OddsPaytable& trips = settings.TripsPaytable;
    EXPECT_EQ((std::vector<int>{trips.Pair, trips.TwoPair, trips.Trip, trips.Straight, trips.Flush, trips.FullHouse,
                                trips.Quad, trips.StraightFlush, trips.RoyalFlush}),
              (std::vector<int>{0, 0, 3, 5, 6, 8, 30, 40, 50}));
    const OddsPaytable& ante = settings.AntePaytable;
    EXPECT_EQ((std::vector<int>{ante.Pair, ante.TwoPair, ante.Straight, ante.Flush, ante.FullHouse, ante.Quad,
                                ante.StraightFlush, ante.RoyalFlush}),
              (std::vector<int>{0, 0, 1, 1, 3, 10, 50, 500}));
    // Every other field as the constructor has it.
    DownloadableSettings defaults;
    EXPECT_EQ(settings.TimeAllotment, defaults.TimeAllotment);
    EXPECT_EQ(settings.NumSleeveCards, defaults.NumSleeveCards);
    EXPECT_FLOAT_EQ(settings.PointsPerSecondRemaining, defaults.PointsPerSecondRemaining);
    EXPECT_EQ(settings.BoosterPropagates, defaults.BoosterPropagates);
}

TEST_F(LoadSettingsTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    ASSERT_TRUE(settings.LoadFromJsonText(R"({"RoundTime": 30, "_comment": "x", "Extra": [1],
                                             "TripsPaytable": {"Trip": 4}})"));
    EXPECT_EQ(settings.RoundTime, 30);
    EXPECT_EQ(settings.TimeAllotment, 300);
    EXPECT_EQ(settings.TripsPaytable.Trip, 4);
    EXPECT_EQ(settings.TripsPaytable.Flush, 0);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LoadSettingsTest, WrongTypesWarnAndKeepTheValue) {
    ASSERT_TRUE(settings.LoadFromJsonText(
        R"({"RoundTime": "30", "NumPlayerHands": 2.5, "BoosterPropagates": 1, "PointsPerSecondRemaining": "x",
            "AntePaytable": [1, 2], "TripsPaytable": {"Trip": "3"}, "MinAnte": 2})"));
    EXPECT_EQ(settings.RoundTime, 45);
    EXPECT_EQ(settings.NumPlayerHands, 3);
    EXPECT_TRUE(settings.BoosterPropagates);
    EXPECT_FLOAT_EQ(settings.PointsPerSecondRemaining, 0.25f);
    EXPECT_EQ(settings.TripsPaytable.Trip, 0);
    EXPECT_EQ(settings.MinAnte, 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 6);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "TripsPaytable.Trip"));
}

TEST_F(LoadSettingsTest, ImpossibleValuesAreErrorsNamingTheFieldAndFallBack) {
    const struct { const char* json; const char* field; } cases[] = {
        {R"({"NumPlayerHands": 0})", "NumPlayerHands"},
        {R"({"NumRoundsPerMatch": 0})", "NumRoundsPerMatch"},
        {R"({"RoundTime": -1})", "RoundTime"},
        {R"({"NumSleeveCards": -2})", "NumSleeveCards"},
        {R"({"TimeAllotment": 4000000000})", "TimeAllotment"},
        {R"({"AntePaytable": {"Quad": -10}})", "AntePaytable.Quad"},
        {R"({"NumPlayerHands": 20, "NumSleeveCards": 6})", "NumPlayerHands"},  // 7 + 40 + 6 > 52
    };
    for (const auto& c : cases) {
        log.Clear();
        EXPECT_TRUE(settings.LoadFromJsonText(c.json));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.field)) << c.json;
        const DownloadableSettings defaults;
        EXPECT_EQ(settings.NumPlayerHands, defaults.NumPlayerHands) << c.json;
        EXPECT_EQ(settings.NumSleeveCards, defaults.NumSleeveCards) << c.json;
        EXPECT_EQ(settings.NumRoundsPerMatch, defaults.NumRoundsPerMatch) << c.json;
        EXPECT_EQ(settings.RoundTime, defaults.RoundTime) << c.json;
        EXPECT_EQ(settings.TimeAllotment, defaults.TimeAllotment) << c.json;
        EXPECT_EQ(settings.AntePaytable.Quad, 0) << c.json;
    }
    // The fullest deal that still fits a deck is accepted.
    log.Clear();
    EXPECT_TRUE(settings.LoadFromJsonText(R"({"NumPlayerHands": 20, "NumSleeveCards": 5})"));
    EXPECT_EQ(settings.NumPlayerHands, 20);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LoadSettingsTest, UnreadableInputIsAnErrorAndGivesAllDefaults) {
    settings.RoundTime = 10;
    settings.PlayerId = 9;
    EXPECT_FALSE(settings.LoadFromJsonText("{\"RoundTime\": 30,"));
    EXPECT_EQ(settings.RoundTime, 45);
    EXPECT_EQ(settings.PlayerId, 9u);  // the player's id is the match's, not the asset's
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(settings.LoadFromJsonText("[1, 2]"));
    EXPECT_FALSE(settings.LoadFromFile("/nonexistent/game_params.json"));
    EXPECT_FALSE(settings.LoadFromAsset("no_such_params.json"));
    EXPECT_EQ(log.Count(LogLevel::Error), 5);  // the asset lookup reports where it looked, then the loader
}

} // namespace
} // namespace holdem
