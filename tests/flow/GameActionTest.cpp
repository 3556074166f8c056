/*
 * Checks that actions convert to their names and back, and how both directions treat unknown
 * input.
 */
#include "flow/GameAction.h"

#include <gtest/gtest.h>

namespace holdem {
namespace {

TEST(GameActionTest, NamesMatchTheirValuesAndRoundTrip) {
    EXPECT_EQ(ToString(GameAction::Click_Showdown), "Click_Showdown");
    EXPECT_EQ(ToString(GameAction::Click_Deal), "Click_Deal");
    EXPECT_EQ(ToString(GameAction::Click_Ante_SetAllHands), "Click_Ante_SetAllHands");
    EXPECT_EQ(ToString(GameAction::Show_Main), "Show_Main");
    EXPECT_EQ(ToString(GameAction::Show_Update_Required), "Show_Update_Required");
    EXPECT_EQ(ToString(GameAction::Anim_Reveal_PlayerHand), "Anim_Reveal_PlayerHand");
    // Passes only if the names are distinct and each value from 0 to GameActionCount - 1 can be
    // looked up by its name.
    for (int32_t i = 0; i < GameActionCount; ++i) {
        const auto action = static_cast<GameAction>(i);
        EXPECT_EQ(GameActionFromString(ToString(action)), action) << i;
    }
}

TEST(GameActionTest, ValuesOutsideTheEnumerationAreNamedByNumber) {
    // Neither 37 nor -1 is an enumerator, so the text is the decimal number. The reverse lookup
    // gives an empty optional for an unknown name instead of a default action.
    EXPECT_EQ(ToString(static_cast<GameAction>(37)), "37");
    EXPECT_EQ(ToString(static_cast<GameAction>(-1)), "-1");
    EXPECT_FALSE(GameActionFromString("Click_Nothing").has_value());
    EXPECT_FALSE(GameActionFromString("").has_value());
}

} // namespace
} // namespace holdem
