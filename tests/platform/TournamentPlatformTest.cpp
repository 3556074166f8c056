/*
 * Checks that installed platforms nest and restore one another, and that match parameters keep
 * their order when one is replaced.
 */
#include <gtest/gtest.h>

#include "platform/tournament/MatchInfo.h"
#include "tests/platform/ScriptedTournamentPlatform.h"

namespace platform {
namespace {

TEST(TournamentPlatformTest, NoneInstalledMeansNoMatchAndInstallsNest) {
    ASSERT_EQ(CurrentTournamentPlatform(), nullptr);
    EXPECT_FALSE(IsTournamentMatchInProgress());
    {
        // Installed but with no match running, which shows that a current platform alone does not
        // mean a match is in progress.
        testing::ScriptedTournamentPlatform outer({}, false);
        EXPECT_EQ(CurrentTournamentPlatform(), &outer);
        EXPECT_FALSE(IsTournamentMatchInProgress());
        {
            testing::ScriptedTournamentPlatform inner({0.5f}, true);
            EXPECT_TRUE(IsTournamentMatchInProgress());
            EXPECT_FLOAT_EQ(CurrentTournamentPlatform()->RandomValue(), 0.5f);
        }
        // Leaving the inner scope must bring back the outer platform, not null.
        EXPECT_EQ(CurrentTournamentPlatform(), &outer);
    }
    EXPECT_EQ(CurrentTournamentPlatform(), nullptr);
}

TEST(MatchInfoTest, GameParamsKeepTheirOrderAndReplaceInPlace) {
    MatchInfo info;
    info.SetGameParam("TimeAllotment", "180");
    info.SetGameParam("Rounds", "3");
    // Replaces "180" where it stands, so the size stays 2 and TimeAllotment stays ahead of Rounds.
    info.SetGameParam("TimeAllotment", "200");
    ASSERT_EQ(info.GameParams.size(), 2u);
    EXPECT_EQ(info.GameParams[0].first, "TimeAllotment");
    EXPECT_EQ(info.GameParams[0].second, "200");
    EXPECT_EQ(info.GameParams[1].first, "Rounds");
    ASSERT_NE(info.FindGameParam("Rounds"), nullptr);
    EXPECT_EQ(*info.FindGameParam("Rounds"), "3");
    EXPECT_EQ(info.FindGameParam("Missing"), nullptr);
}

} // namespace
} // namespace platform
