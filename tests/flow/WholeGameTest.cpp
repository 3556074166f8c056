// Whole games played through the state machine the way the table drives it:
// stakes at the ante, a decision per hand at each betting stage, the results
// at the house reveal, then on to the next round.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/io/FilePrefsStore.h"
#include "flow/CrossSceneData.h"
#include "flow/GameState.h"
#include "flow/GameStateListener.h"
#include "flow/MatchDelegate.h"
#include "flow/StaticHolders.h"
#include "platform/tournament/LocalTournament.h"
#include "platform/tournament/TournamentPlatform.h"
#include "services/analytics/AnalyticsModel.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/TestRuntime.h"

namespace holdem {
namespace {

using HS = GameState::HandState;
using Strings = std::vector<std::string>;

// A runtime as the app sets it up: the game parameters asset and a preference
// store in the data directory.
class Table {
public:
    // The statics are reset before anything is loaded, which leaves Showdown as the game mode; a
    // campaign test must set SideHustle afterwards. Two tables on the same directory share stored
    // preferences, as two runs of the app would.
    Table(const std::filesystem::path& dataDir, uint64_t seed) : rt(seed) {
        ResetStaticHolders();
        rt.SetService<engine::PrefsStore>(std::make_unique<engine::FilePrefsStore>(dataDir));
        EXPECT_TRUE(Game.Settings.LoadFromAsset());
        auto& object = rt.CreateObject("Listener");
        // The object stays inactive until Event and the observers are set, so the listener becomes
        // active with its wiring complete and the first notification of a new game is recorded.
        object.SetActive(false);
        Listener = &object.AddComponent<GameStateListener>();
        Listener->Event = &Game;
        Listener->BoosterChangeObserver.AddListener([this](int32_t v) { Boosters.push_back(v); });
        Listener->ScoreChangeObserver.AddListener([this](int32_t v) { Scores.push_back(v); });
        Listener->PurseChangeObserver.AddListener([this](int32_t v) { Purses.push_back(v); });
        object.SetActive(true);
    }
    ~Table() { ResetStaticHolders(); }

    // Advances one state and checks where it led, so a skipped or extra state shows up at the step
    // that caused it. A failed ASSERT returns from this helper only; the calling test goes on.
    void Advance(HS expected) {
        Game.Raise_AdvanceToNextHandState();
        ASSERT_EQ(Game.CurrentHandState, expected);
    }

    // Hand 0 plays at the pre-flop (4 x ante), hand 1 at the flop (3 x) when the
    // currency allows; at the river, Showdown's hand 2 plays 1 x and every other
    // unplayed hand checks, while the campaign's unplayed hands fold.
    void BettingStages() {
        const HS stages[] = {HS::PreFlop, HS::Flop, HS::Turn, HS::River};
        for (int stage = 0; stage < 4; ++stage) {
            ASSERT_EQ(Game.CurrentHandState, stages[stage]);
            // The multiplier falls 4, 3, 2, 1 from pre-flop to river. With an ante of 2 a raise
            // costs 8 at the pre-flop, 6 at the flop and 2 at the river; no hand raises at the
            // turn.
            const int32_t multiplier = 4 - stage;
            for (int32_t hand = 0; hand < 3; ++hand) {
                const StakesModel& s = Game.CurrentRound().HandStakes[static_cast<size_t>(hand)];
                // A hand plays once per round, so one that has already raised is skipped, as is
                // one without an ante.
                if (s.Play > 0 || s.Ante == 0) continue;
                const int32_t stakes = multiplier * s.Ante;
                // The hand index doubles as the stage at which hands 0 and 1 raise. Hand 2 is kept
                // out of that rule, since it would otherwise raise at the turn, and gets its
                // chance at the river in Showdown only.
                const bool raises = (hand == stage && hand < 2) || (stage == 3 && hand == 2 && CrossSceneData::IsShowdown());
                // A hand that cannot afford its raise falls through to the second branch. At
                // Showdown's river it then checks with 0: in round 2 of the match below, hands 0
                // and 1 use up all 7 boosters and hand 2 has none left.
                if (raises && Game.CurrencyRemaining() >= stakes)
                    Game.Raise_PlayStakes(hand, stakes);
                else if (stage == 3 && CrossSceneData::IsShowdown())
                    Game.Raise_PlayStakes(hand, 0);
            }
            Advance(stage < 3 ? stages[stage + 1] : HS::RevealHouseHand);
        }
    }

    // The house reveal and the results shown.
    void Results() {
        // The results are worked out before Returned is read, and all plays are placed by now, so
        // Staked is final too. The running sums give the tests a second account to hold against
        // the purse and the stored statistics.
        Game.CalulateHandResults();
        Staked += Game.CurrentRound().Staked();
        Returned += Game.CurrentRound().Returned();
        Advance(HS::HandResults);
    }

