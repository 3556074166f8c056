#include <gtest/gtest.h>

#include "bots/Bot_AllIn.h"
#include "bots/Bot_Conserve.h"
#include "bots/Bot_NoPlay.h"
#include "bots/Bot_Random.h"
#include "bots/Bot_Risky.h"
#include "engine/core/ScriptedRandom.h"
#include "tests/bots/BotTestKit.h"

namespace holdem {
namespace {

using testkit::Cards;
using testkit::Table;
using testkit::Text;
using HandState = GameState::HandState;

struct Stake {
    int32_t Trips;
    int32_t Ante;
    friend bool operator==(const Stake&, const Stake&) = default;
};

std::vector<Stake> StakesOf(const Bot_Base& bot) {
    std::vector<Stake> out;
    for (const StakesModel& s : bot.HandStakes) out.push_back({s.Trips, s.Ante});
    return out;
}

void PrintTo(const Stake& s, std::ostream* os) { *os << "(" << s.Trips << ", " << s.Ante << ")"; }

template <class TBot>
void ExpectAnte(int32_t purse, std::vector<Stake> stakes, int32_t kept) {
    Table table(GameModes::SideHustle);
    TBot bot(table.State);
    bot.NewMatch();
    bot.CurrencyAvailable = purse;
    // Leftovers of an earlier round are cleared first.
    for (StakesModel& s : bot.HandStakes) s = StakesModel{9, 9, 0};
    bot.Ante();
    SCOPED_TRACE(bot.Name + " with " + std::to_string(purse));
    EXPECT_EQ(StakesOf(bot), stakes);
    EXPECT_EQ(bot.CurrencyAvailable, kept);
}

TEST(StrategiesTest, NamesFollowTheStrategy) {
    Table table(GameModes::Showdown);
    EXPECT_EQ(Bot_AllIn(table.State).Name, "All_In");
    EXPECT_EQ(Bot_Conserve(table.State).Name, "ScaredyBot");
    EXPECT_EQ(Bot_NoPlay(table.State).Name, "NoPlay");
    EXPECT_EQ(Bot_Random(table.State, 1).Name, "Rand1");
    EXPECT_EQ(Bot_Random(table.State, 12).Name, "Rand12");
    EXPECT_EQ(Bot_Risky(table.State).Name, "Risky");
}

TEST(StrategiesTest, AntesTakeTheirShareOfWhatThePurseStillHolds) {
    ExpectAnte<Bot_Risky>(100, {{5, 5}, {4, 4}, {4, 3}}, 63);
    ExpectAnte<Bot_Risky>(1000, {{50, 48}, {43, 40}, {37, 35}}, 624);
    ExpectAnte<Bot_Risky>(50, {{2, 2}, {2, 2}, {2, 2}}, 32); // 2.5 rounds to 2
    ExpectAnte<Bot_Conserve>(100, {{0, 1}, {0, 1}, {0, 1}}, 94);
    ExpectAnte<Bot_Conserve>(1000, {{0, 10}, {0, 10}, {0, 10}}, 940);
    ExpectAnte<Bot_Conserve>(3, {{0, 1}, {0, 0}, {0, 0}}, 1);
    ExpectAnte<Bot_AllIn>(100, {{4, 4}, {4, 4}, {4, 4}}, 64);
    ExpectAnte<Bot_AllIn>(20, {{20, 0}, {0, 0}, {0, 0}}, 0);
    ExpectAnte<Bot_NoPlay>(100, {{0, 0}, {0, 0}, {0, 0}}, 100);
}

// A bot is broke once its purse buys no stake under its own rule.
TEST(StrategiesTest, EachStrategyKnowsWhenItsPurseCanStakeNoMore) {
    Table table(GameModes::SideHustle);
    Bot_Risky risky(table.State);
    Bot_Conserve conserve(table.State);
    Bot_Random random(table.State, 1);
    Bot_AllIn allIn(table.State);
    struct Case {
        Bot_Base* Bot;
        int32_t LastBroke;  // the largest purse that buys nothing
    };
    // Risky: 5% of 10 and 10% of 5 both round to 0; 11 buys trips of 1.
    for (const Case& c : {Case{&risky, 10}, Case{&conserve, 1}, Case{&random, 0}, Case{&allIn, 0}}) {
        c.Bot->NewMatch();
        c.Bot->CurrencyAvailable = c.LastBroke;
        EXPECT_FALSE(c.Bot->CanStake()) << c.Bot->Name;
        c.Bot->Ante();
        EXPECT_EQ(c.Bot->CurrencyAvailable, c.LastBroke) << c.Bot->Name << " staked nothing";
        c.Bot->CurrencyAvailable = c.LastBroke + 1;
        EXPECT_TRUE(c.Bot->CanStake()) << c.Bot->Name;
    }
    risky.CurrencyAvailable = 11;
    risky.Ante();
    EXPECT_EQ(risky.CurrencyAvailable, 10);
    // A purse at the top of the range draws within it.
    random.CurrencyAvailable = INT32_MAX;
    random.Ante();
    EXPECT_GE(random.CurrencyAvailable, 0);
}

TEST(StrategiesTest, RandomStakesNeverExceedThePurse) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Table table(GameModes::SideHustle, seed);
        Bot_Random bot(table.State, 1);
        bot.NewMatch();
        const int32_t purse = static_cast<int32_t>(seed % 40);
        bot.CurrencyAvailable = purse;
        bot.Ante();
        int32_t taken = 0;
        for (const StakesModel& s : bot.HandStakes) {
            EXPECT_GE(s.Trips, 0);
            EXPECT_GE(s.Ante, 0);
            taken += s.Trips + 2 * s.Ante;
        }
        ASSERT_GE(bot.CurrencyAvailable, 0) << seed;
        ASSERT_EQ(bot.CurrencyAvailable + taken, purse) << seed;
    }
}

