/*
 * Runs MatchDelegate's match-begin and platform-exit callbacks and checks the scene they load and
 * the match info they leave in CrossSceneData. Scene changes are requested at once but happen with
 * the next frame, so a frame is run before the active scene is read. CrossSceneData is static, so
 * the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "flow/CrossSceneData.h"
#include "flow/MatchDelegate.h"
#include "flow/StaticHolders.h"
#include "platform/tournament/LocalTournament.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/TestRuntime.h"

namespace holdem {
namespace {

class MatchDelegateTest : public ::testing::Test {
protected:
    MatchDelegateTest() {
        ResetStaticHolders();
        // The builders are empty because the tests read only the name of the active scene.
        rt.Scenes().Register("MainMenu", [](engine::Scene&) {});
        rt.Scenes().Register("GameTable", [](engine::Scene&) {});
    }
    ~MatchDelegateTest() override { ResetStaticHolders(); }
    const std::string& Scene() { return rt.Scenes().ActiveScene()->Name(); }
    engine::TestRuntime rt;
    MatchDelegate matchDelegate;
};

TEST_F(MatchDelegateTest, ABeginningMatchIsKeptForTheTableWhichIsLoaded) {
    platform::MatchInfo info;
    info.Id = 42;
    info.SetGameParam("TimeAllotment", "180");
    matchDelegate.OnMatchWillBegin(&info);
    EXPECT_TRUE(rt.Scenes().IsLoadPending()) << "the load happens with the next frame";
    rt.Frame();
    EXPECT_EQ(Scene(), "GameTable");
    ASSERT_TRUE(CrossSceneData::MatchInfo.has_value());
    EXPECT_EQ(CrossSceneData::MatchInfo->Id, 42u);

    // No description from the platform: the last match info stays.
    matchDelegate.OnMatchWillBegin(nullptr);
    rt.Frame();
    EXPECT_EQ(CrossSceneData::MatchInfo->Id, 42u);
}

TEST_F(MatchDelegateTest, LeavingThePlatformReturnsToTheMenu) {
    rt.LoadSceneNow("GameTable");
    matchDelegate.OnTournamentPlatformWillExit();
    rt.Frame();
    EXPECT_EQ(Scene(), "MainMenu");
    // No match began in this test, so the match info is still empty from the fixture's reset.
    EXPECT_FALSE(CrossSceneData::MatchInfo.has_value());
}

TEST_F(MatchDelegateTest, TheLocalTournamentDrivesTheDelegate) {
    engine::testing_io::TempDir dir;
    platform::LocalTournament tournament(platform::LocalTournament::OptionsIn(dir.Path()));
    // The platform gets a delegate of its own, not the fixture's; its effects show through the
    // shared scenes and CrossSceneData.
    tournament.LaunchPlatform(std::make_shared<MatchDelegate>());
    ASSERT_TRUE(tournament.BeginMatch(0));
    rt.Frame();
    EXPECT_EQ(Scene(), "GameTable");
    EXPECT_EQ(CrossSceneData::MatchInfo->Id, tournament.CurrentMatch()->Id);

    tournament.ReportFinalScore(10);
    ASSERT_TRUE(tournament.Exit());
    rt.Frame();
    EXPECT_EQ(Scene(), "MainMenu");
}

} // namespace
} // namespace holdem
