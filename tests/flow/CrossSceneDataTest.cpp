/*
 * Checks the static settings for game mode, bankroll and match that the whole process shares, and
 * that ResetForNewRun() restores them. The values outlive a single test, so each test resets them
 * before it relies on a default.
 */
#include <gtest/gtest.h>

#include "flow/CrossSceneData.h"

namespace holdem {
namespace {

TEST(CrossSceneDataTest, StartsInShowdownWithTheDefaultSwitches) {
    CrossSceneData::ResetForNewRun();
    EXPECT_TRUE(CrossSceneData::IsShowdown());
    EXPECT_FALSE(CrossSceneData::IsSideHustle());
    EXPECT_EQ(CrossSceneData::BankrollStart, 100);
    EXPECT_FALSE(CrossSceneData::MatchInfo.has_value());
    EXPECT_TRUE(CrossSceneData::IsTournamentEnabled);
    EXPECT_TRUE(CrossSceneData::IsShowdownVisible);
    EXPECT_FALSE(CrossSceneData::IsFreePlayOnly);
    EXPECT_FALSE(CrossSceneData::IsBotTest);
    EXPECT_EQ(CrossSceneData::NumBotTestMatches, 5000);
    EXPECT_TRUE(CrossSceneData::TrackingEnabled);
    // Pins the numeric values, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int32_t>(GameModes::SideHustle), 0);
    EXPECT_EQ(static_cast<int32_t>(GameModes::Showdown), 1);
}

TEST(CrossSceneDataTest, ModeFlagsFollowTheModeAndResetRestoresEverything) {
    CrossSceneData::GameMode = GameModes::SideHustle;
    CrossSceneData::BankrollStart = 250;
    // Even a default-constructed match counts as present, so the reset has to empty the optional
    // and not just its contents.
    CrossSceneData::MatchInfo = platform::MatchInfo{};
    EXPECT_TRUE(CrossSceneData::IsSideHustle());
    EXPECT_FALSE(CrossSceneData::IsShowdown());
    CrossSceneData::ResetForNewRun();
    EXPECT_TRUE(CrossSceneData::IsShowdown());
    EXPECT_EQ(CrossSceneData::BankrollStart, 100);
    EXPECT_FALSE(CrossSceneData::MatchInfo.has_value());
}

} // namespace
} // namespace holdem