TEST(StrategiesTest, RandomHandWhoseTripsTookThePurseGetsNoAnte) {
    Table table(GameModes::SideHustle);
    engine::ScriptedRandom scripted({10});
    engine::Random* previous = engine::SetCurrentRandom(&scripted);
    Bot_Random bot(table.State, 2);
    bot.NewMatch();
    bot.CurrencyAvailable = 10;
    bot.Ante();
    engine::SetCurrentRandom(previous);
    EXPECT_EQ(StakesOf(bot), (std::vector<Stake>{{10, 0}, {0, 0}, {0, 0}}));
    EXPECT_EQ(bot.CurrencyAvailable, 0);
}

TEST(StrategiesTest, RandomRiverSwapChangesOnlyTheBotsOwnLists) {
    Table table(GameModes::Showdown);
    table.Lay("2s 7h 9d Jc 5d", {"Ks Kh", "3c 4d", "Ac Qh"}, "6c 6d");
    engine::ScriptedRandom scripted({1, 0, 5, 0, 1, 1, 0});
    engine::Random* previous = engine::SetCurrentRandom(&scripted);
    Bot_Random bot(table.State, 1);
    bot.NewMatch();
    table.DealTo(bot);
    CardList sleeve = table.Round().CheatCards;
    // Hand 0 swaps: position 0 takes sleeve entry 0, position 1 draws 5 (no such entry).
    Bot_Random::RandomSwapCheatCards(bot.CheatedPlayerHands[0], sleeve);
    // Hand 1 draws 0: no swap.
    Bot_Random::RandomSwapCheatCards(bot.CheatedPlayerHands[1], sleeve);
    // Hand 2 swaps: both positions with entry 1, then entry 0 — it takes what hand 0 put back.
    Bot_Random::RandomSwapCheatCards(bot.CheatedPlayerHands[2], sleeve);
    engine::SetCurrentRandom(previous);
    EXPECT_EQ(Text(bot.CheatedPlayerHands[0]), "6c Kh");
    EXPECT_EQ(Text(bot.CheatedPlayerHands[1]), "3c 4d");
    EXPECT_EQ(Text(bot.CheatedPlayerHands[2]), "6d Ks");
    EXPECT_EQ(Text(sleeve), "Qh Ac");
    // Card objects keep their values: the round and other bots see nothing of it.
    EXPECT_EQ(Text(table.Round().PlayerHands[0]), "Ks Kh");
    EXPECT_EQ(Text(table.Round().CheatCards), "6c 6d");
}

