#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bots/Bot_Base.h"
#include "bots/harness/BotLeaderboardItemView.h"
#include "bots/harness/BotLeaderboardView.h"
#include "bots/harness/BotView.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/io/JsonRecordWriter.h"
#include "engine/io/MemoryPrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/IntInputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "flow/CrossSceneData.h"
#include "flow/GameState.h"
#include "flow/GameStateListener.h"
#include "flow/StaticHolders.h"
#include "rules/Shuffler.h"
#include "scenes/GameTableScene.h"
#include "tests/support/CardText.h"
#include "tests/support/TestRuntime.h"

namespace holdem {
namespace {

using HandState = GameState::HandState;

// The real table scene, headless, with the harness's inputs ready to fill.
class BotHarnessSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStaticHolders();
        CrossSceneData::IsBotTest = true;
        prefs = &runtime.SetServiceAndGet();
        GameTableScene::Register(runtime.Scenes());
        runtime.Scenes().Register("MainMenu", [](engine::Scene&) {});
        runtime.LoadSceneNow(GameTableScene::Name);
        view = runtime.Scenes().ActiveScene()->Roots().front()->GetComponentInChildren<BotView>();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override { ResetStaticHolders(); }

    void Start(const std::string& matches, const std::string& randomBots, int32_t mode = 0) {
        view->NumMatchesInput->SetText(matches);
        view->NumRandBotsInput->SetText(randomBots);
        view->GameModeDropDown->SetValue(mode);
        view->StartBtn->Click();
    }

    std::vector<std::string> Column(engine::Text* BotLeaderboardItemView::*text) const {
        std::vector<std::string> out;
        for (const BotLeaderboardItemView* row : view->MatchWinsLeaderboard->LineItems()) out.push_back((row->*text)->GetText());
        return out;
    }

    struct TestRuntimeWithPrefs : engine::TestRuntime {
        engine::MemoryPrefsStore& SetServiceAndGet() {
            auto store = std::make_unique<engine::MemoryPrefsStore>();
            engine::MemoryPrefsStore& ref = *store;
            SetService<engine::PrefsStore>(std::move(store));
            return ref;
        }
    };

    TestRuntimeWithPrefs runtime;
    engine::MemoryPrefsStore* prefs = nullptr;
    BotView* view = nullptr;
};

TEST_F(BotHarnessSceneTest, OutsideABotTestTheViewStaysHiddenAndInactive) {
    CrossSceneData::IsBotTest = false;
    runtime.LoadSceneNow(GameTableScene::Name);
    BotView* hidden = runtime.Scenes().ActiveScene()->Roots().front()->GetComponentInChildren<BotView>();
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->Object().ActiveSelf());
    const auto* group = hidden->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(group->Alpha, 0.0f);
    EXPECT_FALSE(group->Interactable);
    EXPECT_FALSE(group->BlocksInput);
    runtime.RunFrames(5);
    EXPECT_EQ(hidden->TestState(), TestStates::Idle);
}

TEST_F(BotHarnessSceneTest, ARunPlaysItsMatchesOneStatePerFrameAndEndsIdle) {
    std::vector<std::vector<HandState>> frames(1);
    auto* listener = view->GetComponent<GameStateListener>();
    ASSERT_NE(listener, nullptr);
    listener->GameStateObserver.AddListener([&](HandState s) { frames.back().push_back(s); });

    Start("3", "1");
    ASSERT_EQ(view->TestState(), TestStates::InProgress);
    ASSERT_EQ(frames.back(), (std::vector<HandState>{HandState::Deal}));
    int guard = 0;
    while (view->TestState() == TestStates::InProgress && ++guard < 1000) {
        frames.emplace_back();
        runtime.Frame();
    }
    EXPECT_EQ(view->TestState(), TestStates::Complete);
    EXPECT_EQ(view->CompletedMatchCount->GetText(), "3 Finished");
    EXPECT_EQ(view->CompletedMatches(), 3);
    runtime.Frame();
    EXPECT_EQ(view->TestState(), TestStates::Idle);
    runtime.RunFrames(3);
    EXPECT_EQ(view->CompletedMatches(), 3);

    // Every frame moved the state machine on by one state; only a finished match also
    // starts the next one in the same frame (from inside the GameResults notification, so
    // a listener after the view hears the new match's Deal first).
    const std::vector<HandState> round = {HandState::PreFlop, HandState::Flop, HandState::Turn,
                                          HandState::River, HandState::RevealHouseHand, HandState::HandResults};
    std::vector<std::vector<HandState>> expected = {{HandState::Deal}};
    for (int match = 0; match < 3; ++match) {
        for (int r = 0; r < 3; ++r) {
            for (HandState s : round) expected.push_back({s});
            if (r < 2) expected.push_back({HandState::Deal});
        }
        if (match < 2) expected.push_back({HandState::Deal, HandState::GameResults});
        else expected.push_back({HandState::GameResults});
    }
    EXPECT_EQ(frames, expected);
}

