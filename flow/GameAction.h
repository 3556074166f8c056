#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace holdem {

// What the user did or what the screen now shows, announced on the action broadcast. The numbers are part
// of the scene data (sound nodes name their action by value), so values are never reordered.
enum class GameAction : int32_t {
    Click_Showdown = 0,
    Click_SideHustle = 1,
    Click_Options = 2,
    Click_Leaderboard = 3,
    Click_Achievements = 4,
    Click_Menu = 5,
    Click_Stats = 6,
    Click_Deal = 7,
    Click_SubmitScore = 8,
    Click_HandResults = 9,
    Click_MatchResults = 10,
    Click_ResetBankroll = 11,
    Click_Stake4x = 12,
    Click_Stake3x = 13,
    Click_Stake2x = 14,
    Click_Stake1x = 15,
    Click_CheckHand = 16,
    Click_FoldHand = 17,
    Click_SleeveCard = 18,
    Click_Ante_Inc = 19,
    Click_Ante_Dec = 20,
    Click_Ante_SetHand = 21,
    Click_Ante_SetAllHands = 22,
    Show_Main = 23,
    Show_HandResults = 24,
    Show_MatchResults = 25,
    Show_Stats = 26,
    Show_Ante = 27,
    Show_Sleeve = 28,
    Show_Update_Required = 29,
    Show_Reset_Bankroll = 30,
    Show_SideHustle = 31,
    Show_Showdown = 32,
    Anim_Deal_Cards = 33,
    Anim_Slide_2_Cards = 34,
    Anim_Slide_5_Cards = 35,
    Anim_Reveal_PlayerHand = 36,
};

inline constexpr int32_t GameActionCount = 37;

// The value's name as written above ("Click_Deal"); the log lines of the audio controller use it. A number
// outside the enumeration (scene data can hold any integer) comes back as its digits.
std::string ToString(GameAction action);

// The value named `name`, or nothing for a name that is not one of the actions.
std::optional<GameAction> GameActionFromString(std::string_view name);

} // namespace holdem