// Which hands a strategy raises at a stage, for a laid-out round.
template <class TBot>
std::vector<bool> Raised(const std::string& board, const std::vector<std::string>& hands, HandState stage,
                         int32_t multiplier, const std::string& sleeve = "") {
    Table table(GameModes::Showdown);
    table.Lay(board, hands, sleeve);
    table.State.CurrentHandState = stage;
    TBot bot(table.State);
    bot.NewMatch();
    bot.CurrencyAvailable = 100;
    table.DealTo(bot);
    bot.PlayAllHands(multiplier);
    std::vector<bool> raised;
    for (const StakesModel& s : bot.HandStakes) raised.push_back(s.Play > 1);
    return raised;
}

using Raises = std::vector<bool>;

TEST(StrategiesTest, RiskyRaisesByStage) {
    // Before the flop: any pair, suited jack or better, suited connectors within a straight's reach.
    EXPECT_EQ(Raised<Bot_Risky>("2c 7d 9h Kc 4s", {"3s 3h", "Jh Qh", "5d 8d"}, HandState::PreFlop, 4),
              (Raises{true, true, true}));
    EXPECT_EQ(Raised<Bot_Risky>("2c 7d 9h Kc 4s", {"Jh Qs", "5d 10d", "Ah 6h"}, HandState::PreFlop, 4),
              (Raises{false, false, false}));
    // Flop: Ten-Ten is not enough, Jack-Jack is; a four-card flush draw is.
    EXPECT_EQ(Raised<Bot_Risky>("2c 7d 4h Kc 9s", {"10s 10h", "Js Jh", "3c 8c"}, HandState::Flop, 3),
              (Raises{false, true, false}));
    EXPECT_EQ(Raised<Bot_Risky>("2c 7c 4h Kd 9s", {"10c 3c", "Qs 3d", "7s 7h"}, HandState::Flop, 3),
              (Raises{true, false, true}));
    // Turn: two pair or jacks; no flush draws.
    EXPECT_EQ(Raised<Bot_Risky>("2c 7c 4h 8d 9s", {"10c 3c", "8s 7s", "Qs Qh"}, HandState::Turn, 2),
              (Raises{false, true, true}));
}

// The turn decides on the four cards then showing, by the turn's own rule: no flush draws
// (that is the flop's), no small pairs and no swap (those are the river's).
TEST(StrategiesTest, TurnDecisionsSeeFourCommunityCards) {
    // Board 8c 7c 4h 2d, river Qh.
    const std::string board = "8c 7c 4h 2d Qh";
    // Kc Jc: a four-card flush draw. Qd 3s: queens only with the river. 8d 2h: two pair with the turn's 2d.
    EXPECT_EQ(Raised<Bot_Risky>(board, {"Kc Jc", "Qd 3s", "8d 2h"}, HandState::Turn, 2, "As Ah"),
              (Raises{false, false, true}));
    // Pairs below jacks, and an ace high that a swap would pair.
    EXPECT_EQ(Raised<Bot_Risky>(board, {"5s 5h", "9d 9s", "Ah 3c"}, HandState::Turn, 2, "As Ad"),
              (Raises{false, false, false}));
    // ScaredyBot: 8d 2h two pair at the turn; Qd 7s two pair only with the river; 5s 5h one pair.
    EXPECT_EQ(Raised<Bot_Conserve>(board, {"8d 2h", "Qd 7s", "5s 5h"}, HandState::Turn, 2, "As Ad"),
              (Raises{true, false, false}));
    // Neither touches the sleeve before the river.
    for (bool risky : {true, false}) {
        Table table(GameModes::Showdown);
        table.Lay(board, {"5s 5h", "9d 9s", "Ah 3c"}, "As Ad");
        table.State.CurrentHandState = HandState::Turn;
        std::unique_ptr<Bot_Base> bot;
        if (risky) bot = std::make_unique<Bot_Risky>(table.State);
        else bot = std::make_unique<Bot_Conserve>(table.State);
        bot->NewMatch();
        table.DealTo(*bot);
        bot->PlayAllHands(2);
        EXPECT_EQ(Text(table.Round().CheatCards), "As Ad") << bot->Name;
    }
}