TEST_F(BotHarnessSceneTest, BoardHasARowPerBotNumberedTopToBottom) {
    Start("2", "0");
    ASSERT_EQ(view->MatchWinsLeaderboard->LineItems().size(), 2u);
    EXPECT_EQ(Column(&BotLeaderboardItemView::RankTxt), (std::vector<std::string>{"1.", "2."}));
    EXPECT_EQ(Column(&BotLeaderboardItemView::NameTxt), (std::vector<std::string>{"", ""}));
    runtime.RunUntil([&] { return view->TestState() == TestStates::Idle; }, 200);
    auto names = Column(&BotLeaderboardItemView::NameTxt);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Risky", "ScaredyBot"}));
    EXPECT_EQ(Column(&BotLeaderboardItemView::RankTxt), (std::vector<std::string>{"1.", "2."}));

    // The rows show the bots in their sorted order, with grouped numbers.
    const auto& bots = view->Bots();
    const auto& rows = view->MatchWinsLeaderboard->LineItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->NameTxt->GetText(), bots[i]->Name);
        EXPECT_EQ(rows[i]->MatchWinsTxt->GetText(), std::to_string(bots[i]->MatchWins));
        if (i > 0) {
            EXPECT_GE(bots[i - 1]->MatchWins, bots[i]->MatchWins);
        }
    }
    // The rows sit one under another, 40 apart, from the content's top.
    const auto* first = rows[0]->GetComponent<engine::RectTransform>();
    const auto* second = rows[1]->GetComponent<engine::RectTransform>();
    EXPECT_EQ(first->AnchoredPosition.y, 0.0f);
    EXPECT_EQ(second->AnchoredPosition.y, -40.0f);
    EXPECT_EQ(view->MatchWinsLeaderboard->LeaderboardScrollRect->Content->Size().y, 80.0f);
}

TEST_F(BotHarnessSceneTest, CountsThatAreMissingOrNotNumbersStartNothingAndSayWhy) {
    struct Case {
        const char* Matches;
        const char* RandomBots;
        const char* Says;
    };
    // No count of 0 either: such a run would never end (the command line refuses it too).
    for (const Case& c : {Case{"", "3", "matches"}, Case{"-", "3", "matches"}, Case{"-4", "3", "matches"},
                          Case{"0", "3", "matches"}, Case{"10", "", "random bots"}, Case{"10", "-1", "random bots"}}) {
        SCOPED_TRACE(std::string("'") + c.Matches + "' / '" + c.RandomBots + "'");
        view->NumMatchesInput->SetText("");
        view->NumMatchesInput->Type(c.Matches);
        view->NumRandBotsInput->SetText("");
        view->NumRandBotsInput->Type(c.RandomBots);
        view->StartBtn->Click();
        EXPECT_EQ(view->TestState(), TestStates::Idle);
        EXPECT_TRUE(view->Bots().empty());
        EXPECT_NE(view->StatusTxt->GetText().find(c.Says), std::string::npos) << view->StatusTxt->GetText();
        runtime.RunFrames(3);
        EXPECT_EQ(view->CompletedMatches(), 0);
    }
    // Letters never get into the field at all.
    view->NumMatchesInput->SetText("12");
    EXPECT_FALSE(view->NumMatchesInput->SetText("twelve"));
    EXPECT_EQ(view->NumMatchesInput->GetText(), "12");
    // A good start clears the message.
    Start("1", "0");
    EXPECT_EQ(view->TestState(), TestStates::InProgress);
    EXPECT_EQ(view->StatusTxt->GetText(), "");
}

