#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "flow/MatchDelegate.h"
#include "framework/ui/FormatNumber.h"
#include "platform/tournament/LocalTournament.h"
#include "platform/tournament/TournamentPlatform.h"

#include "table/CardView.h"
#include "table/PlayerHandView.h"
#include "table/SleveCardView.h"
#include "tests/scenes/TableSceneKit.h"

namespace holdem::tablekit {
namespace {

class ShowdownTableTest : public TableSceneTest {
protected:
    void TearDown() override {
        platform::SetCurrentTournamentPlatform(nullptr);
        tournament.reset();
        std::filesystem::remove_all(dir);
        TableSceneTest::TearDown();
    }
    // A match begun by the local tournament platform, as the menu's launch does it.
    void StartMatch() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        auto options = platform::LocalTournament::OptionsIn(dir);
        options.Headless = platform::LocalTournament::HeadlessLaunch::BeginFirstMatch;
        tournament = std::make_unique<platform::LocalTournament>(options);
        platform::SetCurrentTournamentPlatform(tournament.get());
        CrossSceneData::GameMode = GameModes::Showdown;
        tournament->LaunchPlatform(std::make_shared<MatchDelegate>());
        ASSERT_TRUE(tournament->IsMatchInProgress());
        rt.Frame(); // the scene loads
        rt.Frame(); // and starts the game
        table = Root().GetComponentInChildren<GameTableView>();
        ASSERT_NE(table, nullptr);
    }
    int64_t HistoryScore() const {
        std::ifstream in(dir / "tournament_history.json");
        if (!in) return -1;
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (!json.contains("Results") || json["Results"].empty()) return -1;
        return json["Results"].back().value("Score", -1);
    }

    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("holdem-table-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<platform::LocalTournament> tournament;
    const std::string sleeve = "GameTable/SleeveCardOverlay/Arm/";
    std::string SleeveCard(int slot) const { return sleeve + "SleeveCard" + std::to_string(slot) + "/Card"; }

    void SkipSleeve(int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(UntilReachable(sleeve + "SkipBtn", 2.0));
            ASSERT_TRUE(Click(sleeve + "SkipBtn"));
        }
    }
    // Through the round's results to the next round's deal (or the end of the match).
    // The round results: the house's rank, each hand's points and the time bonus, then the next round.
    void FinishRound(HandState next) {
        ASSERT_TRUE(UntilState(HandState::RevealHouseHand, 2.0));
        ASSERT_TRUE(UntilState(HandState::HandResults, 2.0));
        const RoundData& round = Round();
        EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(*Find("RoundResultsOverlay")), 1.0f);
        EXPECT_EQ(Txt("RoundResultsOverlay/Panel/DealerHand/ScoreText"), round.BestHouseHand.HandRankString());
        for (int h = 0; h < 3; ++h)
            EXPECT_EQ(Txt("RoundResultsOverlay/Panel/Hand" + std::to_string(h) + "/ScoreText"),
                      "+" + std::to_string(round.HandScores[h].TotalReturned()));
        if (round.TimeScore() > 0) {
            EXPECT_EQ(Txt("RoundResultsOverlay/Panel/TimeBonus/ScoreText"), "+" + std::to_string(round.TimeScore()));
        }
        // The table's results run first, the plaque comes in over them, and only the end moves on.
        rt.RunSeconds(1.0);
        EXPECT_EQ(Game().CurrentHandState, HandState::HandResults);
        EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(*Find("RoundResultsOverlay/Panel/Hand0")), 0.0f);
        rt.RunSeconds(6.0);
        EXPECT_EQ(Game().CurrentHandState, HandState::HandResults);
        EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(*Find("RoundResultsOverlay/Panel/Hand0")), 1.0f);
        ASSERT_TRUE(UntilState(next, 12.0));
        EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(*Find("RoundResultsOverlay")), 0.0f);
    }
};