TEST(StrategiesTest, ConserveRaisesOnlyStrongHands) {
    EXPECT_EQ(Raised<Bot_Conserve>("2c 7d 4h Kc 9s", {"9s 9h", "8s 8h", "As Ks"}, HandState::PreFlop, 4),
              (Raises{true, false, false}));
    EXPECT_EQ(Raised<Bot_Conserve>("2c 7d 4h Kc 9s", {"As Ah", "7s 4s", "Qs Qh"}, HandState::Flop, 3),
              (Raises{false, true, false}));
}

TEST(StrategiesTest, RiverRaisesAnyPairAfterTheSwap) {
    // Without a sleeve only the kings pair. With one, hand 0 takes the sleeve's aces and the
    // king it leaves there gives hand 1 its pair; hand 2 finds nothing.
    const std::string board = "2c 7d 4h Kc 9s";
    const std::vector<std::string> hands = {"Ks 3h", "5s 6s", "Jh 10d"};
    for (const Raises& raised : {Raised<Bot_Risky>(board, hands, HandState::River, 1, "Ac Ad"),
                                 Raised<Bot_Conserve>(board, hands, HandState::River, 1, "Ac Ad")}) {
        EXPECT_EQ(raised, (Raises{true, true, false}));
    }
    EXPECT_EQ(Raised<Bot_Risky>(board, hands, HandState::River, 1, ""), (Raises{true, false, false}));
}

// Called out of order (no cards dealt to the bot's hands), a strategy raises nothing and
// reads no card that is not there.
TEST(StrategiesTest, HandsWithoutCardsAreNeverRaised) {
    for (auto [stage, multiplier] : {std::pair{HandState::PreFlop, 4}, std::pair{HandState::Flop, 3},
                                     std::pair{HandState::Turn, 2}, std::pair{HandState::River, 1}}) {
        EXPECT_EQ(Raised<Bot_Risky>("2c 7d 4h Kc 9s", {}, stage, multiplier), (Raises{false, false, false}));
        EXPECT_EQ(Raised<Bot_Conserve>("2c 7d 4h Kc 9s", {}, stage, multiplier, "Ac Ad"), (Raises{false, false, false}));
    }
}

TEST(StrategiesTest, AllInRaisesWhateverItCanAndNoPlayNothing) {
    EXPECT_EQ(Raised<Bot_AllIn>("2c 7d 4h Kc 9s", {"2s 3h", "5s 8d", "Jh 10d"}, HandState::PreFlop, 4),
              (Raises{true, true, true}));
    EXPECT_EQ(Raised<Bot_NoPlay>("2c 7d 4h Kc 9s", {"As Ah", "Ks Kh", "Qh Qd"}, HandState::PreFlop, 4),
              (Raises{false, false, false}));
    // In Showdown NoPlay keeps the minimum stakes of a new match.
    Table table(GameModes::Showdown);
    Bot_NoPlay bot(table.State);
    bot.NewMatch();
    bot.PlayAllHands(4);
    for (const StakesModel& s : bot.HandStakes) EXPECT_EQ(s.TotalStakes(), 4);
}

TEST(StrategiesTest, SideHustleNoPlayNeverStakesSoItsGainStaysZero) {
    Table table(GameModes::SideHustle);
    Bot_NoPlay bot(table.State);
    bot.NewMatch();
    bot.CurrencyAvailable = 500;
    for (int round = 0; round < 20; ++round) {
        table.Round().DealDeck();
        bot.Ante();
        table.DealTo(bot);
        for (int32_t m : {4, 3, 2, 1}) bot.PlayAllHands(m);
        bot.HandComplete();
    }
    EXPECT_EQ(bot.CurrencyAvailable, 500);
    EXPECT_EQ(bot.Running_Gain(), 0);
}

} // namespace
} // namespace holdem