TEST_F(BotHarnessSceneTest, LeavingDuringARunLoadsTheMainMenu) {
    Start("1000", "0");
    runtime.RunFrames(22 * 3);
    EXPECT_EQ(view->TestState(), TestStates::InProgress);
    EXPECT_GE(view->CompletedMatches(), 2);
    EXPECT_EQ(view->CompletedMatchCount->GetText().find("Finished"), std::string::npos);

    view->ExitBtn->Click();
    EXPECT_EQ(runtime.Scenes().ActiveScene()->Name(), GameTableScene::Name);
    runtime.Frame();
    EXPECT_EQ(runtime.Scenes().ActiveScene()->Name(), "MainMenu");
}

TEST_F(BotHarnessSceneTest, StartingAgainReplacesTheBotsAndTheBoard) {
    Start("1000", "3");
    runtime.RunFrames(40);
    ASSERT_EQ(view->Bots().size(), 5u);
    Start("2", "0");
    EXPECT_EQ(view->Bots().size(), 2u);
    EXPECT_EQ(view->CompletedMatches(), 0);
    EXPECT_EQ(view->MatchWinsLeaderboard->LineItems().size(), 2u);
    runtime.Frame();
    EXPECT_EQ(view->MatchWinsLeaderboard->LeaderboardScrollRect->Content->Object().Children().size(), 2u);
    runtime.RunUntil([&] { return view->TestState() == TestStates::Idle; }, 200);
    EXPECT_EQ(view->CompletedMatchCount->GetText(), "2 Finished");
}

// A bot test never touches the player's statistics: nothing changes, nothing is saved.
TEST_F(BotHarnessSceneTest, PlayerStatisticsStayUntouchedDuringABotTest) {
    const auto stored = [] { return engine::JsonRecordWriter::ToJson(CrossSceneData::CurrentPlayerStats).dump(); };
    const std::string before = stored();
    Start("2", "1");
    runtime.RunUntil([&] { return view->TestState() == TestStates::Idle; }, 200);
    Start("1000", "1", 1); // SideHustle saves at the ante and the turn outside a bot test
    runtime.RunFrames(40);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(prefs->SaveCount(), 0);
    EXPECT_TRUE(prefs->Entries().empty());
}

// Showdown rounds start again at the minimum stakes, so the bots raise in later rounds too,
// and the running totals are the true sums of what each match staked and returned.
TEST_F(BotHarnessSceneTest, ShowdownBotsRaiseInEveryRoundAndTotalsAreTrueSums) {
    auto* listener = view->GetComponent<GameStateListener>();
    GameState& state = *view->GameStateSync;
    int laterRoundRaises = 0;
    listener->GameStateObserver.AddListener([&](HandState s) {
        if (s != HandState::RevealHouseHand || state.CurrentRoundNum == 1) return;
        for (const auto& bot : view->Bots())
            for (const StakesModel& stakes : bot->HandStakes) laterRoundRaises += stakes.Play > 1;
    });
    Start("20", "3");
    // What each bot staked and returned per match (its totals after the final round), added up by name.
    std::map<std::string, std::pair<int64_t, int64_t>> sums;
    listener->GameStateObserver.AddListener([&](HandState s) {
        if (s != HandState::HandResults || !state.IsFinalRound()) return;
        for (const auto& bot : view->Bots()) {
            sums[bot->Name].first += bot->Staked;
            sums[bot->Name].second += bot->Returned;
        }
    });
    runtime.RunUntil([&] { return view->TestState() == TestStates::Idle; }, 2000);
    ASSERT_EQ(view->CompletedMatches(), 20);
    EXPECT_GT(laterRoundRaises, 0);
    for (const auto& bot : view->Bots()) {
        EXPECT_EQ(bot->Running_Stakes, sums[bot->Name].first) << bot->Name;
        EXPECT_EQ(bot->Running_Returns, sums[bot->Name].second) << bot->Name;
    }
}

