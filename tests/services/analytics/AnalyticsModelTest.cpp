/*
 * Checks how AnalyticsModel turns match info into event parameters and how LocalAnalytics writes
 * them, one JSON object per line. The begin and end calls read CrossSceneData::MatchInfo, so a
 * test sets it first, sends the events and reads the file back with Lines. The rules for fees,
 * names and ids are tested on MatchParams and the player getters directly, without the file.
 */
#include "flow/StaticHolders.h"
#include "services/analytics/AnalyticsModel.h"

#include "platform/analytics/LocalAnalytics.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <fstream>

namespace holdem {
namespace {

using engine::LogLevel;
using platform::MatchInfo;
using platform::MatchPlayer;

class AnalyticsModelTest : public ::testing::Test {
protected:
    AnalyticsModelTest() {
        ResetStaticHolders();
        // The clock is fixed, so the time field is the same on each run and whole lines can be
        // compared as text.
        runtime.SetService<platform::AnalyticsService>(std::make_unique<platform::LocalAnalytics>(
            platform::LocalAnalytics::DefaultFile(dir.Path()), [] {
                return std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
            }));
    }
    ~AnalyticsModelTest() override { ResetStaticHolders(); }

    static MatchInfo Match(std::optional<bool> isCash) {
        MatchInfo info;
        info.Id = 9'007'199'254'740'993ull; // beyond 2^53: must survive exactly
        info.Name = "Friday Showdown";
        // Two players are flagged as current, so the tests can tell that the first of them is
        // taken and not the last.
        info.Players = {MatchPlayer{"Rival", 7, false}, MatchPlayer{"Me", 42, true}, MatchPlayer{"Other", 8, true}};
        info.IsCash = isCash;
        // Both fees are filled in, which leaves the cash flag alone to decide which one is sent.
        info.EntryCash = 2.5f;
        info.EntryPoints = 150;
        return info;
    }

    // Keeps the keys in file order, which the text comparisons depend on. A file that was not
    // created gives an empty list, and a line that is not valid JSON throws and fails the test.
    std::vector<nlohmann::ordered_json> Lines() const {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(platform::LocalAnalytics::DefaultFile(dir.Path()));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }

    engine::testing_io::TempDir dir;
    engine::TestRuntime runtime;
};

TEST_F(AnalyticsModelTest, NoMatchInfoSendsNothing) {
    // The constructor's reset leaves no match info, so both calls must return without writing or
    // logging.
    AnalyticsModel::Analytics_BeginMatch();
    AnalyticsModel::Analytics_EndMatch(120);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(runtime.Logs().Entries().empty());
}

TEST_F(AnalyticsModelTest, GameStartAndGameOverAreAppendedWithTheirParametersInOrder) {
    CrossSceneData::MatchInfo = Match(false);
    AnalyticsModel::Analytics_BeginMatch();
    AnalyticsModel::Analytics_EndMatch(-35);

    EXPECT_TRUE(runtime.Logs().Contains(LogLevel::Info, "MatchInfo.ID: 9007199254740993"));
    EXPECT_TRUE(runtime.Logs().Contains(LogLevel::Info, "MatchInfo.Name: Friday Showdown"));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The id is 2^53 + 1, which a double would round to 9007199254740992; it stays exact because
    // it is sent as a string. There is no score yet at the start of a match.
    EXPECT_EQ(lines[0].dump(),
              R"({"event":"game_start","time":"2023-11-14T22:13:20Z","params":{"PlayerName":"Me","PlayerID":"42",)"
              R"("MatchID":"9007199254740993","MatchName":"Friday Showdown","EntryPoints":150}})");
    EXPECT_EQ(lines[1]["event"], "game_over");
    // The score comes before the fee and stays a number, negative values included.
    EXPECT_EQ(lines[1]["params"].dump(),
              R"({"PlayerName":"Me","PlayerID":"42","MatchID":"9007199254740993","MatchName":"Friday Showdown",)"
              R"("Score":-35,"EntryPoints":150})");
}

TEST_F(AnalyticsModelTest, TheFeeFollowsTheCashFlagAndIsLeftOutWhenUnset) {
    struct Case {
        std::optional<bool> IsCash;
        bool HasCash;
        bool HasPoints;
    };
    for (const Case& c : {Case{true, true, false}, Case{false, false, true}, Case{std::nullopt, false, false}}) {
        const platform::AnalyticsParams params = AnalyticsModel::MatchParams(Match(c.IsCash), 10);
        auto has = [&](const char* name) {
            return std::any_of(params.begin(), params.end(), [&](const auto& p) { return p.first == name; });
        };
        EXPECT_EQ(has("EntryCash"), c.HasCash);
        EXPECT_EQ(has("EntryPoints"), c.HasPoints);
        // The two player and two match parameters fill places 0 to 3, so the score is at 4 whether
        // or not a fee follows.
        EXPECT_EQ(params[4].first, "Score");
    }
    MatchInfo cash = Match(true);
    // A cash match without an amount sends no fee at all and doesn't fall back to its points;
    // without a score, the four identity parameters remain.
    cash.EntryCash.reset();
    EXPECT_EQ(AnalyticsModel::MatchParams(cash, std::nullopt).size(), 4u);
}

TEST_F(AnalyticsModelTest, PlayerNameAndIdFallBacks) {
    MatchInfo info = Match(false);
    EXPECT_EQ(AnalyticsModel::GetPlayerName(info), "Me") << "the first current player";
    // An empty name gives "--" and the search doesn't move on to the next current player; an unset
    // name below is treated the same.
    info.Players[1].DisplayName = "";
    info.Players[1].Id.reset();
    EXPECT_EQ(AnalyticsModel::GetPlayerName(info), "--");
    EXPECT_EQ(AnalyticsModel::GetPlayerID(info), "--");
    info.Players[1].DisplayName.reset();
    EXPECT_EQ(AnalyticsModel::GetPlayerName(info), "--");

    // With no current player the name becomes "unknown" but the id is empty, unlike the "--" for a
    // player who lacks one.
    info.Players = {MatchPlayer{"Rival", 7, false}};
    EXPECT_EQ(AnalyticsModel::GetPlayerName(info), "unknown");
    EXPECT_EQ(AnalyticsModel::GetPlayerID(info), "");
    info.Players.clear();
    EXPECT_EQ(AnalyticsModel::GetPlayerName(info), "unknown");
}

TEST_F(AnalyticsModelTest, OddTextAndNonFiniteFeesStillGiveAReadableLine) {
    MatchInfo info = Match(true);
    // The byte ff can't occur in UTF-8, and a strict JSON writer would throw on it. It is replaced
    // by U+FFFD, the bytes ef bf bd expected below.
    info.Name = std::string("Bad \xff name");
    // JSON has no infinity, so the fee is written as null and the rest of the line is kept.
    info.EntryCash = std::numeric_limits<float>::infinity();
    CrossSceneData::MatchInfo = info;
    AnalyticsModel::Analytics_EndMatch(1);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0]["params"]["EntryCash"].is_null());
    EXPECT_EQ(lines[0]["params"]["MatchName"], "Bad \xef\xbf\xbd name");
}

} // namespace
} // namespace holdem