TEST_F(ShowdownTableTest, AMatchOfThreeRoundsSpendsBoostersSwapsSleeveCardsAndScoresTheTimeLeft) {
    StartMatch();
    ASSERT_EQ(Game().CurrentHandState, HandState::Deal);
    EXPECT_EQ(Txt("Header/PurseHeaderTxt"), "Boosters");
    const int32_t allotment = Game().Settings.TimeAllotment;
    EXPECT_EQ(Txt("Header/TimerAmountTxt"), std::to_string(allotment / 60) + ":" + (allotment % 60 < 10 ? "0" : "") +
                                                std::to_string(allotment % 60));
    ASSERT_TRUE(Find("GameTable/TimerArea")->ActiveSelf());
    ASSERT_TRUE(UntilState(HandState::PreFlop, 3.0));
    EXPECT_EQ(Txt("GameTable/TimerArea/TimeTxt"), "45");
    EXPECT_EQ(Txt("Header/BoosterArea/BoostersRemainingTxt"), "6");

    // Round 1: everyone checks the pre-flop, hand 0 plays 3x at the flop, hand 1 2x at the turn, hand 2
    // checks through to the river.
    for (int h = 0; h < 3; ++h) Decide(h, false, HandState::PreFlop);
    ASSERT_TRUE(UntilState(HandState::Flop, 1.0));
    Decide(0, true, HandState::Flop);
    EXPECT_EQ(Game().BoostsRemaining, 3);
    EXPECT_EQ(Txt(Hand(0) + "/Stakes/PlayBidArea/PlayValueTxt"), "3x");
    Decide(1, false, HandState::Flop);
    Decide(2, false, HandState::Flop);
    ASSERT_TRUE(UntilState(HandState::Turn, 1.0));
    Decide(1, true, HandState::Turn);
    EXPECT_EQ(Game().BoostsRemaining, 1);
    // Hand 2 cannot pay 2x with one booster left: it checks by itself.
    ASSERT_TRUE(UntilState(HandState::River, 1.0));
    ASSERT_TRUE(UntilReachable(Hand(2) + "/CheckFoldBtn", 3.0));
    EXPECT_EQ(Txt(Hand(2) + "/CheckFoldBtn/Text"), "Check");
    ASSERT_TRUE(Click(Hand(2) + "/CheckFoldBtn"));
    EXPECT_EQ(Round().HandStakes[2].Play, 1) << "a Showdown check at the river plays for nothing";
    EXPECT_EQ(Game().BoostsRemaining, 1);

    // The sleeve: cheat card 0 goes into hand 0's left card, the rest is skipped.
    ASSERT_TRUE(table->IsSleeveActive());
    ASSERT_TRUE(UntilReachable(SleeveCard(0), 2.0));
    const CardRef cheat = Round().CheatCards[0];
    const CardRef left = Round().PlayerHands[0][0];
    ASSERT_TRUE(Click(SleeveCard(0)));
    EXPECT_EQ(Round().PlayerHands[0][0], cheat);
    EXPECT_EQ(Round().CheatCards[0], left);
    EXPECT_EQ(table->PlayerHandViews[0]->Cards[0]->Card, cheat);
    SkipSleeve(5);
    EXPECT_FALSE(table->IsSleeveActive());
    EXPECT_EQ(Game().CurrentHandState, HandState::RevealHouseHand);
    const int32_t left1 = Round().SecondsRemaining;
    EXPECT_GT(left1, 0);
    EXPECT_LE(left1, 45);
    // A sleeve click after the phase changes nothing.
    EXPECT_FALSE(Click(SleeveCard(1)));
    const CardRef held = Round().CheatCards[1];
    table->SleeveCardOverlay->OnClick_Card(table->SleeveCardOverlay->SleeveCards[1]);
    EXPECT_EQ(Round().CheatCards[1], held);
    EXPECT_EQ(table->SleeveCardOverlay->SleeveCards[1]->Card, held);
    FinishRound(HandState::Deal);
    const int32_t score1 = Game().RoundInfo[0].GetRoundScore();
    EXPECT_GT(Game().RoundInfo[0].TimeScore(), 0);
    EXPECT_EQ(Game().CurrentRoundNum, 2);
    EXPECT_EQ(Game().BoostsRemaining, 7) << "one booster carried over";

    // Round 2: hand 0 plays 4x at the pre-flop, hand 1 3x at the flop, then nobody can afford more; the
    // sleeve is skipped through.
    ASSERT_TRUE(UntilState(HandState::PreFlop, 3.0));
    Decide(0, true, HandState::PreFlop);
    EXPECT_EQ(Game().BoostsRemaining, 3);
    // Hands 1 and 2 cannot pay 4x: they turn up staggered and check by themselves.
    ASSERT_TRUE(UntilState(HandState::Flop, 3.0));
    Decide(1, true, HandState::Flop);
    EXPECT_EQ(Game().BoostsRemaining, 0);
    ASSERT_TRUE(UntilState(HandState::River, 3.0)) << "hand 2 checks by itself when it cannot pay";
    const auto hands = Round().PlayerHands;
    SkipSleeve(6);
    EXPECT_EQ(Round().PlayerHands, hands);
    EXPECT_EQ(Round().HandStakes[2].Play, 1);
    FinishRound(HandState::Deal);

    // Round 3: a play at the river, and one sleeve card into two hands in turn.
    ASSERT_TRUE(UntilState(HandState::PreFlop, 3.0));
    for (HandState stage : {HandState::PreFlop, HandState::Flop, HandState::Turn}) {
        ASSERT_TRUE(UntilState(stage, 1.0));
        for (int h = 0; h < 3; ++h) Decide(h, false, stage);
    }
    ASSERT_TRUE(UntilState(HandState::River, 1.0));
    ASSERT_TRUE(UntilReachable(Hand(0) + "/PlayBtn", 3.0));
    EXPECT_EQ(Txt(Hand(0) + "/PlayBtn/Text"), "Play 1x");
    Decide(0, true, HandState::River);
    Decide(1, false, HandState::River);
    Decide(2, false, HandState::River);
    EXPECT_EQ(Game().BoostsRemaining, 5);
    const CardRef a = Round().CheatCards[2];
    const CardRef h0left = Round().PlayerHands[0][0];
    ASSERT_TRUE(UntilReachable(SleeveCard(2), 2.0));
    ASSERT_TRUE(Click(SleeveCard(2)));
    SkipSleeve(2);
    ASSERT_TRUE(Click(SleeveCard(2))) << "the slot now holds hand 0's old card";
    EXPECT_EQ(Round().PlayerHands[0][0], a);
    EXPECT_EQ(Round().PlayerHands[1][1], h0left);
    SkipSleeve(2);
    FinishRound(HandState::GameResults);
    EXPECT_EQ(Game().GetMatchScore(), score1 + Game().RoundInfo[1].GetRoundScore() + Game().RoundInfo[2].GetRoundScore());
    EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(table->Object()), 0.0f);

    // The match results count the score up from 0 and submit it to the platform, once.
    const int32_t score = Game().GetMatchScore();
    EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(*Find("MatchResultsView")), 1.0f);
    rt.RunSeconds(1.5);
    EXPECT_EQ(Txt("Header/ScoreContainer/ScoreArea/ScoreTxt"), FormatNumber::AddCommas(score)) << "the score display ends on the match score";
    EXPECT_EQ(Txt("MatchResultsView/FinalScoreTxt"), (score > 0 ? "+" : "") + std::to_string(score));
    // The summary adds up to the final score: each round's hands' points and its time bonus.
    int64_t summed = 0;
    for (int r = 0; r < 3; ++r) {
        const RoundData& round = Game().RoundInfo[r];
        const std::string path = "MatchResultsView/Round" + std::to_string(r) + "/";
        const int32_t bonus = round.TimeScore();
        EXPECT_EQ(Txt(path + "TimeBonusTxt"), bonus > 0 ? "Time bonus +" + std::to_string(bonus) : "") << r;
        summed += bonus;
        for (int h = 0; h < 3; ++h) {
            const int32_t points = round.HandScores[h].TotalReturned();
            EXPECT_EQ(Txt(path + "Hand" + std::to_string(h) + "/TotalHandScore"),
                      points == 0 ? "--" : FormatNumber::AddCommas(points));
            summed += points;
        }
    }
    EXPECT_GT(Game().RoundInfo[0].TimeScore(), 0) << "the first round left time on the clock";
    EXPECT_EQ(summed, score);
    ASSERT_TRUE(Click("MatchResultsView/SubmitScoreBtn"));
    EXPECT_FALSE(Click("MatchResultsView/SubmitScoreBtn"));
    EXPECT_EQ(HistoryScore(), score);
    EXPECT_EQ(tournament->History().size(), 1u);
}

} // namespace
} // namespace holdem::tablekit