// A campaign's match never ends: its run counts rounds, pays each bot its returns, and ends
// after as many rounds as it was given.
TEST_F(BotHarnessSceneTest, SideHustleRunStakesFromTheCampaignAndEndsAfterItsRounds) {
    CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Reset(1000);
    Start("10", "1", 1);
    EXPECT_TRUE(CrossSceneData::IsSideHustle());
    // The new game starts at the ante, so the bots have staked their first round from 1,000.
    ASSERT_EQ(view->Bots().size(), 3u);
    EXPECT_EQ(view->Bots()[0]->CurrencyAvailable, 624);
    EXPECT_EQ(view->Bots()[1]->CurrencyAvailable, 940);
    runtime.RunFrames(8 * 9);
    EXPECT_EQ(view->CompletedRounds(), 9);
    EXPECT_EQ(view->CompletedMatchCount->GetText(), "9");
    EXPECT_EQ(view->TestState(), TestStates::InProgress);
    runtime.RunUntil([&] { return view->TestState() == TestStates::Idle; }, 50);
    EXPECT_EQ(view->CompletedRounds(), 10);
    EXPECT_EQ(view->CompletedMatches(), 0);
    EXPECT_EQ(view->CompletedMatchCount->GetText(), "10 Finished");
    for (const auto& bot : view->Bots()) {
        // One match that never ends: its running totals are its match totals, and the purse is
        // what it started with, less the stakes, plus the returns paid after each round.
        EXPECT_EQ(bot->Running_Stakes, bot->Staked) << bot->Name;
        EXPECT_EQ(bot->Running_Returns, bot->Returned) << bot->Name;
        EXPECT_EQ(bot->CurrencyAvailable, 1000 - bot->Staked + bot->Returned) << bot->Name;
    }
    EXPECT_EQ(CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Bankroll, 1000) << "the bots only read the purse";
}

class StubBot : public Bot_Base {
public:
    StubBot(GameState& state, std::string name, int64_t staked, int64_t returned) : Bot_Base(state) {
        Name = std::move(name);
        Staked = staked;
        Returned = returned;
        Running_Stakes = staked;
        Running_Returns = returned;
    }
    void Ante() override {}
    void PlayAllHands(int32_t) override {}
};

TEST_F(BotHarnessSceneTest, EveryBotTiedForFirstGetsTheMatch) {
    BotLeaderboardView& board = *view->MatchWinsLeaderboard;
    GameState& state = *view->GameStateSync;
    struct Case {
        GameModes Mode;
        std::vector<std::string> Winners;
    };
    // Showdown ranks on what a match returned; the campaign on its gain.
    for (const Case& c : {Case{GameModes::Showdown, {"B", "C"}}, Case{GameModes::SideHustle, {"A", "C"}}}) {
        CrossSceneData::GameMode = c.Mode;
        board.ClearBoard(3);
        std::vector<std::unique_ptr<Bot_Base>> bots;
        bots.push_back(std::make_unique<StubBot>(state, "A", 0, 1200));    // gain 1,200
        bots.push_back(std::make_unique<StubBot>(state, "B", 5000, 1500)); // returned 1,500
        bots.push_back(std::make_unique<StubBot>(state, "C", 300, 1500));  // both best
        board.UpdateLeaderboard_MatchWins(bots);
        std::vector<std::string> winners;
        for (const auto& bot : bots)
            if (bot->MatchWins == 1) winners.push_back(bot->Name);
        std::sort(winners.begin(), winners.end());
        EXPECT_EQ(winners, c.Winners);
        // Sorted by wins, and the rows follow with grouped numbers; ranks stay by place.
        EXPECT_EQ(bots[2]->MatchWins, 0);
        EXPECT_EQ(Column(&BotLeaderboardItemView::RankTxt), (std::vector<std::string>{"1.", "2.", "3."}));
        const auto& rows = board.LineItems();
        EXPECT_EQ(rows[2]->NameTxt->GetText(), bots[2]->Name);
        for (size_t i = 0; i < 3; ++i) {
            if (bots[i]->Name == "B") {
                EXPECT_EQ(rows[i]->TotalStakedTxt->GetText(), "5,000");
                EXPECT_EQ(rows[i]->TotalGainTxt->GetText(), "-3,500");
            }
        }
    }
}