    // Writes the whole deck in its order, not just the cards on the table, so two equal strings
    // mean the same shuffle.
    std::string DealtCards() const {
        std::string text;
        for (const auto& card : Game.CurrentRound().Deck) text += card->RankString() + card->SuitString() + " ";
        return text;
    }

    // The runtime is declared first because Game is fetched from its assets during member
    // initialisation; it is also destroyed last.
    engine::TestRuntime rt;
    GameState& Game = rt.Assets().GetOrCreate<GameState>("GameState");
    GameStateListener* Listener = nullptr;
    std::vector<int32_t> Boosters, Scores, Purses;
    int64_t Staked = 0, Returned = 0;
};

TEST(WholeGameTest, SideHustleCampaignIsStoredInTheDataDirectoryAndReloadsEqual) {
    engine::testing_io::TempDir dataDir;
    const int kRounds = 6;
    std::string storedStats;
    int32_t bankroll = 0;
    {
        // The inner block ends the first run: this table is destroyed before a second one opens
        // the same directory.
        Table table(dataDir.Path(), 2024);
        PlayerStats& stats = CrossSceneData::CurrentPlayerStats;
        // The mode is set and the campaign started before the new game, which then opens at the
        // ante with the campaign's bankroll. Showdown opens at the deal instead.
        CrossSceneData::GameMode = GameModes::SideHustle;
        stats.LoadStats();
        stats.StartNewSideHustle(CrossSceneData::BankrollStart);
        GameState& game = table.Game;
        game.Raise_NewGame();

        for (int round = 0; round < kRounds; ++round) {
            ASSERT_EQ(game.CurrentHandState, HS::Ante);
            // The ante overlay: Trips 1 and Ante 2 on every hand, taken from the bankroll.
            for (StakesModel& s : game.CurrentRound().HandStakes) {
                s.Trips = 1;
                game.Raise_PurseModify(-1);
                s.Ante = 2;
                // Takes 4 for an Ante of 2, because the blind matches the ante. With the Trips bet
                // each hand costs 5 up front, 15 for the three hands.
                game.Raise_PurseModify(-4);
            }
            table.Advance(HS::Deal);
            table.Advance(HS::PreFlop);
            table.BettingStages();
            // Read after the plays are paid but before the results, so the difference across
            // Results is exactly what the round returned.
            const int32_t beforeCredit = game.PurseRemaining();
            table.Results();
            EXPECT_EQ(game.PurseRemaining(), beforeCredit + game.CurrentRound().Returned());
            table.Advance(HS::Ante);
        }

        // The stakes leave the purse one by one and the returns come back per round, so over the
        // whole campaign the purse must equal the starting 100 less all stakes plus all returns.
        EXPECT_EQ(game.PurseRemaining(), 100 - table.Staked + table.Returned);
        EXPECT_EQ(table.Purses.back(), game.PurseRemaining());
        const SideHustleStats& s = stats.SideHustleData;
        EXPECT_EQ(s.HandData.NumHands, 3 * kRounds);
        EXPECT_EQ(stats.ActiveSideHustle.HandData.NumHands, 3 * kRounds);
        EXPECT_GE(s.HandData.Folded, kRounds) << "the third hand never plays before the river";
        EXPECT_EQ(s.TripsPlayed, 3 * kRounds);
        EXPECT_EQ(s.TotalRisked, table.Staked);
        EXPECT_EQ(s.TotalReturned, table.Returned);
        EXPECT_EQ(s.NumCampaigns, 1);
        // The dearest hand is a pre-flop raise: Trips 1, ante and blind 2 each, play 4 x 2, which
        // makes 13.
        EXPECT_EQ(s.HighestRisk_SingleHand, 1 + 2 * 2 + 4 * 2);
        bankroll = game.PurseRemaining();
        storedStats = engine::WriteRecord(stats);
    }
    ASSERT_TRUE(std::filesystem::exists(dataDir / "prefs.json"));

    // The next run of the app.
    Table table(dataDir.Path(), 99);
    CrossSceneData::GameMode = GameModes::SideHustle;
    // Only loads; starting another campaign here would replace the one under test. The statistics
    // are compared as whole records, so a field lost in storage shows up as a difference.
    CrossSceneData::CurrentPlayerStats.LoadStats();
    EXPECT_EQ(engine::WriteRecord(CrossSceneData::CurrentPlayerStats), storedStats);
    table.Game.Raise_NewGame();
    // A new game announces the purse twice, and both times it must be the stored bankroll rather
    // than the starting 100.
    EXPECT_EQ(table.Purses, (std::vector<int32_t>{bankroll, bankroll}));
}

// Plays the rest of a Showdown match from its first deal; each round's play
// ends with `secondsLeft` on the round clock.
void PlayShowdownMatch(Table& table, int32_t secondsLeft) {
    // Expects the game at the deal of round 1. Rounds 1 and 2 lead back to a deal without an ante
    // stage, and round 3 ends in the game results.
    GameState& game = table.Game;
    for (int round = 1; round <= 3; ++round) {
        ASSERT_EQ(game.CurrentRoundNum, round);
        table.Advance(HS::PreFlop);
        table.BettingStages();
        // Set after the betting and before the results, so the time score is taken from this value
        // and not from whatever the clock held.
        game.CurrentRound().SecondsRemaining = secondsLeft; // the sleeve step froze the clock
        table.Results();
        table.Advance(round < 3 ? HS::Deal : HS::GameResults);
    }
}

TEST(WholeGameTest, ShowdownMatchSpendsBoostersScoresRoundsAndCountsTheMatch) {
    engine::testing_io::TempDir dataDir;
    Table table(dataDir.Path(), 7);
    GameState& game = table.Game;
    game.Raise_NewGame();
    ASSERT_EQ(game.CurrentHandState, HS::Deal);
    PlayShowdownMatch(table, 20);

    // Round 1: 6, hand 0 plays 4, hand 2 one at the river (1 left). Round 2: 6 + 1,
    // hands 0 and 1 take 4 and 3 (0 left). Round 3: 6, hand 0 plays 4, hand 2 one.
    EXPECT_EQ(table.Boosters, (std::vector<int32_t>{6, 6, 2, 1, 7, 3, 0, 6, 2, 1}));
    int32_t expected = 0;
    for (const RoundData& r : game.RoundInfo) expected += r.Returned() + r.TimeScore();
    EXPECT_EQ(game.RoundInfo[0].TimeScore(), 5);
    EXPECT_EQ(game.GetMatchScore(), expected);
    // One score notification per round, each a running total: the first equals round 1's score and
    // the last the whole match.
    ASSERT_EQ(table.Scores.size(), 3u);
    EXPECT_EQ(table.Scores[0], game.RoundInfo[0].GetRoundScore());
    EXPECT_EQ(table.Scores[2], expected);
    const StakesModel& played = game.RoundInfo[1].HandStakes[1];
    EXPECT_EQ(played.Play, 13) << "three boosters: 1 + 3 x 4";

    const ShowdownStats& s = CrossSceneData::CurrentPlayerStats.ShowdownData;
    EXPECT_EQ(s.MatchesPlayed, 1);
    EXPECT_EQ(s.BestMatchScore_AllTime, expected);
    EXPECT_EQ(s.HandData.NumHands, 9);
    EXPECT_EQ(s.TotalRisked, table.Staked);
    // The two modes keep separate statistics, so the 9 Showdown hands must not appear among the
    // campaign's.
    EXPECT_EQ(CrossSceneData::CurrentPlayerStats.SideHustleData.HandData.NumHands, 0);
}

// A tournament platform following a script: one match, random values from a
// fixed generator, scores kept.
class ScriptedTournament final : public platform::TournamentPlatform {
public:
    bool IsMatchInProgress() const override { return _inProgress; }
    // Counts the calls so a test can tell that a shuffle drew from the platform and not from the
    // engine's own random.
    float RandomValue() override {
        ++RandomCalls;
        return _random.Value();
    }
    void LaunchPlatform(std::shared_ptr<platform::TournamentMatchDelegate> matchDelegate) override {
        _delegate = std::move(matchDelegate);
    }
    void ReportFinalScore(int32_t score) override {
        Reported.push_back(score);
        _inProgress = false;
    }
    void BeginMatch(const platform::MatchInfo& info) {
        // The match is marked as in progress before the delegate is told, so code it reaches
        // already sees a running match. LaunchPlatform must have supplied the delegate first.
        _inProgress = true;
        _delegate->OnMatchWillBegin(&info);
    }

