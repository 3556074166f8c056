/*
 * Plays games through GameState in both modes and checks the announcements, the currency and the
 * stored statistics. Raise_NewGame() creates the round records and Raise_AdvanceToNextHandState()
 * moves through the hand states. CalulateHandResults() runs at RevealHouseHand, before the step
 * into HandResults books the outcome. Listen() attaches a recording listener, and TakeHeard()
 * returns what was heard and empties the list, so tests call it to discard earlier noise too. The
 * mode and the player's statistics live in the static CrossSceneData rather than in the game
 * object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsService.h"
#include "tests/flow/GameStateTestKit.h"

namespace holdem {
namespace {

using testkit::SetCards;
using testkit::UseSimplePaytables;
using testkit::Strings;
using HS = GameState::HandState;

// Appends the name of each report to the list passed in and ignores the parameters, so a test can
// tell which reports were made and how often.
class RecordingAnalytics final : public platform::AnalyticsService {
public:
    explicit RecordingAnalytics(Strings& events) : _events(events) {}
    void GameStart(const platform::AnalyticsParams&) override { _events.push_back("GameStart"); }
    void GameOver(const platform::AnalyticsParams&) override { _events.push_back("GameOver"); }

private:
    Strings& _events;
};

class GameStateTest : public testkit::GameStateFixture {
protected:
    // The purse is part of the player's statistics, not of GameState, so it can be set before a
    // game exists.
    void SideHustleWithBankroll(int32_t bankroll) {
        CrossSceneData::GameMode = GameModes::SideHustle;
        CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Reset(bankroll);
    }

    // Round cards that make hand 0 a winning straight (and the house a pair), hands 1 and 2 losers.
    void ScriptCurrentRound() {
        // Needs a game in progress: before Raise_NewGame() there is no round record for these
        // cards to go into.
        RoundData& round = Game.CurrentRound();
        // Everyone shares the pair of twos on the board. Hand 0 completes nine to king, while
        // hands 1 and 2 hold nothing above the board's J, T and 9, so the ace in the house hand
        // beats them.
        SetCards(round.CommunityCards, {"9s", "Th", "Jc", "2d", "2h"});
        SetCards(round.PlayerHands[0], {"Qs", "Kd"});
        SetCards(round.PlayerHands[1], {"3c", "4c"});
        SetCards(round.PlayerHands[2], {"5d", "7s"});
        SetCards(round.HouseHand, {"As", "8h"});
    }

    // Reports just whether the key exists, so a test can delete it and see whether the next step
    // writes it again.
    bool StatsStored() const { return Store->HasKey("Fennimark.Holdem.PlayerStats_Default"); }
};

TEST_F(GameStateTest, NewShowdownGameDealsRoundOneWithMinimumStakesAndAnnouncesBoostersTwice) {
    Listen();
    Game.Raise_NewGame();

    EXPECT_EQ(TakeHeard(), (Strings{"boost:6", "boost:6", "state:Deal"}));
    ASSERT_EQ(Game.RoundInfo.size(), 3u);
    EXPECT_EQ(Game.CurrentRoundNum, 1);
    EXPECT_EQ(Game.CurrentHandState, HS::Deal);
    EXPECT_EQ(Game.BoostsRemaining, 6);
    EXPECT_EQ(Game.SecondsRemaining, 300);
    // The currency depends on the mode: in Showdown it is the number of boosters, in SideHustle
    // the purse.
    EXPECT_EQ(Game.CurrencyRemaining(), 6);
    for (const StakesModel& s : Game.CurrentRound().HandStakes) {
        EXPECT_EQ(s.Trips, 1);
        EXPECT_EQ(s.Ante, 1);
        EXPECT_EQ(s.Play, 0);
    }
    EXPECT_EQ(Game.RoundInfo[0].Deck.size(), 52u);
    EXPECT_TRUE(Game.RoundInfo[1].Deck.empty()) << "later rounds are dealt when they start";
    EXPECT_TRUE(rt.Logs().Contains(engine::LogLevel::Info, "MatchInfo Raise_NewGame about to apply match info"));
}

TEST_F(GameStateTest, NewShowdownGameAppliesTheMatchInfoAndReportsTheMatchStart) {
    Strings analytics;
    rt.SetService<platform::AnalyticsService>(std::make_unique<RecordingAnalytics>(analytics));
    platform::MatchInfo match;
    // Match parameters arrive as text. This one replaces the 300 seconds that a game otherwise
    // starts with.
    match.SetGameParam("TimeAllotment", "180");
    CrossSceneData::MatchInfo = match;

    Game.Raise_NewGame();
    EXPECT_EQ(Game.SecondsRemaining, 180);
    EXPECT_EQ(analytics, (Strings{"GameStart"}));

    // The campaign neither applies nor reports a match.
    CrossSceneData::GameMode = GameModes::SideHustle;
    // The match info is still set, so with the setting at 300 again a result of 180 could come
    // only from applying the match a second time.
    Game.Settings.TimeAllotment = 300;
    Game.Raise_NewGame();
    EXPECT_EQ(Game.SecondsRemaining, 300);
    EXPECT_EQ(analytics.size(), 1u);
}

TEST_F(GameStateTest, NewSideHustleGameStartsAtAnteWithClearedStakesAndTheStoredBankroll) {
    CrossSceneData::GameMode = GameModes::SideHustle;
    PlayerStats stored;
    stored.ActiveSideHustle.Reset(250);
    // Saved through a separate object, so CurrentPlayerStats is still unloaded and the new game
    // has to read the 250 from the store.
    stored.SaveStats();
    ASSERT_FALSE(CrossSceneData::CurrentPlayerStats.IsLoaded);
    Game.Raise_NewGame(); // reads the record; the previous game leaves stakes behind...
    EXPECT_TRUE(CrossSceneData::CurrentPlayerStats.IsLoaded);
    Game.CurrentRound().HandStakes[1] = StakesModel{5, 5, 10};
    // Attached after the first game, so that only the second start is recorded.
    Listen();
    Game.Raise_NewGame();

    EXPECT_EQ(TakeHeard(), (Strings{"purse:250", "purse:250", "state:Ante"}));
    ASSERT_EQ(Game.RoundInfo.size(), 1u);
    EXPECT_EQ(Game.CurrentHandState, HS::Ante);
    EXPECT_EQ(Game.CurrencyRemaining(), 250);
    for (const StakesModel& s : Game.CurrentRound().HandStakes) EXPECT_EQ(s.TotalStakes(), 0);
}

TEST_F(GameStateTest, ShowdownRoundCycleThenTheNextRoundWithPropagatedBoosters) {
    Game.Raise_NewGame();
    Listen();
    const Strings expected{"state:PreFlop", "state:Flop", "state:Turn", "state:River", "state:RevealHouseHand"};
    // Five steps lead from Deal to RevealHouseHand and stop there, because the results must be
    // calculated before the next step.
    for (int i = 0; i < 5; ++i) Game.Raise_AdvanceToNextHandState();
    EXPECT_EQ(TakeHeard(), expected);
    // Has to come before the step into HandResults, which adds this round's three hands to the
    // statistics and saves them.
    Game.CalulateHandResults();
    Game.Raise_AdvanceToNextHandState();
    EXPECT_EQ(TakeHeard(), (Strings{"state:HandResults"}));
    EXPECT_EQ(CrossSceneData::CurrentPlayerStats.ShowdownData.HandData.NumHands, 3) << "round statistics updated";
    EXPECT_TRUE(StatsStored());

    // Round 2 of 3 with two boosters left: the score first, then 6 + 2 boosters and the deal.
    Game.Raise_AdvanceToNextHandState();
    Game.Raise_BoosterSet(2);
    AdvanceTo(HS::HandResults);
    TakeHeard();
    // Read before advancing, since the step below announces the match score before it deals the
    // next round.
    const int32_t score = Game.GetMatchScore();
    Game.Raise_AdvanceToNextHandState();
    EXPECT_EQ(TakeHeard(), (Strings{"score:" + std::to_string(score), "boost:8", "state:Deal"}));
    EXPECT_EQ(Game.CurrentRoundNum, 3);
    EXPECT_TRUE(Game.IsFinalRound());
    EXPECT_EQ(Game.RoundInfo[2].Deck.size(), 52u);

    // Fields are set directly to try this step on its own. The 5 left over are dropped; with
    // propagation the result would be 6 + 5 = 11.
    Game.Settings.BoosterPropagates = false;
    Game.CurrentRoundNum = 2;
    Game.BoostsRemaining = 5;
    Game.CurrencyUpdateForNextRound();
    EXPECT_EQ(Game.BoostsRemaining, 6) << "without propagation only the rebuy";
}

TEST_F(GameStateTest, FinalRoundEndsTheMatchInGameResultsAndCountsTheMatch) {
    Game.Raise_NewGame();
    for (int round = 1; round <= 3; ++round) {
        AdvanceTo(HS::RevealHouseHand);
        Game.CurrentRound().SecondsRemaining = 10 * round;
        Game.CalulateHandResults();
        AdvanceTo(HS::HandResults);
        // The last round stays at HandResults, so the step that ends the match can be observed
        // separately below.
        if (round < 3) Game.Raise_AdvanceToNextHandState();
    }
    int32_t sum = 0;
    for (const RoundData& r : Game.RoundInfo) sum += r.GetRoundScore();
    ASSERT_EQ(Game.GetMatchScore(), sum);

    Listen();
    Game.Raise_AdvanceToNextHandState();
    EXPECT_EQ(TakeHeard(), (Strings{"score:" + std::to_string(sum), "state:GameResults"}));
    const ShowdownStats& stats = CrossSceneData::CurrentPlayerStats.ShowdownData;
    EXPECT_EQ(stats.MatchesPlayed, 1);
    EXPECT_EQ(stats.BestMatchScore_AllTime, sum);

    // Advancing again repeats the announcement of GameResults but must not count the match a
    // second time.
    Game.Raise_AdvanceToNextHandState();
    EXPECT_EQ(TakeHeard(), (Strings{"state:GameResults"})) << "nothing leaves GameResults but a new game";
    EXPECT_EQ(stats.MatchesPlayed, 1);
}

TEST_F(GameStateTest, SideHustleCreditsTheReturnQuietlyAndAnnouncesItWithTheNextRound) {
    SideHustleWithBankroll(100);
    // Replaces the payouts with simple ones, so that the return can be worked out by hand.
    UseSimplePaytables(Game.Settings);
    Game.Raise_NewGame();
    ScriptCurrentRound();
    for (int h = 0; h < 3; ++h) Game.CurrentRound().HandStakes[h] = StakesModel{1, 2, 0};
    // Each hand has 1 on trips, 2 on ante and a matching 2 on blind, so three hands cost 15.
    // Writing the stakes into the records does not charge the purse, so that is done here: 100 -
    // 15 = 85.
    Game.Raise_PurseModify(-15);
    Game.Raise_AdvanceToNextHandState(); // Ante -> Deal saves the stakes taken
    ASSERT_TRUE(StatsStored());
    EXPECT_NE(Store->GetString("Fennimark.Holdem.PlayerStats_Default").find("\"Bankroll\":85"), std::string::npos);

    AdvanceTo(HS::PreFlop);
    // Does both halves at once: it takes 8 from the purse, 85 - 8 = 77, and records the bet on
    // hand 0.
    Game.Raise_PlayStakes(0, 8);
    EXPECT_EQ(Game.PurseRemaining(), 77);
    EXPECT_EQ(Game.CurrentRound().HandStakes[0].Play, 8);
    AdvanceTo(HS::RevealHouseHand);
    Game.CalulateHandResults();
    // Hand 0: a straight beating the house pair: trips 1+3, ante 2+2, blind 2+2, play 8+8.
    ASSERT_EQ(Game.CurrentRound().Returned(), 4 + 4 + 4 + 16);

    Listen();
    Game.Raise_AdvanceToNextHandState();
    EXPECT_EQ(TakeHeard(), (Strings{"state:HandResults"}));
    // The purse has already been credited although only the state was announced. Code that follows
    // purse notifications alone still shows 77 until the next round starts.
    EXPECT_EQ(Game.PurseRemaining(), 77 + 28);
    EXPECT_EQ(CrossSceneData::CurrentPlayerStats.SideHustleData.HandData.NumHands, 3);

    Game.Raise_AdvanceToNextHandState();
    EXPECT_EQ(TakeHeard(), (Strings{"purse:105", "purse:105", "state:Ante"}));
    // The round number stays at 1 in this mode; the round starts over with cleared stakes.
    EXPECT_EQ(Game.CurrentRoundNum, 1);
    for (const StakesModel& s : Game.CurrentRound().HandStakes) EXPECT_EQ(s.TotalStakes(), 0);
}

TEST_F(GameStateTest, SideHustleSavesWhenLeavingAnteAndTurnOnly) {
    SideHustleWithBankroll(100);
    Game.Raise_NewGame();
    // The rows must follow the order of play, because each advance starts from the state the
    // previous one reached.
    const std::vector<std::pair<HS, bool>> saves{{HS::Ante, true},  {HS::Deal, false}, {HS::PreFlop, false},
                                                 {HS::Flop, false}, {HS::Turn, true},  {HS::River, false}};
    for (const auto& [from, saved] : saves) {
        ASSERT_EQ(Game.CurrentHandState, from);
        // Removes what earlier steps saved, so a key found after the advance was written by that
        // very step.
        Store->DeleteKey("Fennimark.Holdem.PlayerStats_Default");
        Game.Raise_AdvanceToNextHandState();
        EXPECT_EQ(StatsStored(), saved) << "leaving " << ToString(from);
    }
}

TEST_F(GameStateTest, CurrencyOperationsOutsideTheirModeAndEmptyBoosterChangesNotifyNothing) {
    Game.Raise_NewGame(); // Showdown
    Listen();
    CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Bankroll = 40;
    Game.Raise_PurseSet(10);
    Game.Raise_PurseModify(-5);
    // Boosters do belong to this mode, but a change of zero is no change and stays silent.
    Game.Raise_BoosterModify(0);
    EXPECT_TRUE(TakeHeard().empty());
    EXPECT_EQ(CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Bankroll, 40);
    EXPECT_EQ(Game.BoostsRemaining, 6);

    // Switching the mode in the middle of a game turns the rules round: booster and score calls
    // are now ignored, and the purse calls take effect.
    CrossSceneData::GameMode = GameModes::SideHustle;
    Game.Raise_BoosterSet(3);
    Game.Raise_BoosterModify(2);
    Game.Raise_ScoreSet(9);
    EXPECT_TRUE(TakeHeard().empty());
    EXPECT_EQ(Game.BoostsRemaining, 6);

    // 40 - 50 = -10, announced as it is.
    Game.Raise_PurseModify(-50);
    EXPECT_EQ(TakeHeard(), (Strings{"purse:-10"})) << "the purse has no lower bound";
}

TEST_F(GameStateTest, IsFinalRoundOnlyInShowdown) {
    Game.Raise_NewGame();
    Game.CurrentRoundNum = 3;
    EXPECT_TRUE(Game.IsFinalRound());
    CrossSceneData::GameMode = GameModes::SideHustle;
    // Includes 3, which was the final round a moment ago, to show that the mode decides and not
    // the number.
    for (int n : {1, 3, 7}) {
        Game.CurrentRoundNum = n;
        EXPECT_FALSE(Game.IsFinalRound()) << n;
    }
}

TEST_F(GameStateTest, PlayStakesInShowdownSpendsBoostersAndScalesTheHand) {
    struct Case {
        int32_t boosters, stake;
    };
    // Each bet becomes 1 + 4 * boosters, so 2 boosters give 9 and 4 give 17. With none, the play
    // bet is still placed at the minimum of 1.
    for (const Case c : {Case{0, 1}, Case{1, 5}, Case{2, 9}, Case{4, 17}}) {
        // Starts every case with 6 boosters and minimum stakes again, so the costs do not add up
        // across cases.
        Game.Raise_NewGame();
        Listen(std::to_string(c.boosters));
        TakeHeard();
        Game.Raise_PlayStakes(1, c.boosters);
        const StakesModel& s = Game.CurrentRound().HandStakes[1];
        EXPECT_EQ(s.Trips, c.stake) << c.boosters;
        EXPECT_EQ(s.Ante, c.stake) << c.boosters;
        EXPECT_EQ(s.Play, c.stake) << c.boosters;
        EXPECT_EQ(Game.BoostsRemaining, 6 - c.boosters);
        // Each case attaches one more listener and the earlier ones stay, so a single booster
        // announcement is heard once per listener. Spending no boosters announces nothing.
        EXPECT_EQ(TakeHeard().size(), c.boosters == 0 ? 0u : static_cast<size_t>(Game.ListenerCount()));
    }
    EXPECT_EQ(Game.CurrentRound().HandStakes[0].Play, 0) << "other hands untouched";
}

TEST_F(GameStateTest, PlayStakesOnAHandThatDoesNotExistIsRefusedAndSpendsNothing) {
    SideHustleWithBankroll(100);
    Game.Raise_NewGame();
    Listen();
    // Valid hands are 0 to 2. The index has to be checked before anything is charged, or each
    // refused call would still cost 4.
    for (int32_t hand : {-1, 3}) Game.Raise_PlayStakes(hand, 4);
    EXPECT_TRUE(TakeHeard().empty());
    EXPECT_EQ(Game.PurseRemaining(), 100);
    EXPECT_EQ(rt.Logs().Count(engine::LogLevel::Error), 2);
}

TEST_F(GameStateTest, ListenersHearLastRegisteredFirstAndSeeTheStateAsItIsAtTheirTurn) {
    Game.Raise_NewGame();
    Listen("A:");
    GameStateListener& b = Listen("B:");
    Listen("C:");
    // B advances again when it hears the flop: A, notified after it, sees the turn.
    b.GameStateObserver.AddListener([this](GameState::HandState s) {
        // The condition ends the recursion: B also hears the nested turn, and must not advance
        // again on it.
        if (s == HS::Flop) Game.Raise_AdvanceToNextHandState();
    });
    Game.Raise_AdvanceToNextHandState();
    // Drops the PreFlop announcements, leaving the flop as the next state to be heard.
    TakeHeard();
    // B's reaction runs a complete pass for the turn, through C, B and A, before the flop pass
    // gets to A. That outer pass hands over the state as it is by then, so A hears the turn twice
    // and the flop not at all.
    Game.Raise_AdvanceToNextHandState();
    EXPECT_EQ(TakeHeard(), (Strings{"C:state:Flop", "B:state:Flop", "C:state:Turn", "B:state:Turn", "A:state:Turn",
                                    "A:state:Turn"}));
}

TEST_F(GameStateTest, BotTestLeavesThePlayersStatisticsAlone) {
    CrossSceneData::IsBotTest = true;
    SideHustleWithBankroll(100);
    // The whole record is kept as text, so a change in any field that is written out would be
    // noticed.
    const std::string before = engine::WriteRecord(CrossSceneData::CurrentPlayerStats);
    Game.Raise_NewGame();
    for (int h = 0; h < 3; ++h) Game.CurrentRound().HandStakes[h] = StakesModel{1, 1, 0};
    AdvanceTo(HS::RevealHouseHand);
    Game.CalulateHandResults();
    AdvanceTo(HS::HandResults);
    Game.Raise_AdvanceToNextHandState();

    // Showdown is played to the end as well, because it keeps its own statistics and also counts
    // finished matches.
    CrossSceneData::GameMode = GameModes::Showdown;
    Game.Raise_NewGame();
    for (int round = 0; round < 3; ++round) {
        AdvanceTo(HS::RevealHouseHand);
        Game.CalulateHandResults();
        AdvanceTo(HS::HandResults);
        Game.Raise_AdvanceToNextHandState();
    }
    ASSERT_EQ(Game.CurrentHandState, HS::GameResults);

    EXPECT_FALSE(StatsStored());
    EXPECT_EQ(engine::WriteRecord(CrossSceneData::CurrentPlayerStats), before);
}

TEST_F(GameStateTest, CurrentRoundOutsideTheRecordsIsAnEmptyStandInNotACrash) {
    // With no game yet, CurrentRound() still gives a round with three hands, so callers can read
    // it without a check.
    EXPECT_EQ(Game.CurrentRound().HandStakes.size(), 3u);
    EXPECT_EQ(Game.CurrentRoundScore(), 0);
    EXPECT_EQ(rt.Logs().Count(engine::LogLevel::Error), 0) << "no game yet is no fault";

    Game.Raise_NewGame();
    // Now records exist and the number lies past the last of them, which is logged as an error,
    // unlike the case before the first game.
    Game.CurrentRoundNum = 4;
    Game.CalulateHandResults();
    EXPECT_TRUE(rt.Logs().Contains(engine::LogLevel::Error, "GameState has no round 4 (3 round records)"));
    // The calculation must not fall back on a real round, so none of the three may have gained a
    // staked total.
    for (const RoundData& r : Game.RoundInfo) EXPECT_EQ(r.Staked(), 0);
}

} // namespace
} // namespace holdem
