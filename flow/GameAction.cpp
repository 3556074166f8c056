/*
 * Converts actions to their names and back through one table indexed by the enumeration's numbers,
 * so both have to keep the same order.
 */
#include "flow/GameAction.h"

#include <array>

namespace holdem {

namespace {

// A list shorter than GameActionCount still compiles and leaves empty names at the end, so a new
// action needs its name here too.
constexpr std::array<std::string_view, GameActionCount> Names = {
    "Click_Showdown",      "Click_SideHustle",     "Click_Options",          "Click_Leaderboard",
    "Click_Achievements",  "Click_Menu",           "Click_Stats",            "Click_Deal",
    "Click_SubmitScore",   "Click_HandResults",    "Click_MatchResults",     "Click_ResetBankroll",
    "Click_Stake4x",       "Click_Stake3x",        "Click_Stake2x",          "Click_Stake1x",
    "Click_CheckHand",     "Click_FoldHand",       "Click_SleeveCard",       "Click_Ante_Inc",
    "Click_Ante_Dec",      "Click_Ante_SetHand",   "Click_Ante_SetAllHands", "Show_Main",
    "Show_HandResults",    "Show_MatchResults",    "Show_Stats",             "Show_Ante",
    "Show_Sleeve",         "Show_Update_Required", "Show_Reset_Bankroll",    "Show_SideHustle",
    "Show_Showdown",       "Anim_Deal_Cards",      "Anim_Slide_2_Cards",     "Anim_Slide_5_Cards",
    "Anim_Reveal_PlayerHand",
};

} // namespace

std::string ToString(GameAction action) {
    const auto index = static_cast<int32_t>(action);
    // Scene data holding 37 or -1 comes back as "37" or "-1" instead of indexing outside the
    // table.
    if (index < 0 || index >= GameActionCount) return std::to_string(index);
    return std::string(Names[static_cast<std::size_t>(index)]);
}

std::optional<GameAction> GameActionFromString(std::string_view name) {
    // Matches the exact spelling, case included; "Click_Deal" is found at position 7, its
    // enumeration value.
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) return static_cast<GameAction>(i);
    }
    return std::nullopt;
}

} // namespace holdem