// Runs of millions of matches: the board's sums go on past 2^31.
TEST_F(BotHarnessSceneTest, LeaderboardShowsTotalsPastTwoToTheThirtyFirst) {
    BotLeaderboardView& board = *view->MatchWinsLeaderboard;
    GameState& state = *view->GameStateSync;
    CrossSceneData::GameMode = GameModes::Showdown;
    board.ClearBoard(2);
    std::vector<std::unique_ptr<Bot_Base>> bots;
    bots.push_back(std::make_unique<StubBot>(state, "Small", 0, 0));
    bots.push_back(std::make_unique<StubBot>(state, "Big", 0, 0));
    for (int match = 0; match < 3; ++match) {
        for (const auto& bot : bots) {
            bot->NewMatch();
            const bool big = bot->Name == "Big";
            bot->Staked = big ? 1'500'000'000 : 10;
            bot->Returned = big ? 2'000'000'000 : 5;
            bot->HandComplete();
        }
        board.UpdateLeaderboard_MatchWins(bots);
    }
    ASSERT_EQ(bots[0]->Name, "Big");
    EXPECT_EQ(bots[0]->Running_Stakes, 4'500'000'000);
    const auto& rows = board.LineItems();
    EXPECT_EQ(rows[0]->NameTxt->GetText(), "Big");
    EXPECT_EQ(rows[0]->MatchWinsTxt->GetText(), "3");
    EXPECT_EQ(rows[0]->TotalStakedTxt->GetText(), "4,500,000,000");
    EXPECT_EQ(rows[0]->TotalGainTxt->GetText(), "1,500,000,000");
    EXPECT_EQ(rows[1]->TotalStakedTxt->GetText(), "30");
    EXPECT_EQ(rows[1]->TotalGainTxt->GetText(), "-15");
}

// The state machine deals each round, then the harness deals it again at Deal: the bots play
// the cards of that second deal.
TEST_F(BotHarnessSceneTest, TheHarnessDealsTheRoundAgainAtDeal) {
    const auto script = [](float first, float second) {
        auto random = std::make_unique<engine::ScriptedRandom>();
        for (int i = 0; i < 52; ++i) random->PushValue(first);
        for (int i = 0; i < 52; ++i) random->PushValue(second);
        return random;
    };
    const auto scripted = script(0.0f, 1.0f);
    engine::Random* previous = engine::SetCurrentRandom(scripted.get());
    Start("1", "0");
    engine::SetCurrentRandom(previous);
    ASSERT_EQ(view->TestState(), TestStates::InProgress);
    EXPECT_EQ(scripted->ValuesDrawn(), 104);

    // The deck the second 52 values make.
    const auto secondOnly = script(1.0f, 1.0f);
    previous = engine::SetCurrentRandom(secondOnly.get());
    CardList expected = Shuffler::CreateDeck();
    Shuffler::StupidRandomShuffle(expected);
    engine::SetCurrentRandom(previous);
    const RoundData& round = view->GameStateSync->CurrentRound();
    EXPECT_EQ(testing::Text(round.Deck), testing::Text(expected));
    for (const auto& bot : view->Bots()) {
        ASSERT_EQ(bot->CheatedPlayerHands.size(), round.PlayerHands.size());
        for (size_t h = 0; h < round.PlayerHands.size(); ++h) {
            EXPECT_EQ(bot->CheatedPlayerHands[h], round.PlayerHands[h]) << "the round's own card objects";
        }
    }
}

// A cancel ends the run once the match in play is over: the board holds whole matches only.
TEST_F(BotHarnessSceneTest, ACancelledRunEndsAfterTheMatchInPlay) {
    Start("1000", "1");
    runtime.RunFrames(30); // into the second match
    ASSERT_EQ(view->CompletedMatches(), 1);
    view->CancelAfterThisMatch();
    runtime.RunUntil([&] { return view->TestState() != TestStates::InProgress; }, 100);
    EXPECT_EQ(view->TestState(), TestStates::PendingCancel);
    EXPECT_TRUE(view->WasCancelled());
    EXPECT_EQ(view->CompletedMatches(), 2);
    EXPECT_EQ(view->CompletedMatchCount->GetText(), "2");
    runtime.Frame();
    EXPECT_EQ(view->TestState(), TestStates::Idle);
    runtime.RunFrames(30);
    EXPECT_EQ(view->CompletedMatches(), 2);
    int64_t wins = 0;
    for (const auto& bot : view->Bots()) wins += bot->MatchWins;
    EXPECT_GE(wins, 2);

    // A campaign run stops after the round in play.
    Start("1000", "1", 1);
    runtime.RunFrames(12);
    view->CancelAfterThisMatch();
    runtime.RunUntil([&] { return view->TestState() == TestStates::Idle; }, 100);
    EXPECT_EQ(view->CompletedRounds(), 2);
    EXPECT_TRUE(view->WasCancelled());
}

// Seeded, each match deals from a generator of its own: a match plays the same whatever the
// matches before it did, and the bots act in the order they were made in every match.
TEST_F(BotHarnessSceneTest, ASeededMatchPlaysTheSameWhereverItComesInTheRun) {
    const auto dealOfMatch = [&](int64_t firstIndex, int32_t matchesBefore) {
        view->MatchSeed = 42;
        view->FirstMatchIndex = firstIndex;
        Start("1000", "2");
        runtime.RunUntil([&] { return view->CompletedMatches() == matchesBefore; }, 100000);
        return testing::Text(view->GameStateSync->CurrentRound().Deck);
    };
    const std::string third = dealOfMatch(0, 3);
    EXPECT_EQ(dealOfMatch(3, 0), third);
    EXPECT_NE(dealOfMatch(4, 0), third);
    std::vector<std::string> names;
    for (const Bot_Base* bot : view->ActingOrder()) names.push_back(bot->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Risky", "ScaredyBot", "Rand1", "Rand2"}));
}

// Every game parameter at the largest value the loader takes (a hundred rounds a match, odds of
// 1000 to 1 on every paytable, the biggest stakes and boosters), and a campaign bankroll at the
// top of its range: the bots' sums never wrap, and what they book adds up.
TEST_F(BotHarnessSceneTest, BotMatchesWithEveryParameterAtItsBound) {
    GameState& state = *view->GameStateSync;
    state.Settings = DownloadableSettings::AtUpperBounds();
    ASSERT_TRUE(state.Settings.IsWithinBounds());
    auto* listener = view->GetComponent<GameStateListener>();
    std::map<std::string, std::pair<int64_t, int64_t>> sums;
    listener->GameStateObserver.AddListener([&](HandState s) {
        if (s != HandState::HandResults) return;
        for (const auto& bot : view->Bots()) {
            EXPECT_GE(bot->CurrencyAvailable, 0) << bot->Name;
            for (const StakesModel& stakes : bot->HandStakes) {
                EXPECT_GE(stakes.Trips, 0) << bot->Name;
                EXPECT_GE(stakes.Ante, 0) << bot->Name;
                EXPECT_GE(stakes.Play, 0) << bot->Name;
            }
            if (CrossSceneData::IsShowdown() && state.IsFinalRound()) {
                sums[bot->Name].first += bot->Staked;
                sums[bot->Name].second += bot->Returned;
            }
        }
    });
    Start("3", "3");
    runtime.RunUntil([&] { return view->TestState() == TestStates::Idle; }, 10000);
    ASSERT_EQ(view->CompletedMatches(), 3);
    EXPECT_EQ(view->CompletedRounds(), 300);
    for (const auto& bot : view->Bots()) {
        EXPECT_EQ(bot->Running_Stakes, sums[bot->Name].first) << bot->Name;
        EXPECT_EQ(bot->Running_Returns, sums[bot->Name].second) << bot->Name;
        EXPECT_GT(bot->Running_Stakes, 0) << bot->Name;
    }

    CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Reset(INT32_MAX);
    Start("300", "3", 1);
    runtime.RunUntil([&] { return view->TestState() == TestStates::Idle; }, 10000);
    ASSERT_EQ(view->CompletedRounds(), 300);
    for (const auto& bot : view->Bots()) {
        EXPECT_GE(bot->Running_Stakes, 0) << bot->Name;
        EXPECT_GE(bot->Running_Returns, 0) << bot->Name;
        // A purse that pays and is paid: what it started with, less its stakes, plus its returns,
        // held at the top of its range.
        EXPECT_LE(bot->CurrencyAvailable, int64_t{INT32_MAX} - bot->Staked + bot->Returned) << bot->Name;
    }
}

} // namespace
} // namespace holdem
