#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/TimelinePlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/ui/FormatNumber.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/tournament/TournamentPlatform.h"
#include "screens/results/MatchResultsView.h"
#include "screens/results/RoundResultsOverlayView.h"
#include "table/CardView.h"
#include "tests/screens/results/ResultsSceneFixture.h"

namespace holdem {
namespace {

using HandState = GameState::HandState;

// A tournament platform with a match in progress that keeps the scores reported to it.
class RecordingPlatform final : public platform::TournamentPlatform {
public:
    // Installs itself as the current platform for the whole process and the destructor puts the
    // previous one back, so instances must be destroyed in reverse order of creation.
    RecordingPlatform() { _previous = platform::SetCurrentTournamentPlatform(this); }
    ~RecordingPlatform() override { platform::SetCurrentTournamentPlatform(_previous); }
    bool IsMatchInProgress() const override { return InProgress; }
    float RandomValue() override { return 0.5f; }
    // Reporting ends the match, so IsMatchInProgress is false afterwards. The push is
    // unconditional, so a second report would still show up in Reported.
    void ReportFinalScore(int32_t score) override {
        Reported.push_back(score);
        InProgress = false;
    }
    bool InProgress = true;
    std::vector<int32_t> Reported;

private:
    platform::TournamentPlatform* _previous = nullptr;
};

class CountingAnalytics final : public platform::AnalyticsService {
public:
    // The count stays with the caller because the service itself is moved into the runtime, out of
    // the test's reach.
    explicit CountingAnalytics(int* overs) : _overs(overs) {}
    void GameStart(const platform::AnalyticsParams&) override {}
    void GameOver(const platform::AnalyticsParams&) override { ++*_overs; }

private:
    int* _overs;
};

class RoundAndMatchResultsTest : public testkit::ResultsSceneFixture {
protected:
    void SetUp() override {
        ResultsSceneFixture::SetUp();
        // Build writes CrossSceneData::GameMode, so it has to follow the reset in the base SetUp.
        Build(GameModes::Showdown);
    }