    int RandomCalls = 0;
    std::vector<int32_t> Reported;

private:
    bool _inProgress = false;
    engine::SeededRandom _random{31};
    std::shared_ptr<platform::TournamentMatchDelegate> _delegate;
};

// Makes a platform current for a scope and puts the previous one back afterwards. It does not own
// the platform, so declare it after the platform: it is then destroyed first, and the global
// pointer does not dangle.
class InstalledPlatform {
public:
    explicit InstalledPlatform(platform::TournamentPlatform& p) : _previous(platform::SetCurrentTournamentPlatform(&p)) {}
    ~InstalledPlatform() { platform::SetCurrentTournamentPlatform(_previous); }

private:
    platform::TournamentPlatform* _previous;
};

// The table scene's part at its start: a new game.
class TableStart : public engine::Component {
public:
    GameState* GameStateSync = nullptr;

protected:
    void OnStart() override { GameStateSync->Raise_NewGame(); }
};

void RegisterScenes(Table& table) {
    table.rt.Scenes().Register("MainMenu", [](engine::Scene&) {});
    table.rt.Scenes().Register("GameTable", [&table](engine::Scene& scene) {
        // The pointer is assigned after AddComponent returns, which works because OnStart runs
        // later, in the frame that loads the scene.
        scene.CreateObject("Table").AddComponent<TableStart>().GameStateSync = &table.Game;
    });
}

// The match results view's submit: analytics, then the platform.
void SubmitScore(const GameState& game) {
    AnalyticsModel::Analytics_EndMatch(game.GetMatchScore());
    // Without a current platform only the analytics are recorded.
    if (platform::TournamentPlatform* p = platform::CurrentTournamentPlatform()) p->ReportFinalScore(game.GetMatchScore());
}

TEST(WholeGameTest, TournamentMatchAppliesItsMatchInfoDealsFromThePlatformAndGetsTheScore) {
    engine::testing_io::TempDir dataDir;
    Table table(dataDir.Path(), 7);
    RegisterScenes(table);
    ScriptedTournament tournament;
    InstalledPlatform installed(tournament);

    platform::MatchInfo info;
    info.Id = 77;
    // This player's id of 5 must reach Settings.PlayerId when the game starts.
    info.Players.push_back({std::string("You"), uint64_t{5}, true});
    info.SetGameParam("TimeAllotment", "120");
    tournament.LaunchPlatform(std::make_shared<MatchDelegate>());
    tournament.BeginMatch(info);
    table.rt.Frame(); // the table loads and starts the game

    ASSERT_EQ(table.rt.Scenes().ActiveScene()->Name(), "GameTable");
    GameState& game = table.Game;
    ASSERT_EQ(game.CurrentHandState, HS::Deal);
    EXPECT_EQ(game.SecondsRemaining, 120);
    EXPECT_EQ(game.Settings.PlayerId, 5u);
    EXPECT_TRUE(table.rt.Logs().Contains(engine::LogLevel::Warning, "MatchInfo found key: TimeAllotment = 120"));
    EXPECT_EQ(tournament.RandomCalls, 52) << "the first deal's shuffle draws from the platform";

    PlayShowdownMatch(table, 0);
    // Each round shuffles anew with 52 draws, so the three rounds take 156 and nothing else in the
    // match draws from the platform.
    EXPECT_EQ(tournament.RandomCalls, 3 * 52);
    SubmitScore(game);
    EXPECT_EQ(tournament.Reported, (std::vector<int32_t>{game.GetMatchScore()}));
    EXPECT_EQ(CrossSceneData::CurrentPlayerStats.ShowdownData.MatchesPlayed, 1);
}

TEST(WholeGameTest, TheSameLocalTournamentMatchPlayedTwiceDealsTheSameCards) {
    engine::testing_io::TempDir dataDir;
    struct Run {
        Strings deals;
        int32_t score = 0;
        std::string timeLog;
    };
    std::vector<Run> runs;
    // Both runs use the same directory and match index and differ in the engine seed alone, so
    // equal decks show that the cards come from the match.
    for (uint64_t seed : {1u, 2u}) { // the engine's own random differs between the runs
        Table table(dataDir.Path(), seed);
        RegisterScenes(table);
        platform::LocalTournament tournament(platform::LocalTournament::OptionsIn(dataDir.Path()));
        InstalledPlatform installed(tournament);
        tournament.LaunchPlatform(std::make_shared<MatchDelegate>());
        EXPECT_TRUE(tournament.BeginMatch(1));
        table.rt.Frame();
        ASSERT_EQ(table.Game.CurrentHandState, HS::Deal);
        EXPECT_EQ(table.Game.SecondsRemaining, 240) << "the second sample match's time allotment";

        Run run;
        for (int round = 1; round <= 3; ++round) {
            run.deals.push_back(table.DealtCards());
            table.Advance(HS::PreFlop);
            table.BettingStages();
            table.Game.CurrentRound().SecondsRemaining = 10;
            table.Results();
            table.Advance(round < 3 ? HS::Deal : HS::GameResults);
        }
        run.score = table.Game.GetMatchScore();
        SubmitScore(table.Game);
        // The second run appends to the history the first one left in the directory, so its own
        // entry is the last.
        EXPECT_EQ(tournament.History().back()["Score"], run.score);
        runs.push_back(run);
    }
    EXPECT_EQ(runs[0].deals, runs[1].deals);
    // Guards the comparison above: a deck that was never shuffled would also be equal in both
    // runs, but it would repeat from round to round.
    EXPECT_NE(runs[0].deals[0], runs[0].deals[1]);
    EXPECT_EQ(runs[0].score, runs[1].score);

    platform::LocalTournament reopened(platform::LocalTournament::OptionsIn(dataDir.Path()));
    EXPECT_EQ(reopened.History().size(), 2u);
}

} // namespace
} // namespace holdem
