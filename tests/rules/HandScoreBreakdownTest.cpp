/*
 * Checks how stakes, paytable odds and a showdown result become the amount returned on each bet
 * and the net gain. Settings and stakes come from small builders; a hand found by HandDiscovery
 * and a winner are put into a HandScoreBreakdown, and GetHandResults then fills in the scores. The
 * hand and the winner must be set before that call, which turns the winner into the house when the
 * play stake is zero. Ordinary amounts are checked row by row, then the same path is run with
 * stakes large enough to reach the 32-bit limits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "rules/DownloadableSettings.h"
#include "rules/HandScoreBreakdown.h"
#include "rules/OddsPaytable.h"
#include "rules/StakesModel.h"
#include "tests/support/CardText.h"

namespace holdem {
namespace {

using testing::Cards;

// Odds are "to one", with the stake returned on top: Trip at 3 turns a Trips stake of 2 into 8.
// Fields not set here keep their defaults, and the rows with a pair rely on the default Trips odds
// for Pair paying nothing.
DownloadableSettings CasinoSettings() {
    DownloadableSettings s;
    s.TripsPaytable.Trip = 3;
    s.TripsPaytable.Straight = 5;
    s.TripsPaytable.Flush = 6;
    s.TripsPaytable.FullHouse = 8;
    s.TripsPaytable.Quad = 30;
    s.TripsPaytable.StraightFlush = 40;
    s.TripsPaytable.RoyalFlush = 50;
    s.AntePaytable.Pair = 1;  // a paying pair, to show the blind odds apply
    s.AntePaytable.Straight = 1;
    s.AntePaytable.Flush = 1;
    s.AntePaytable.FullHouse = 3;
    return s;
}

// Blind is no parameter because StakesModel derives it from Ante. All three arguments are plain
// ints, so a swapped order still compiles.
StakesModel Stakes(int trips, int ante, int play) {
    StakesModel s;
    s.Trips = trips;
    s.Ante = ante;
    s.Play = play;
    return s;
}

TEST(StakesModelTest, BlindEqualsAnteAndTotalsCountItTwice) {
    StakesModel s = Stakes(3, 5, 20);
    EXPECT_EQ(s.Blind(), 5);
    // 3 + 5 + 5 + 20: the second 5 is the blind.
    EXPECT_EQ(s.TotalStakes(), 33);
    s.Clear();
    EXPECT_EQ(s.TotalStakes(), 0);
}

TEST(OddsPaytableTest, GetOddsPerCategoryAndNothingForHighCardOrOddValues) {
    OddsPaytable t;
    int32_t v = 1;
    // The callback gets each field by reference and numbers it in visiting order, so the
    // expectations below also pin that order: Pair first with 1, Flush fifth, RoyalFlush ninth.
    t.Fields([&](const char*, int32_t& field) { field = v++; });
    EXPECT_EQ(t.GetOdds(HandRank::Pair), 1);
    EXPECT_EQ(t.GetOdds(HandRank::Flush), 5);
    EXPECT_EQ(t.GetOdds(HandRank::RoyalFlush), 9);
    EXPECT_EQ(t.GetOdds(HandRank::HighCard), 0);
    EXPECT_EQ(t.GetOdds(static_cast<HandRank>(10)), 0);
    EXPECT_EQ(t.GetOdds(static_cast<HandRank>(-1)), 0);
}

struct ScoreCase {
    // Also used as the test name suffix, so it must be unique and hold only letters and digits.
    const char* name;
    const char* hand;  // seven cards: the hand's category decides the odds
    WinningHand winner;
    bool dealerQualified;
    int trips, ante, play;
    // Differs from the winner passed in when the player folds.
    WinningHand expectedWinner;
    // Amounts handed back, stake included: 0 is a lost bet, the bare stake a push, twice the stake
    // a win at even money.
    int tripsScore, anteScore, blindScore, playScore;
};

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

class GetHandResults : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(GetHandResults, ScoresEachBet) {
    const ScoreCase& c = GetParam();
    const DownloadableSettings settings = CasinoSettings();
    HandScoreBreakdown score;
    score.BestPlayerHand = HandDiscovery::FindBestHand(Cards(c.hand));
    score.Winner = c.winner;
    const StakesModel stakes = Stakes(c.trips, c.ante, c.play);
    const int32_t returned = score.GetHandResults(c.dealerQualified, stakes, settings);
    EXPECT_EQ(score.PlayerFolds(), c.play == 0);
    EXPECT_EQ(score.Winner, c.expectedWinner);
    EXPECT_EQ(score.TripsScore, c.tripsScore);
    EXPECT_EQ(score.AnteScore, c.anteScore);
    EXPECT_EQ(score.BlindScore, c.blindScore);
    EXPECT_EQ(score.PlayScore, c.playScore);
    EXPECT_EQ(returned, score.TotalReturned());
    // Plain subtraction works for these small stakes: FlushBeatsQualified returns 7 + 10 + 10 + 20
    // = 47 on stakes of 21, a gain of 26.
    EXPECT_EQ(score.TotalGain, returned - stakes.TotalStakes());
}

using W = WinningHand;
// An unqualified dealer gives the ante back even when the house wins, but not after a fold. With
// odds of 0 the Trips bet is lost, while a winning blind still gets its stake back.
INSTANTIATE_TEST_SUITE_P(
    Bets, GetHandResults,
    ::testing::Values(
        // Folded trips: ante, blind and play lost whatever the cards; Trips pays (3 + 1) x 2.
        ScoreCase{"FoldedTrips", "8s 8h 8d Ac 2d 5h Kc", W::Player, true, 2, 5, 0, W::House, 8, 0, 0, 0},
        ScoreCase{"FoldedUnqualified", "8s 8h 8d Ac 2d 5h Kc", W::Player, false, 2, 5, 0, W::House, 8, 0, 0, 0},
        // A winning pair against an unqualified dealer: the ante comes back, the blind pays pair odds.
        ScoreCase{"PairBeatsUnqualified", "Qs Qh 2c 5d 9h Jc 3s", W::Player, false, 1, 5, 10, W::Player, 0, 5, 10, 20},
        ScoreCase{"FlushBeatsQualified", "2h 5h 7h 9h Jh Kh 3s", W::Player, true, 1, 5, 10, W::Player, 7, 10, 10, 20},
        ScoreCase{"Push", "Qs Qh 2c 5d 9h Jc 3s", W::Push, true, 1, 5, 10, W::Push, 0, 5, 5, 10},
        ScoreCase{"LosesToQualified", "Qs Qh 2c 5d 9h Jc 3s", W::House, true, 1, 5, 10, W::House, 0, 0, 0, 0},
        ScoreCase{"LosesToUnqualified", "Qs Qh 2c 5d 9h Jc 3s", W::House, false, 1, 5, 10, W::House, 0, 5, 0, 0},
        // High card never pays odds: Trips lost, a winning blind only returned.
        ScoreCase{"HighCardWins", "As Kd 9c 7h 5s 3d 2c", W::Player, true, 1, 5, 10, W::Player, 0, 10, 5, 20}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

TEST(HandScoreBreakdownTest, NewRecordAndBestPossibleHandScore) {
    HandScoreBreakdown score;
    EXPECT_EQ(score.Winner, WinningHand::Player);
    EXPECT_EQ(score.TotalReturned(), 0);
    // A new record doesn't count as folded, although no play stake has been seen yet.
    EXPECT_FALSE(score.PlayerFolds());
    EXPECT_EQ(score.BestPossibleHandScore(), 0);
    score.TripsScore = 8;
    score.SetIsBestPossibleShowdownHand(true);
    // The returned total of 8 plus 100 for the flag; without the flag the result is 0, as checked
    // above.
    EXPECT_EQ(score.BestPossibleHandScore(), 108);
}

// The largest stakes a Showdown match can build with every parameter at its
// bound: the minimum plus every booster a hundred rounds can carry over, times
// the multiplier.
int32_t ShowdownStakeAtBounds(const DownloadableSettings& s) {
    // The first round brings the start amount and each later round one rebuy, hence the minus one.
    // The braces widen to 64 bits before the multiplication, so the narrowing cast comes last.
    const int64_t boosters = s.BoosterStartAmount + int64_t{s.NumRoundsPerMatch - 1} * s.BoosterRebuyAmount;
    return static_cast<int32_t>(s.BoosterMinAnteStakes + boosters * s.BoosterHandMultiplier);
}

TEST(HandScoreBreakdownTest, ScoresStopAtThe32BitRangeWithEveryParameterAtItsBound) {
    const DownloadableSettings bounds = DownloadableSettings::AtUpperBounds();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const int32_t showdown = ShowdownStakeAtBounds(bounds);
    // Stops the test if a bound changes, since the expected values below are built from this
    // number.
    ASSERT_EQ(showdown, 10001000);
    const struct {
        const char* name;
        int32_t stake;  // trips, ante and play alike
        W winner;
        int32_t ante, play, total, gain;
    } cases[] = {
        // odds of a thousand: trips and blind pass 32 bits and stop at the top
        {"ShowdownStakesWin", showdown, W::Player, 2 * showdown, 2 * showdown, kMax, kMax - 4 * showdown},
        // a whole bankroll on every bet: the gain, less than -2^31, stops at the bottom
        {"WholeBankrollWins", kMax, W::Player, kMax, kMax, kMax, kMin},
        {"WholeBankrollPushes", kMax, W::Push, kMax, kMax, kMax, kMin},
        {"WholeBankrollFolds", kMax, W::House, 0, 0, kMax, kMin},
    };
    // The gain is the capped return minus the uncapped stakes. A whole bankroll on four bets gives
    // kMax - 4 * kMax, far below kMin, whereas subtracting the capped stake total would give 0.
    for (const auto& c : cases) {
        HandScoreBreakdown score;
        score.BestPlayerHand = HandDiscovery::FindBestHand(Cards("Ts Js Qs Ks As"));
        score.Winner = c.winner;
        // A play stake of zero makes the House row a fold, so even a royal flush gets back only
        // its Trips bet.
        const StakesModel stakes = Stakes(c.stake, c.stake, c.winner == W::House ? 0 : c.stake);
        const int32_t returned = score.GetHandResults(true, stakes, bounds);
        EXPECT_EQ(score.TripsScore, kMax) << c.name;
        EXPECT_EQ(score.AnteScore, c.ante) << c.name;
        EXPECT_EQ(score.PlayScore, c.play) << c.name;
        EXPECT_EQ(returned, c.total) << c.name;
        EXPECT_EQ(score.TotalReturned(), returned) << c.name;
        EXPECT_EQ(score.TotalGain, c.gain) << c.name;
        // The product is evaluated only for the showdown stake, where 4 * 10001000 fits an int.
        // The folded row still stakes three times kMax and so reaches the cap.
        EXPECT_EQ(stakes.TotalStakes(), c.winner == W::House ? kMax : (c.stake == kMax ? kMax : 4 * c.stake)) << c.name;
        score.SetIsBestPossibleShowdownHand(true);
        // The total is already at the limit, so the extra for the flag must not wrap it round.
        EXPECT_EQ(score.BestPossibleHandScore(), kMax) << c.name;
    }
}

} // namespace
} // namespace holdem