    // Hand 1 makes a straight and beats the pair of aces, hands 2 and 3 lose to it; every hand raised with one booster.
    void PlayShowdownRound(int32_t secondsLeft) {
        // Tc Jd joins Qh 9s 8c for the straight from eight to queen; the other two hands stay at
        // queen high. The empty lists mean no trips or ante stakes, and each 1 is a play stake
        // raised at the river.
        PlayRound({"Tc Jd", "2c 3d", "2h 5s"}, {"As", "Ac"}, {"Qh", "9s", "8c", "4d", "7h"}, {}, {}, {1, 1, 1},
                  secondsLeft);
    }
    // The extra 0.1 seconds carries the game past the timeline's end, so HandResults is already
    // left on return.
    void RunResultsTimeline() { rt.RunSeconds(ResultsSceneKit::RoundResultsSeconds + 0.1); }
    int Count(GameAction action) const {
        int n = 0;
        for (GameAction a : actionsHeard) n += a == action;
        return n;
    }
};

TEST_F(RoundAndMatchResultsTest, TheRoundOverlayShowsRanksPointsAndTimeBonusAndItsTimelineMovesTheMatchOn) {
    PlayShowdownRound(40);
    EXPECT_TRUE(roundResults->IsShown());
    // The overlay plays without blocking the input of what lies under it.
    EXPECT_FALSE(At("RoundResultsOverlay").GetComponent<engine::CanvasGroup>()->BlocksInput);
    const RoundData& round = game.CurrentRound();
    EXPECT_EQ(TextAt("RoundResultsOverlay/Panel/DealerHand/ScoreText"), "Pair");
    EXPECT_EQ(TextAt("RoundResultsOverlay/Panel/Hand0/TitleText"), "Straight");
    // The expected text is built from the game's own score, so a changed paytable doesn't break
    // this check; the losing hand below must still show "+0" rather than nothing.
    EXPECT_EQ(TextAt("RoundResultsOverlay/Panel/Hand0/ScoreText"), "+" + std::to_string(round.HandScores[0].TotalReturned()));
    EXPECT_EQ(TextAt("RoundResultsOverlay/Panel/Hand1/ScoreText"), "+0");
    ASSERT_TRUE(roundResults->HasTimeBonus());
    EXPECT_TRUE(At("RoundResultsOverlay/Panel/TimeBonus").ActiveSelf());
    EXPECT_EQ(TextAt("RoundResultsOverlay/Panel/TimeBonus/ScoreText"), "+10");
    EXPECT_FALSE(At("RoundResultsOverlay/Panel/BestHandBonus").ActiveSelf());

    // Stops 0.2 seconds before the end, then runs 0.3 more to land 0.1 after it, which pins the
    // state change to the timeline's length.
    rt.RunSeconds(ResultsSceneKit::RoundResultsSeconds - 0.2);
    EXPECT_EQ(game.CurrentHandState, HandState::HandResults);
    rt.RunSeconds(0.3);
    EXPECT_EQ(game.CurrentHandState, HandState::Deal);
    EXPECT_EQ(game.CurrentRoundNum, 2);
    EXPECT_FALSE(roundResults->IsShown());
    // A late second end (a replayed marker) does not skip the round just begun.
    roundResults->OnTimelineComplete();
    EXPECT_EQ(game.CurrentHandState, HandState::Deal);
}

TEST_F(RoundAndMatchResultsTest, ARoundWithoutBonusHidesTheTimeBonusLine) {
    PlayShowdownRound(0);
    EXPECT_FALSE(roundResults->HasTimeBonus());
    EXPECT_FALSE(At("RoundResultsOverlay/Panel/TimeBonus").ActiveSelf());
    // The text is empty as well as hidden, so no old bonus can appear if the line is activated
    // later.
    EXPECT_EQ(TextAt("RoundResultsOverlay/Panel/TimeBonus/ScoreText"), "");
}

TEST_F(RoundAndMatchResultsTest, TheMatchResultsCountTheScoreUpReportOnceAndSubmitOnce) {
    RecordingPlatform tournament;
    int gameOvers = 0;
    rt.SetService<platform::AnalyticsService>(std::make_unique<CountingAnalytics>(&gameOvers));
    // An empty MatchInfo is enough here; with none set, AnalyticsModel sends nothing and gameOvers
    // would stay at 0.
    CrossSceneData::MatchInfo = platform::MatchInfo{};
    for (int r = 0; r < 3; ++r) {
        // Gives 0, 20 and 40 seconds left, so the match mixes a round without a time bonus with
        // later ones that have time left.
        PlayShowdownRound(20 * r);
        RunResultsTimeline();
    }
    ASSERT_EQ(game.CurrentHandState, HandState::GameResults);
    EXPECT_TRUE(matchResults->IsShown());
    EXPECT_FALSE(roundResults->IsShown());
    EXPECT_EQ(Count(GameAction::Show_MatchResults), 1);
    const int32_t score = game.GetMatchScore();
    // The strict checks halfway through the count need a score above zero.
    ASSERT_GT(score, 0);
    EXPECT_EQ(matchResults->FinalScore(), score);
    // The results state heard again (the state machine stays at the match's end) reports nothing twice.
    game.Raise_AdvanceToNextHandState();
    EXPECT_EQ(gameOvers, 1);

    // Every round's cards and each hand's points in the summary.
    EXPECT_EQ(TextAt("MatchResultsView/Round2/Hand0/HandRankTxt"), "Straight");
    // Rounds are numbered from zero in both the object path and RoundInfo, so this is the second
    // round.
    EXPECT_EQ(TextAt("MatchResultsView/Round1/Hand0/TotalHandScore"),
              FormatNumber::AddCommas(game.RoundInfo[1].HandScores[0].TotalReturned()));
    const auto* board = At("MatchResultsView/Round0/Board/Card4").GetComponent<CardView>();
    EXPECT_TRUE(board->IsShown() && board->Card->IsFaceUp);

    rt.RunSeconds(MatchResultsView::ScoreCountSeconds * 0.5);
    EXPECT_GT(matchResults->ScoreValueShown(), 0);
    EXPECT_LT(matchResults->ScoreValueShown(), score);
    // Together with the first half this runs one and a half times the count's length, so the final
    // text is settled.
    rt.RunSeconds(MatchResultsView::ScoreCountSeconds);
    EXPECT_EQ(TextAt("MatchResultsView/FinalScoreTxt"), "+" + std::to_string(score));

    engine::Button& submit = *At("MatchResultsView/SubmitScoreBtn").GetComponent<engine::Button>();
    // Two clicks and one direct call try both ways in; together they may give one report and one
    // broadcast.
    submit.Click();
    submit.Click();
    matchResults->SubmitResults();
    EXPECT_EQ(tournament.Reported, std::vector<int32_t>{score});
    EXPECT_EQ(Count(GameAction::Click_SubmitScore), 1);
    EXPECT_FALSE(matchResults->IsShown());
}

TEST_F(RoundAndMatchResultsTest, SubmitWithoutAMatchInProgressGoesBackToTheMenu) {
    for (int r = 0; r < 3; ++r) {
        PlayShowdownRound(0);
        RunResultsTimeline();
    }
    ASSERT_EQ(game.CurrentHandState, HandState::GameResults);
    // No RecordingPlatform is installed here, so the submit takes the branch without a match. No
    // frame runs afterwards, which leaves the menu load pending while the view is already hidden.
    matchResults->SubmitResults();
    EXPECT_TRUE(rt.Logs().Contains(engine::LogLevel::Warning, "No tournament match in progress"));
    EXPECT_TRUE(rt.Scenes().IsLoadPending());
    EXPECT_FALSE(matchResults->IsShown());
}

} // namespace
} // namespace holdem
