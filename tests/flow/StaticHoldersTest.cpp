#include <gtest/gtest.h>

#include "flow/CrossSceneData.h"
#include "flow/StaticHolders.h"
#include "services/social/SocialCtrl.h"
#include "tests/support/TestRuntime.h"

namespace holdem {
namespace {

// State left by one run (or test) must not be seen by the next one.
TEST(StaticHolders, OneCallResetsEveryHolder) {
    {
        engine::TestRuntime rt;
        CrossSceneData::GameMode = GameModes::SideHustle;
        CrossSceneData::BankrollStart = 7;
        SocialCtrl::Init();
        ResetStaticHolders();
        EXPECT_TRUE(CrossSceneData::IsShowdown());
        EXPECT_EQ(CrossSceneData::BankrollStart, 100);
        EXPECT_FALSE(SocialCtrl::Achievement_Table.has_value());
    }
    ResetStaticHolders();
}

} // namespace
} // namespace holdem
