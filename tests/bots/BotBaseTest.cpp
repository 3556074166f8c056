#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "bots/Bot_Base.h"
#include "engine/core/Random.h"
#include "tests/bots/BotTestKit.h"

namespace holdem {
namespace {

using testkit::Cards;
using testkit::Table;
using testkit::Text;

// The common rules alone: no strategy of its own.
class PlainBot : public Bot_Base {
public:
    using Bot_Base::Bot_Base;
    void Ante() override {}
    void PlayAllHands(int32_t) override {}
};

TEST(BotBaseTest, NewMatchStartsFromTheModesPurseAndStakes) {
    Table showdown(GameModes::Showdown);
    PlainBot bot(showdown.State);
    bot.Staked = 9;
    bot.Returned = 4;
    bot.MatchWins = 2;
    bot.Running_Stakes = 30;
    bot.NewMatch();
    EXPECT_EQ(bot.Staked, 0);
    EXPECT_EQ(bot.Returned, 0);
    EXPECT_EQ(bot.MatchWins, 2);
    EXPECT_EQ(bot.Running_Stakes, 30);
    EXPECT_EQ(bot.CurrencyAvailable, 6);
    ASSERT_EQ(bot.HandStakes.size(), 3u);
    ASSERT_EQ(bot.HandScores.size(), 3u);
    for (const StakesModel& s : bot.HandStakes) {
        EXPECT_EQ(s.Trips, 1);
        EXPECT_EQ(s.Ante, 1);
        EXPECT_EQ(s.Play, 1);
    }
}

TEST(BotBaseTest, SideHustleRaiseNeedsTheMoneyAndNoPlayStakeYet) {
    Table table(GameModes::SideHustle);
    PlainBot bot(table.State);
    bot.NewMatch();
    bot.HandStakes[0].Ante = 10;
    bot.CurrencyAvailable = 39;
    EXPECT_FALSE(bot.CanPlay(0, 4));
    bot.CurrencyAvailable = 40;
    ASSERT_TRUE(bot.CanPlay(0, 4));
    bot.Play(0, 4);
    EXPECT_EQ(bot.HandStakes[0].Play, 40);
    EXPECT_EQ(bot.CurrencyAvailable, 0);
    bot.CurrencyAvailable = 1000;
    EXPECT_FALSE(bot.CanPlay(0, 1)) << "a hand is raised once per round";
    // A hand without an ante raises nothing.
    ASSERT_TRUE(bot.CanPlay(1, 4));
    bot.Play(1, 4);
    EXPECT_EQ(bot.HandStakes[1].Play, 0);
    EXPECT_EQ(bot.CurrencyAvailable, 1000);
}

TEST(BotBaseTest, ShowdownRaiseScalesEveryStakeAndSpendsTheMultiplierInBoosters) {
    Table table(GameModes::Showdown);
    PlainBot bot(table.State);
    bot.NewMatch();
    bot.CurrencyAvailable = 2;
    EXPECT_FALSE(bot.CanPlay(0, 3));
    bot.CurrencyAvailable = 3;
    ASSERT_TRUE(bot.CanPlay(0, 3));
    bot.Play(0, 3);
    EXPECT_EQ(bot.HandStakes[0].Trips, 4);
    EXPECT_EQ(bot.HandStakes[0].Ante, 4);
    EXPECT_EQ(bot.HandStakes[0].Play, 4);
    EXPECT_EQ(bot.CurrencyAvailable, 0);
    bot.CurrencyAvailable = 10;
    EXPECT_FALSE(bot.CanPlay(0, 1));
}

// Each round books only what it added, and a Showdown round starts again at the minimum
// stakes, so later rounds of a match can be raised.
TEST(BotBaseTest, HandCompleteBooksEachRoundOnceAndRestoresTheMinimumStakes) {
    Table table(GameModes::Showdown);
    PlainBot bot(table.State);
    bot.NewMatch();
    bot.Running_Stakes = 100;
    for (int32_t matchToDate : {10, 25, 40}) {
        bot.Staked = matchToDate;
        bot.Returned = matchToDate * 2;
        bot.HandComplete();
    }
    EXPECT_EQ(bot.Running_Stakes, 140);
    EXPECT_EQ(bot.Running_Returns, 80);
    EXPECT_EQ(bot.Running_Gain(), -60);

    bot.Play(0, 4);
    bot.HandComplete();
    EXPECT_EQ(bot.HandStakes[0].Trips, 1);
    EXPECT_EQ(bot.HandStakes[0].Ante, 1);
    EXPECT_EQ(bot.HandStakes[0].Play, 1);
    EXPECT_TRUE(bot.CanPlay(0, 4));

    // A new match books from zero again.
    bot.NewMatch();
    bot.Staked = 12;
    bot.HandComplete();
    EXPECT_EQ(bot.Running_Stakes, 152);
}

// Millions of matches pass any 32-bit sum: the running totals go on past 2^31.
TEST(BotBaseTest, RunningTotalsCrossTwoToTheThirtyFirst) {
    Table table(GameModes::Showdown);
    PlainBot bot(table.State);
    for (int match = 0; match < 3; ++match) {
        bot.NewMatch();
        bot.Staked = 900'000'000;
        bot.Returned = 1'000'000'000;
        bot.HandComplete();
    }
    EXPECT_EQ(bot.Running_Stakes, 2'700'000'000);
    EXPECT_EQ(bot.Running_Returns, 3'000'000'000);
    EXPECT_EQ(bot.Running_Gain(), 300'000'000);
    // At the very end of the range the totals hold instead of wrapping.
    bot.Running_Returns = INT64_MAX - 5;
    bot.NewMatch();
    bot.Returned = 10;
    bot.HandComplete();
    EXPECT_EQ(bot.Running_Returns, INT64_MAX);
}

TEST(BotBaseTest, SideHustleHandCompleteClearsThePlayStakesAndPaysTheRoundsReturns) {
    Table table(GameModes::SideHustle);
    PlainBot bot(table.State);
    bot.NewMatch();
    bot.HandStakes[0] = StakesModel{3, 5, 20};
    bot.CurrencyAvailable = 7;
    bot.Staked = 33;
    bot.Returned = 12;
    bot.HandComplete();
    EXPECT_EQ(bot.HandStakes[0].Trips, 3);
    EXPECT_EQ(bot.HandStakes[0].Ante, 5);
    EXPECT_EQ(bot.HandStakes[0].Play, 0);
    EXPECT_EQ(bot.CurrencyAvailable, 19);
    // Only what the next round adds is paid then: the match totals keep growing.
    bot.Returned = 12 + 40;
    bot.HandComplete();
    EXPECT_EQ(bot.CurrencyAvailable, 59);
    // A purse at the top of its range holds there.
    bot.CurrencyAvailable = INT32_MAX - 1;
    bot.Returned += 1000;
    bot.HandComplete();
    EXPECT_EQ(bot.CurrencyAvailable, INT32_MAX);
    EXPECT_FALSE(bot.IsBroke());
}

// A campaign bot that can no longer stake is broke from the round its purse ran out in, and stays so.
TEST(BotBaseTest, SideHustleBotThatCanStakeNoMoreIsBrokeWithItsRound) {
    Table table(GameModes::SideHustle);
    PlainBot bot(table.State);
    bot.NewMatch();
    bot.CurrencyAvailable = 10;
    bot.Staked = 4;
    bot.HandComplete();
    EXPECT_EQ(bot.BrokeInRound, 0);
    bot.CurrencyAvailable = 0;
    bot.Staked = 14;
    bot.HandComplete();
    EXPECT_EQ(bot.BrokeInRound, 2);
    bot.HandComplete();
    EXPECT_EQ(bot.BrokeInRound, 2);
    // Showdown purses refill: nobody goes broke there.
    Table showdown(GameModes::Showdown);
    PlainBot player(showdown.State);
    player.NewMatch();
    player.CurrencyAvailable = 0;
    player.HandComplete();
    EXPECT_FALSE(player.IsBroke());
}

// Stakes, raises and refills at the ends of the parameters' ranges hold instead of wrapping.
TEST(BotBaseTest, StakesAndRefillsSaturateAtTheTopOfTheirRange) {
    Table showdown(GameModes::Showdown);
    showdown.State.Settings.BoosterMinAnteStakes = INT32_MAX / 2;
    showdown.State.Settings.BoosterMinTripStakes = INT32_MAX / 3;
    showdown.State.Settings.BoosterRebuyAmount = INT32_MAX;
    PlainBot bot(showdown.State);
    bot.NewMatch();
    bot.CurrencyAvailable = 10;
    ASSERT_TRUE(bot.CanPlay(0, 4));
    bot.Play(0, 4);
    EXPECT_EQ(bot.HandStakes[0].Ante, INT32_MAX);
    EXPECT_EQ(bot.HandStakes[0].Play, INT32_MAX);
    EXPECT_EQ(bot.HandStakes[0].Trips, INT32_MAX);
    EXPECT_EQ(bot.CurrencyAvailable, 6);
    bot.HandComplete();
    EXPECT_EQ(bot.CurrencyAvailable, INT32_MAX);

    Table campaign(GameModes::SideHustle);
    PlainBot rich(campaign.State);
    rich.NewMatch();
    rich.HandStakes[0].Ante = INT32_MAX / 2;
    rich.CurrencyAvailable = INT32_MAX;
    EXPECT_FALSE(rich.CanPlay(0, 4)) << "four antes cost more than the purse holds";
    EXPECT_TRUE(rich.CanPlay(0, 2));
    rich.Play(0, 2);
    EXPECT_EQ(rich.HandStakes[0].Play, INT32_MAX - 1);
    EXPECT_EQ(rich.CurrencyAvailable, 1);
}

TEST(BotBaseTest, ShowdownPurseRefillsAfterEveryRoundButTheLast) {
    struct Case {
        bool Propagates;
        int32_t RoundNum;
        int32_t Expected;
    };
    // A start of 9 and a rebuy of 4: propagating adds the rebuy, otherwise the purse starts over.
    for (const Case c : {Case{true, 1, 6}, Case{true, 2, 6}, Case{true, 3, 2}, Case{false, 1, 9}, Case{false, 2, 9},
                         Case{false, 3, 2}}) {
        Table table(GameModes::Showdown);
        table.State.Settings.BoosterStartAmount = 9;
        table.State.Settings.BoosterRebuyAmount = 4;
        table.State.Settings.BoosterPropagates = c.Propagates;
        table.State.CurrentRoundNum = c.RoundNum;
        PlainBot bot(table.State);
        bot.NewMatch();
        bot.CurrencyAvailable = 2;
        bot.HandComplete();
        EXPECT_EQ(bot.CurrencyAvailable, c.Expected) << "propagates " << c.Propagates << ", round " << c.RoundNum;
    }
}

TEST(BotBaseTest, SwapByIndexExchangesCardValuesInPlace) {
    struct Case {
        int32_t Lhs, Rhs;
        const char* Hand;
        const char* Sleeve;
    };
    const Case cases[] = {
        {0, 1, "As Kd", "2c 3c 4c"},
        {1, 4, "Kd 4c", "2c 3c As"},  // the former second card, then sleeve card 2; the first goes to place 2
        {2, 3, "2c 3c", "As Kd 4c"},
        {0, 2, "As 2c", "Kd 3c 4c"},
        {1, 2, "Kd 2c", "As 3c 4c"},
    };
    for (const Case& c : cases) {
        Table table(GameModes::Showdown);
        table.Lay("7h 8h 9d Js 5d", {"As Kd"}, "2c 3c 4c");
        PlainBot bot(table.State);
        bot.NewMatch();
        table.DealTo(bot);
        const CardRef first = bot.CheatedPlayerHands[0][0];
        bot.swapCardsByIndex(c.Lhs, c.Rhs, 0);
        SCOPED_TRACE(std::to_string(c.Lhs) + "," + std::to_string(c.Rhs));
        EXPECT_EQ(Text(bot.CheatedPlayerHands[0]), c.Hand);
        EXPECT_EQ(Text(table.Round().CheatCards), c.Sleeve);
        EXPECT_EQ(bot.CheatedPlayerHands[0][0], first) << "the list keeps its card objects";
        // The round's own hand shows the change: it holds the same objects.
        EXPECT_EQ(Text(table.Round().PlayerHands[0]), c.Hand);
    }
}

TEST(BotBaseTest, SmartSwapTakesTheStrictlyBestPairOnly) {
    struct Case {
        const char* Board;
        const char* Hand;
        const char* Sleeve;
        const char* HandAfter;
        const char* SleeveAfter;
    };
    const Case cases[] = {
        // No sleeve cards: nothing to search.
        {"2s 7h 9d Jc Kd", "3c 4d", "", "3c 4d", ""},
        // The hand only ties the last two sleeve cards: the search starts from those and keeps them.
        {"2s 2h 2d Jc Jd", "3c 4d", "5c 6d 3h 4s", "3h 4s", "5c 6d 3c 4d"},
        // A better pair elsewhere: quads from the sleeve beat the hand's flush draw.
        {"9s 9h Ks 4s 2d", "As 3s", "9c 9d 5h", "9c 9d", "As 3s 5h"},
        // Keeping one own card is found too: A with the sleeve's A.
        {"Kd 8c 5h 3s 2d", "Ah 7c", "Ac Jh 9s", "Ah Ac", "7c Jh 9s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Board) + " / " + c.Hand + " / " + c.Sleeve);
        Table table(GameModes::Showdown);
        table.Lay(c.Board, {c.Hand}, c.Sleeve);
        PlainBot bot(table.State);
        bot.NewMatch();
        table.DealTo(bot);
        bot.SmartCardSwapCheat();
        EXPECT_EQ(Text(bot.CheatedPlayerHands[0]), c.HandAfter);
        EXPECT_EQ(Text(table.Round().CheatCards), c.SleeveAfter);
    }
}

TEST(BotBaseTest, OneCardSwapKeepsOneOfTheHandsCards) {
    Table table(GameModes::Showdown);
    // The best two-card choice would be the sleeve's pair of nines; one card may change only.
    table.Lay("9s 9h Ks 4s 2d", {"As 3c"}, "9c 9d 5h");
    PlainBot bot(table.State);
    bot.NewMatch();
    table.DealTo(bot);
    bot.SmartCardSwapCheat_1Card();
    EXPECT_EQ(Text(bot.CheatedPlayerHands[0]), "As 9c");
    EXPECT_EQ(Text(table.Round().CheatCards), "3c 9d 5h");
}

// The reference search, card for card as the rules state it, with FindBestHand and GetWinner.
std::pair<int32_t, int32_t> ReferenceChoice(const CardList& hand, const CardList& sleeve, const CardList& board) {
    const int32_t n = 2 + static_cast<int32_t>(sleeve.size());
    const auto at = [&](int32_t p) { return p < 2 ? hand[static_cast<size_t>(p)] : sleeve[static_cast<size_t>(p - 2)]; };
    const auto eval = [&](int32_t k, int32_t l) { return HandDiscovery::FindBestHand(CardList{at(k), at(l)}, board); };
    std::pair<int32_t, int32_t> chosen{n - 2, n - 1};
    BestHand best = eval(n - 2, n - 1);
    for (int32_t k = 0; k <= n - 2; ++k)
        for (int32_t l = k + 1; l <= n - 1; ++l) {
            BestHand candidate = eval(k, l);
            if (HandDiscovery::GetWinner(candidate, best) == WinningHand::Player) {
                best = candidate;
                chosen = {k, l};
            }
        }
    return chosen;
}

TEST(BotBaseTest, SmartSwapOnDealtRoundsMatchesTheReferenceSearch) {
    Table table(GameModes::Showdown, 2026);
    PlainBot bot(table.State);
    PlainBot reference(table.State);
    bot.NewMatch();
    reference.NewMatch();
    for (int deal = 0; deal < 1500; ++deal) {
        RoundData& round = table.Round();
        round.DealDeck();
        // The reference works on a copy of the cards' values, swapped as the rules say.
        const CardList hands0 = [&] {
            CardList values;
            for (const CardList& h : round.PlayerHands)
                for (const CardRef& c : h) values.push_back(MakeShared<CardModel>(*c));
            for (const CardRef& c : round.CheatCards) values.push_back(MakeShared<CardModel>(*c));
            return values;
        }();
        std::vector<CardList> refHands;
        for (size_t h = 0; h < round.PlayerHands.size(); ++h) refHands.push_back({hands0[2 * h], hands0[2 * h + 1]});
        CardList refSleeve(hands0.begin() + static_cast<std::ptrdiff_t>(2 * round.PlayerHands.size()), hands0.end());
        for (auto& hand : refHands) {
            const auto [lhs, rhs] = ReferenceChoice(hand, refSleeve, round.CommunityCards);
            if (lhs > 0) CardModel::SwapCards(*hand[0], lhs == 1 ? *hand[1] : *refSleeve[static_cast<size_t>(lhs - 2)]);
            if (rhs > 1) CardModel::SwapCards(*hand[1], *refSleeve[static_cast<size_t>(rhs - 2)]);
        }

        table.DealTo(bot);
        bot.SmartCardSwapCheat_2Card();
        for (size_t h = 0; h < refHands.size(); ++h) ASSERT_EQ(Text(bot.CheatedPlayerHands[h]), Text(refHands[h])) << deal;
        ASSERT_EQ(Text(round.CheatCards), Text(refSleeve)) << deal;
    }
}

TEST(BotBaseTest, HandReadersAgreeWithTheBestHandOfTheVisibleCards) {
    Table table(GameModes::Showdown, 77);
    PlainBot bot(table.State);
    bot.NewMatch();
    using HandState = GameState::HandState;
    for (int deal = 0; deal < 600; ++deal) {
        table.Round().DealDeck();
        for (HandState state : {HandState::Flop, HandState::Turn, HandState::River}) {
            table.State.CurrentHandState = state;
            for (int32_t h = 0; h < 3; ++h) {
                const BestHand best = bot.GetBestHand(h);
                const size_t visible = state == HandState::Flop ? 3 : state == HandState::Turn ? 4 : 5;
                ASSERT_EQ(best.Cards.size(), 5u);
                ASSERT_EQ(Bot_Base::Read(best), bot.ReadBestHand(h)) << deal << " " << visible;
            }
        }
    }
    // Each stage sees its own cards: the king on the turn makes the pair, the river's three two pair.
    table.Lay("2s 7h 9c Kc 3h", {"Kd 3c"}, "");
    for (auto [state, rank, pairRank] : {std::tuple{HandState::Flop, HandRank::HighCard, 0},
                                         std::tuple{HandState::Turn, HandRank::Pair, 13},
                                         std::tuple{HandState::River, HandRank::TwoPair, 0}}) {
        table.State.CurrentHandState = state;
        SCOPED_TRACE(ToString(state));
        EXPECT_EQ(bot.GetBestHand(0).BestHandRank, rank);
        EXPECT_EQ(bot.GetBestHand(0).Cards.size(), 5u);
        EXPECT_EQ(bot.ReadBestHand(0).Rank, rank);
        EXPECT_EQ(bot.ReadBestHand(0).PairRank, pairRank);
    }
    // The flop sees three community cards only: a pair made by the fourth does not count.
    table.Lay("2s 7h Kc Kd 9d", {"Ah 3c"}, "");
    table.State.CurrentHandState = HandState::Flop;
    EXPECT_EQ(bot.GetBestHand(0).BestHandRank, HandRank::HighCard);
    table.State.CurrentHandState = HandState::Turn;
    EXPECT_EQ(bot.ReadBestHand(0).Rank, HandRank::Pair);
    EXPECT_EQ(bot.ReadBestHand(0).PairRank, 13);
}

TEST(BotBaseTest, RoundResultsForBotsScoreEachBotsOwnHandsOnly) {
    Table table(GameModes::Showdown);
    table.Lay("2s 7h 9d Jc 5d", {"Ks Kh", "3c 4d", "Ac Qh"}, "6c 6d");
    RoundData& round = table.Round();
    round.HouseHand = Cards("Qs 8s");
    std::vector<std::unique_ptr<Bot_Base>> bots;
    bots.push_back(std::make_unique<PlainBot>(table.State));
    bots.push_back(std::make_unique<PlainBot>(table.State));
    for (const auto& bot : bots) {
        bot->NewMatch();
        table.DealTo(*bot);
    }
    // The second bot holds other cards for its second hand (a pair of jacks) and raised it.
    Bot_Base& first = *bots[0];
    Bot_Base& second = *bots[1];
    second.CheatedPlayerHands[1] = Cards("Js 6h");
    second.Play(1, 4);
    const int32_t roundStaked = round.Staked();
    const int32_t roundReturned = round.Returned();

    round.CalulateHandResultsForBots(bots);

    EXPECT_FALSE(round.DealerQualified) << "queen high does not qualify";
    EXPECT_EQ(round.BestHouseHand.BestHandRank, HandRank::HighCard);
    EXPECT_EQ(round.Staked(), roundStaked);
    EXPECT_EQ(round.Returned(), roundReturned);
    EXPECT_EQ(first.Staked, 3 * 4);
    EXPECT_EQ(second.Staked, 2 * 4 + 5 * 4);
    EXPECT_EQ(first.HandScores[0].BestPlayerHand.BestHandRank, HandRank::Pair);
    EXPECT_EQ(first.HandScores[1].BestPlayerHand.BestHandRank, HandRank::HighCard);
    EXPECT_EQ(second.HandScores[1].BestPlayerHand.BestHandRank, HandRank::Pair);
    EXPECT_EQ(first.HandScores[0].Winner, WinningHand::Player);
    EXPECT_EQ(first.HandScores[1].Winner, WinningHand::House);
    EXPECT_EQ(second.HandScores[1].Winner, WinningHand::Player);
    // The hands both bots share were evaluated alike.
    EXPECT_EQ(first.HandScores[0].BestPlayerHand.Cards.ToList(), second.HandScores[0].BestPlayerHand.Cards.ToList());
    for (const Bot_Base* bot : {&first, &second}) {
        int32_t sum = 0;
        for (const HandScoreBreakdown& s : bot->HandScores) sum += s.TotalReturned();
        EXPECT_EQ(bot->Returned, sum);
    }
    EXPECT_GT(second.Returned, first.Returned);
}

} // namespace
} // namespace holdem
