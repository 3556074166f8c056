/*
 * Checks how player statistics are updated, reported and stored. The tests work on the record held
 * statically in CrossSceneData, so the fixture resets that state before and after each one. A
 * typical test builds a round from stakes and scores, passes it to UpdateRoundStats, then compares
 * the counters, the JSON text in the in-memory store and the achievement and leaderboard reports,
 * which listeners collect as strings in call order. The game mode selects which set of statistics
 * a round changes, and the runtime's settable clock drives the daily bests. The last test starts
 * from counters at the ends of their integer ranges.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/MemoryPrefsStore.h"
#include "flow/CrossSceneData.h"
#include "flow/StaticHolders.h"
#include "rules/RoundData.h"
#include "storage/PlayerStats.h"
#include "tests/support/TestRuntime.h"

namespace holdem {
namespace {

using Strings = std::vector<std::string>;
using namespace std::chrono;
// Spelled out in full so that a change to the key's prefix or default suffix shows up here;
// records already saved under the old key would no longer be found.
constexpr const char* kKey = "Fennimark.Holdem.PlayerStats_Default";

// Builds one hand's result with the four payouts given separately. TotalGain is not derived from
// them, so a test that needs a gain sets it itself.
HandScoreBreakdown Score(HandRank rank, WinningHand winner, int32_t trips = 0, int32_t ante = 0, int32_t blind = 0,
                         int32_t play = 0) {
    HandScoreBreakdown s;
    s.SetPlayerFolds(false);
    s.BestPlayerHand.BestHandRank = rank;
    s.Winner = winner;
    s.TripsScore = trips;
    s.AnteScore = ante;
    s.BlindScore = blind;
    s.PlayScore = play;
    return s;
}

// Takes the score by value, so the caller's copy keeps its own fold state.
HandScoreBreakdown Folded(HandScoreBreakdown s) {
    s.SetPlayerFolds(true);
    return s;
}

class PlayerStatsTest : public ::testing::Test {
protected:
    PlayerStatsTest() {
        // Has to come before the set-up below, which changes the same static record.
        ResetStaticHolders();
        Store = &rt.Prefs();
        // Not the first of January, whose day-of-year the "never" date shares.
        rt.TestClock().Set(sys_days{year{2026} / March / 10} + hours{12});
        // An update loads the stored record first when this is false, which would replace the
        // values a test puts into Stats by hand.
        Stats.IsLoaded = true;
        Stats.AchievementReported.AddListener(
            [this](Achieve a, int64_t v) { Reports.push_back(std::string(ToString(a)) + "=" + std::to_string(v)); });
        Stats.LeaderboardReported.AddListener([this](Leaderboard b, int64_t v) {
            Reports.push_back("board " + std::string(ToString(b)) + "=" + std::to_string(v));
        });
    }
    // Stats outlives the fixture, while the listeners added above capture this. The reset also
    // keeps one test's counters and game mode from reaching the next.
    ~PlayerStatsTest() override { ResetStaticHolders(); }

    // A round of the given hands; only the first `scores.size()` hands get stakes.
    RoundData Round(const std::vector<std::pair<StakesModel, HandScoreBreakdown>>& hands) {
        RoundData round(Settings);
        for (size_t i = 0; i < hands.size(); ++i) {
            round.HandStakes[i] = hands[i].first;
            round.HandScores[i] = hands[i].second;
        }
        return round;
    }

    // Hands over the collected reports and leaves the list empty, so a second call returns just
    // what was reported in between.
    Strings TakeReports() { return std::exchange(Reports, {}); }

    engine::TestRuntime rt;
    engine::MemoryPrefsStore* Store = nullptr;
    DownloadableSettings Settings;
    // A reference to the shared static record, not a copy: changes made through it are what the
    // CrossSceneData functions see.
    PlayerStats& Stats = CrossSceneData::CurrentPlayerStats;
    Strings Reports;
};

TEST_F(PlayerStatsTest, StoredRecordListsEveryStoredMemberInOrder) {
    Stats.ShowdownData.BiggestWin = 12;
    Stats.ShowdownData.NumHandTypes[3] = 2;
    Stats.ShowdownData.BestMatchScore_AllTime = 700;
    // The values are hands, won, lost, pushed and folded, in that order, as the expected text
    // below shows.
    Stats.SideHustleData.HandData = HandResultsCount{5, 2, 1, 1, 1};
    Stats.SideHustleData.NumCampaigns = 1;
    Stats.SideHustleData.TripsReturnAmt = 9;
    Stats.ActiveSideHustle.Reset(100);
    // Reset(100) sets both the bankroll and its peak. Lowering the bankroll alone gives the two
    // different values, 85 and 100, so swapped members would be noticed.
    Stats.ActiveSideHustle.Bankroll = 85;
    Stats.ShowdownData.BestHand_AllTime = BestHand{}; // neither best hands nor dates are stored
    Stats.SaveStats();
    const std::string zeros = R"("NumHandTypes":[0,0,0,0,0,0,0,0,0,0])";
    const std::string noHands = R"({"NumHands":0,"Won":0,"Lost":0,"Pushed":0,"Folded":0})";
    EXPECT_EQ(Store->GetString(kKey),
              std::string(R"({"ShowdownData":{"BiggestWin":12,"BiggestGain":0,"HandData":)") + noHands +
                  R"(,"TotalRisked":0,"TotalReturned":0,"NumHandTypes":[0,0,0,2,0,0,0,0,0,0],"MatchesPlayed":0,)"
                  R"("BestPossibleHandCount":0,"BestMatchScore_Daily":0,"BestMatchScore_AllTime":700},)"
                  R"("SideHustleData":{"BiggestWin":0,"BiggestGain":0,)"
                  R"("HandData":{"NumHands":5,"Won":2,"Lost":1,"Pushed":1,"Folded":1},"TotalRisked":0,)"
                  R"("TotalReturned":0,)" + zeros + R"(,"NumCampaigns":1,"HighestRisk_SingleHand":0,)"
                  R"("HighestRisk_Ante":0,"HighestRisk_Trips":0,"HighestBankroll":0,)"
                  R"("HighestNumHands_SingleCampaign":0,"TripsPlayed":0,"TripsWon":0,"TripsRiskAmt":0,)"
                  R"("TripsReturnAmt":9,"BadBeats_Total":0},"ActiveSideHustle":{"Bankroll":85,"Bankroll_Peak":100,)"
                  R"("HandData":)" + noHands + R"(},"HasRequestedAuth":false})");

    PlayerStats loaded;
    loaded.LoadStats();
    EXPECT_TRUE(loaded.IsLoaded);
    // Writing the loaded record again has to give the same text, which covers every stored member
    // without comparing them one by one.
    EXPECT_EQ(engine::WriteRecord(loaded), Store->GetString(kKey));
    EXPECT_FALSE(loaded.ShowdownData.BestHand_AllTime.has_value());
}

TEST_F(PlayerStatsTest, LoadingWithNothingStoredStillMarksTheRecordLoaded) {
    PlayerStats stats;
    stats.LoadStats();
    EXPECT_TRUE(stats.IsLoaded);
    EXPECT_EQ(stats.GetFullPrefName(), kKey);
    stats.LoadStats("p2");
    EXPECT_EQ(stats.GetFullPrefName(), "Fennimark.Holdem.PlayerStats_p2");
}

TEST_F(PlayerStatsTest, BankrollFlags) {
    struct Case {
        int32_t bankroll;
        bool low, zero;
    };
    // The low mark lies just under 100: 100 is not low, 99 is. A negative bankroll counts as zero
    // as well as low.
    for (const Case c : {Case{100, false, false}, Case{99, true, false}, Case{0, true, true}, Case{-5, true, true}}) {
        Stats.ActiveSideHustle.Bankroll = c.bankroll;
        EXPECT_EQ(CrossSceneData::HasLowBankroll(), c.low) << c.bankroll;
        EXPECT_EQ(CrossSceneData::HasZeroBankroll(), c.zero) << c.bankroll;
    }
    EXPECT_TRUE(CrossSceneData::IsFirstSideHustleCampaign());
    Stats.StartNewSideHustle(100);
    EXPECT_FALSE(CrossSceneData::IsFirstSideHustleCampaign());
}

TEST_F(PlayerStatsTest, WinRatioCountsPushesWithWins) {
    EXPECT_EQ(HandResultsCount{}.WinRatio(), 0.0f);
    // Three wins and one push over eight hands give (3 + 1) / 8 = 0.5. The empty count above gives
    // 0 instead of dividing by zero.
    EXPECT_EQ((HandResultsCount{8, 3, 4, 1, 0}.WinRatio()), 0.5f);
}

TEST_F(PlayerStatsTest, StartNewSideHustleResetsTheCampaignCountsItAndSaves) {
    Stats.ActiveSideHustle.HandData = HandResultsCount{4, 1, 3, 0, 0};
    Stats.ActiveSideHustle.Bankroll_Peak = 900;
    Stats.StartNewSideHustle(100);
    EXPECT_EQ(Stats.ActiveSideHustle.Bankroll, 100);
    EXPECT_EQ(Stats.ActiveSideHustle.Bankroll_Peak, 100);
    EXPECT_EQ(Stats.ActiveSideHustle.HandData.NumHands, 0);
    // The start date is kept in microseconds, so the clock's time is cut to the same precision
    // before comparing.
    EXPECT_EQ(Stats.ActiveSideHustle.StartDate, time_point_cast<microseconds>(rt.TestClock().UtcNow()));
    EXPECT_EQ(Stats.SideHustleData.NumCampaigns, 1);
    EXPECT_NE(Store->GetString(kKey).find(R"("NumCampaigns":1)"), std::string::npos);
}

TEST_F(PlayerStatsTest, ResetStatsChangesOnlyTheStoreUntilTheNextUpdate) {
    Stats.ShowdownData.MatchesPlayed = 4;
    Stats.SaveStats();
    Stats.ResetStats();
    EXPECT_EQ(Store->GetString(kKey), engine::WriteRecord(PlayerStats{}));
    EXPECT_EQ(Stats.ShowdownData.MatchesPlayed, 4);
    // The record in memory still holds 4 matches, so this update counts the fifth and saves the
    // whole record over the cleared one.
    Stats.UpdateMatchStats(10);
    EXPECT_NE(Store->GetString(kKey).find(R"("MatchesPlayed":5)"), std::string::npos);
}

TEST_F(PlayerStatsTest, UnstakedHandsChangeNothingAndReportNothing) {
    CrossSceneData::GameMode = GameModes::SideHustle;
    const std::string before = engine::WriteRecord(Stats);
    // The score is a paid quad, so the missing stakes alone must keep the hand out of the counters
    // and the best hands.
    Stats.UpdateRoundStats(Round({{StakesModel{}, Score(HandRank::Quad, WinningHand::Player, 0, 0, 0, 40)}}));
    // Only the campaign's hand count goes out, unchanged at 0.
    EXPECT_EQ(TakeReports(), (Strings{"board NumHandsPlayed=0", "SideHustle_HandsPlayed_ActiveHustle=0"}));
    EXPECT_EQ(engine::WriteRecord(Stats), before);
    EXPECT_FALSE(Stats.SideHustleData.BestHand_AllTime.has_value());
}

TEST_F(PlayerStatsTest, SideHustleRoundUpdatesEveryCounterAndReportsInOrder) {
    CrossSceneData::GameMode = GameModes::SideHustle;
    Stats.StartNewSideHustle(100);
    Stats.ActiveSideHustle.Bankroll = 130;
    // Drops whatever the set-up reported, so the list below belongs to the round alone.
    TakeReports();
    Stats.UpdateRoundStats(Round({
        {StakesModel{2, 5, 10}, Score(HandRank::Straight, WinningHand::Player, 8, 10, 10, 20)},
        {StakesModel{3, 1, 0}, Folded(Score(HandRank::Pair, WinningHand::House))},
        {StakesModel{0, 1, 4}, Score(HandRank::TwoPair, WinningHand::Push, 0, 1, 1, 4)},
    }));
    // The first hand pays 8 + 10 + 10 + 20 = 48. Its bet is 22: trips 2, ante 5, a blind equal to
    // the ante, and play 10. The leaderboard gets the win of every staked hand, even 0 for the
    // folded one and 6 for the push, while the count of hands played goes out once, after the last
    // hand.
    EXPECT_EQ(TakeReports(), (Strings{
                                 "Straight_First=1", "Straight_Incremental=1", "board BiggestWin=48",
                                 "SideHustle_HighestPayout=48", "SideHustle_HandsWon_Lifetime=1",
                                 "board HighestBankroll=130", "SideHustle_HighBankroll=130", "SideHustle_HighestBet=22",
                                 "board BiggestWin=0",
                                 "board BiggestWin=6",
                                 "board NumHandsPlayed=3", "SideHustle_HandsPlayed_ActiveHustle=3",
                             }));
    const SideHustleStats& s = Stats.SideHustleData;
    EXPECT_EQ(s.HandData.NumHands, 3);
    EXPECT_EQ(s.HandData.Won, 1);
    EXPECT_EQ(s.HandData.Pushed, 1);
    EXPECT_EQ(s.HandData.Folded, 1);
    EXPECT_EQ(s.HandData.Lost, 0);
    EXPECT_EQ(Stats.ActiveSideHustle.HandData.Folded, 1);
    EXPECT_EQ(s.NumHandTypes[static_cast<int>(HandRank::Pair)], 1) << "a folded hand still counts its rank";
    EXPECT_EQ(Stats.ActiveSideHustle.HandData.NumHands, 3);
    EXPECT_EQ(Stats.ActiveSideHustle.HandData.Won, 1);
    EXPECT_EQ(Stats.ActiveSideHustle.HandData.Pushed, 1);
    EXPECT_EQ(Stats.ShowdownData.HandData.NumHands, 0);
    EXPECT_EQ(s.BiggestWin, 48);
    EXPECT_EQ(s.BestHand_AllTime->BestHandRank, HandRank::Straight);
    EXPECT_EQ(s.HighestRisk_SingleHand, 22);
    EXPECT_EQ(s.HighestRisk_Ante, 5);
    // The highest Trips stake comes from the folded hand, so folding does not take a hand's stakes
    // out of the risk figures.
    EXPECT_EQ(s.HighestRisk_Trips, 3);
    EXPECT_EQ(s.TripsPlayed, 2) << "only hands with a Trips stake";
    EXPECT_EQ(s.TripsWon, 1) << "only a Trips stake that paid";
    // Trips stakes of 2 and 3 add up to 5; the third hand has none. The 8 returned comes from the
    // first hand.
    EXPECT_EQ(s.TripsRiskAmt, 5);
    EXPECT_EQ(s.TripsReturnAmt, 8);
    EXPECT_EQ(s.TripsLost(), 1);
    EXPECT_EQ(Stats.ActiveSideHustle.Bankroll_Peak, 130);
    EXPECT_EQ(s.HighestBankroll, 130);
    EXPECT_NE(Store->GetString(kKey).find(R"("TripsPlayed":2)"), std::string::npos) << "saved";
}

TEST_F(PlayerStatsTest, BestValuesKeepTheEarlierOfEqualOnes) {
    CrossSceneData::GameMode = GameModes::SideHustle;
    const StakesModel stakes{0, 1, 4};
    HandScoreBreakdown first = Score(HandRank::Flush, WinningHand::Player, 0, 2, 2, 8);
    // The stakes come to 0 + 1 + 1 + 4 = 6 and the payouts to 12, which leaves a gain of 6.
    first.TotalGain = 6;
    Stats.UpdateRoundStats(Round({{stakes, first}}));
    const auto winDate = Stats.SideHustleData.BiggestWin_Date;
    // Points into the optional inside Stats, so it is read before the next update can replace that
    // hand.
    const BestHand* best = &*Stats.SideHustleData.BestHand_AllTime;
    EXPECT_EQ(best->BestHandRank, HandRank::Flush);

    // Moves the clock within the same day, so that a wrongly replaced win would carry a different
    // date.
    rt.TestClock().Advance(minutes{5});
    HandScoreBreakdown same = Score(HandRank::Flush, WinningHand::Player, 0, 2, 2, 8);
    same.TotalGain = 6;
    // The card marks the second hand. The first has none, so an empty card list later proves that
    // the first was kept.
    same.BestPlayerHand.Cards.push_back(MakeShared<CardModel>(CardModel::CardSuit::Hearts, CardModel::CardRank::Ace));
    Stats.UpdateRoundStats(Round({{stakes, same}}));
    EXPECT_TRUE(Stats.SideHustleData.BestHand_AllTime->Cards.empty()) << "an equal rank keeps the first hand";
    EXPECT_TRUE(Stats.SideHustleData.BestHand_Daily->Cards.empty());
    EXPECT_EQ(Stats.SideHustleData.BiggestWin_Date, winDate);
    EXPECT_TRUE(Stats.SideHustleData.BestHand_BiggestGain->Cards.empty());
}

TEST_F(PlayerStatsTest, DailyBestHandStartsAfreshOnANewDay) {
    CrossSceneData::GameMode = GameModes::Showdown;
    const StakesModel stakes{1, 1, 0};
    Stats.UpdateRoundStats(Round({{stakes, Score(HandRank::Quad, WinningHand::House)}}));
    Stats.UpdateRoundStats(Round({{stakes, Score(HandRank::Pair, WinningHand::House)}}));
    EXPECT_EQ(Stats.ShowdownData.BestHand_Daily->BestHandRank, HandRank::Quad);
    // Noon on the next day. The weaker pair now becomes the daily best, while the all-time best
    // stays with the quad.
    rt.TestClock().Advance(hours{24});
    Stats.UpdateRoundStats(Round({{stakes, Score(HandRank::Pair, WinningHand::House)}}));
    EXPECT_EQ(Stats.ShowdownData.BestHand_Daily->BestHandRank, HandRank::Pair);
    EXPECT_EQ(Stats.ShowdownData.BestHand_AllTime->BestHandRank, HandRank::Quad);
}

TEST_F(PlayerStatsTest, ShowdownHandsCountTheirRanksAndBestPossibleHandsInShowdownOnly) {
    // A count in the other mode's statistics, so that a mix-up would report 6 or 7 for the second
    // round instead of 2.
    Stats.SideHustleData.NumHandTypes[static_cast<int>(HandRank::Trip)] = 5;
    const StakesModel stakes{1, 1, 0};
    RoundData round = Round({{stakes, Score(HandRank::Trip, WinningHand::House)}});
    // A hand counts as the best possible one when its rank equals this one. With a straight
    // possible further down, the player's trip no longer counts, so that total stays at 2 while
    // the trip count reaches 3.
    round.BestPossibleShowdownHand.BestHandRank = HandRank::Trip;
    Stats.UpdateRoundStats(round);
    TakeReports();
    Stats.UpdateRoundStats(round);
    EXPECT_EQ(TakeReports(), (Strings{"Trip_First=2", "Trip_Incremental=2", "board BiggestWin=0",
                                      "Showdown_NumBestHands=2"}));
    round.BestPossibleShowdownHand.BestHandRank = HandRank::Straight;
    Stats.UpdateRoundStats(round);
    EXPECT_EQ(Stats.ShowdownData.BestPossibleHandCount, 2);
    EXPECT_EQ(Stats.ShowdownData.NumHandTypes[static_cast<int>(HandRank::Trip)], 3);
}

TEST_F(PlayerStatsTest, MatchScoresKeepTheDailyAndAllTimeBests) {
    Stats.UpdateMatchStats(500);
    Stats.UpdateMatchStats(700);
    Stats.UpdateMatchStats(600);
    const ShowdownStats& s = Stats.ShowdownData;
    EXPECT_EQ(s.MatchesPlayed, 3);
    EXPECT_EQ(s.BestMatchScore_Daily, 700);
    EXPECT_EQ(s.BestMatchScore_AllTime, 700);
    EXPECT_EQ(TakeReports(), (Strings{"Showdown_NumMatchesPlayed=1", "Showdown_NumMatchesPlayed=2",
                                      "Showdown_NumMatchesPlayed=3"}));
    rt.TestClock().Advance(hours{24});
    Stats.UpdateMatchStats(300);
    EXPECT_EQ(s.BestMatchScore_Daily, 300) << "a new day's first match is its best";
    EXPECT_EQ(s.BestMatchScore_AllTime, 700);
    EXPECT_NE(Store->GetString(kKey).find(R"("BestMatchScore_Daily":300)"), std::string::npos);
}

TEST_F(PlayerStatsTest, UpdatesLoadARecordNotYetLoaded) {
    // A separate object saves under the same default key. If the update skipped loading, it would
    // count from 0 and give 1 instead of 10.
    PlayerStats stored;
    stored.ShowdownData.MatchesPlayed = 9;
    stored.SaveStats();
    Stats.IsLoaded = false;
    Stats.UpdateMatchStats(10);
    EXPECT_TRUE(Stats.IsLoaded);
    EXPECT_EQ(Stats.ShowdownData.MatchesPlayed, 10);
}

TEST_F(PlayerStatsTest, ANewRunStartsWithFreshRecordsInTheCrossSceneData) {
    Stats.ShowdownData.MatchesPlayed = 3;
    Stats.IsLoaded = true;
    // Any value other than the default 4 will do, so that the reset is visible.
    CrossSceneData::UserSettings.ActiveCardBackIndex = 1;
    CrossSceneData::ResetForNewRun();
    EXPECT_EQ(CrossSceneData::CurrentPlayerStats.ShowdownData.MatchesPlayed, 0);
    EXPECT_FALSE(CrossSceneData::CurrentPlayerStats.IsLoaded);
    EXPECT_EQ(CrossSceneData::UserSettings.ActiveCardBackIndex, 4);
}

} // namespace
} // namespace holdem

namespace holdem {
namespace {

// A stored record may hold counters and sums at the ends of their ranges (a long life or a hand edit): the
// next round and match stop there instead of wrapping around.
TEST_F(PlayerStatsTest, StoredStatisticsAtTheEndsOfTheirRangesSaturate) {
    constexpr int32_t kMax32 = INT32_MAX;
    constexpr int64_t kMax64 = INT64_MAX;
    // The text leaves out many members and puts ShowdownData last, unlike a saved record, so
    // loading must depend neither on completeness nor on order.
    const std::string stored =
        R"({"SideHustleData":{"HandData":{"NumHands":2147483647,"Won":2147483647,"Lost":2147483647,)"
        R"("Pushed":2147483647,"Folded":2147483647},"TotalRisked":9223372036854775807,)"
        R"("TotalReturned":9223372036854775807,"NumHandTypes":[0,0,0,0,2147483647,0,0,0,0,0],)"
        R"("NumCampaigns":2147483647,"TripsPlayed":2147483647,"TripsWon":-2147483648,)"
        R"("TripsRiskAmt":9223372036854775807,"TripsReturnAmt":-9223372036854775808},)"
        R"("ActiveSideHustle":{"Bankroll":2147483000,"HandData":{"NumHands":2147483647,"Won":2147483647}},)"
        R"("ShowdownData":{"MatchesPlayed":9223372036854775807,"BestPossibleHandCount":9223372036854775807}})";
    Store->SetString(kKey, stored);
    Stats.IsLoaded = false;
    Stats.LoadStats();
    // Stops here if the text was not read, since the expectations below would mean nothing with
    // default counters.
    ASSERT_EQ(Stats.SideHustleData.HandData.NumHands, kMax32);

    CrossSceneData::GameMode = GameModes::SideHustle;
    Stats.StartNewSideHustle(Stats.ActiveSideHustle.Bankroll);
    // Starting the campaign has just cleared these counts, so they are put back at their maximum
    // before the round.
    Stats.ActiveSideHustle.HandData = HandResultsCount{kMax32, kMax32, 0, 0, 0};
    // Each stake of the first hand is 536870911, and four of them make 2147483644, just inside the
    // 32-bit range. Its four payouts overflow that range upwards, and those of the last hand
    // overflow it downwards.
    Stats.UpdateRoundStats(Round({
        {StakesModel{kMax32 / 4, kMax32 / 4, kMax32 / 4}, Score(HandRank::Straight, WinningHand::Player, kMax32, kMax32, kMax32, kMax32)},
        {StakesModel{1, 1, 1}, Folded(Score(HandRank::Pair, WinningHand::House))},
        {StakesModel{1, 1, 1}, Score(HandRank::Pair, WinningHand::Push, 0, -kMax32, INT32_MIN, INT32_MIN)},
    }));
    const SideHustleStats& s = Stats.SideHustleData;
    EXPECT_EQ(s.NumCampaigns, kMax32);
    for (int32_t count : {s.HandData.NumHands, s.HandData.Won, s.HandData.Lost, s.HandData.Pushed, s.HandData.Folded})
        EXPECT_EQ(count, kMax32);
    EXPECT_EQ(s.NumHandTypes[static_cast<int>(HandRank::Straight)], kMax32);
    EXPECT_EQ(s.TotalRisked, kMax64);
    // Stays at the maximum although the last hand's scores are far below zero.
    EXPECT_EQ(s.TotalReturned, kMax64);
    EXPECT_EQ(s.TripsPlayed, kMax32);
    EXPECT_EQ(s.TripsRiskAmt, kMax64);
    EXPECT_EQ(s.BiggestWin, kMax32) << "the four scores' sum stops at the largest win";
    // The first hand raises the stored TripsWon to -2147483647. Subtracting that from 2147483647
    // gives 4294967294, which is cut to the 32-bit maximum.
    EXPECT_EQ(s.TripsLost(), kMax32);
    // The amount returned is close to minus the amount risked, so the loss is about twice the
    // risk. The difference does not fit in 64 bits and must not be formed as an integer.
    EXPECT_FLOAT_EQ(s.TripsGainRatio(), -2.0f);
    // Won and pushed are both at the maximum, so their sum needs more than 32 bits; divided by the
    // same number of hands it gives 2.
    EXPECT_FLOAT_EQ(s.HandData.WinRatio(), 2.0f);
    EXPECT_EQ(Stats.ActiveSideHustle.HandData.NumHands, kMax32);
    EXPECT_EQ(Stats.ActiveSideHustle.HandData.Won, kMax32);

    CrossSceneData::GameMode = GameModes::Showdown;
    Stats.UpdateMatchStats(5);
    EXPECT_EQ(Stats.ShowdownData.MatchesPlayed, kMax64);
}

} // namespace
} // namespace holdem
