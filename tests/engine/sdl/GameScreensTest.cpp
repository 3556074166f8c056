// The real scenes drawn by the window backend at the moments a player sees most: the menu, a campaign
// ante, a Showdown pre-flop with its fanned hands, the sleeve, a round's results and the match's. The
// pictures land in the build folder (screenshots/) to be looked at.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/sdl/Backend.h"
#include "table/GameTableView.h"
#include "tests/scenes/MenuSceneKit.h"
#include "tests/scenes/TableSceneKit.h"
#include "tests/support/ShotPath.h"

namespace holdem {
namespace {

using testing_shots::ShotPath;

// A picture worth keeping has more than a handful of colours.
size_t ColourCount(engine::sdl::Backend& backend) {
    std::set<uint32_t> seen;
    for (int y = 0; y < backend.OutputHeight(); y += 7)
        for (int x = 0; x < backend.OutputWidth(); x += 7) seen.insert(backend.PixelAt(x, y) >> 8);
    return seen.size();
}

class GameScreensTest : public tablekit::TableSceneTest {
protected:
    void SetUp() override {
        TableSceneTest::SetUp();
        engine::sdl::Backend::Options options;
        options.Offscreen = true;
        ASSERT_TRUE(backend.Open(options));
        rt.SetFrameDrawer(&backend);
    }
    void TearDown() override {
        rt.SetFrameDrawer(nullptr);
        TableSceneTest::TearDown();
    }
    void Shot(const std::string& name) {
        rt.RunFrames(3);
        ASSERT_TRUE(backend.SavePng(ShotPath(name)));
        EXPECT_GT(ColourCount(backend), 40u) << name;
    }
    // Every hand checks at this stage.
    void CheckAll(tablekit::HandState stage) {
        ASSERT_TRUE(UntilState(stage, 3.0));
        for (int h = 0; h < 3; ++h) Decide(h, false, stage);
    }
    void SkipTheSleeve() {
        const std::string skip = "GameTable/SleeveCardOverlay/Arm/SkipBtn";
        for (int i = 0; i < 8 && table->IsSleeveActive(); ++i)
            if (UntilReachable(skip, 2.0)) Click(skip);
    }

    engine::sdl::Backend backend;
};

TEST_F(GameScreensTest, AShowdownMatchFromThePreFlopToTheMatchResults) {
    using HS = tablekit::HandState;
    Start(GameModes::Showdown);
    ASSERT_TRUE(UntilState(HS::PreFlop, 3.0));
    rt.RunSeconds(1.0);
    Shot("showdown_preflop.png");

    for (HS stage : {HS::PreFlop, HS::Flop, HS::Turn, HS::River}) CheckAll(stage);
    ASSERT_TRUE(table->IsSleeveActive());
    ASSERT_TRUE(UntilReachable("GameTable/SleeveCardOverlay/Arm/SleeveCard0/Card", 2.0));
    rt.RunSeconds(0.5);
    Shot("showdown_sleeve.png");

    SkipTheSleeve();
    ASSERT_TRUE(UntilState(HS::HandResults, 3.0));
    rt.RunSeconds(1.5);
    Shot("showdown_hand_results.png");

    for (int round = 2; round <= 3; ++round) {
        ASSERT_TRUE(UntilState(HS::Deal, 12.0)) << "round " << round;
        for (HS stage : {HS::PreFlop, HS::Flop, HS::Turn, HS::River}) CheckAll(stage);
        SkipTheSleeve();
    }
    ASSERT_TRUE(UntilState(HS::GameResults, 12.0));
    rt.RunSeconds(3.0);
    Shot("showdown_match_results.png");
}

TEST_F(GameScreensTest, ASideHustleAnte) {
    Start(GameModes::SideHustle, 2500);
    ASSERT_TRUE(UntilState(tablekit::HandState::Ante, 3.0));
    rt.RunSeconds(1.5);
    Shot("sidehustle_ante.png");
}

TEST(MenuScreenTest, TheMainMenu) {
    testing_menu::MenuSceneKit kit(testing_menu::MenuSetup().Tournament(false));
    engine::sdl::Backend backend;
    engine::sdl::Backend::Options options;
    options.Offscreen = true;
    ASSERT_TRUE(backend.Open(options));
    kit.rt.SetFrameDrawer(&backend);
    kit.LoadMenu();
    kit.rt.RunSeconds(2.0);
    ASSERT_TRUE(backend.SavePng(ShotPath("menu.png")));
    EXPECT_GT(ColourCount(backend), 40u);
    kit.rt.SetFrameDrawer(nullptr);
}

} // namespace
} // namespace holdem
