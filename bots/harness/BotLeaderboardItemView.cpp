/*
 * Writes one leaderboard row into its text components, skipping those that are null. Only Clear
 * writes RankTxt, so a row needs that call to get its number; Set replaces just the other four
 * texts.
 */
#include "bots/harness/BotLeaderboardItemView.h"

#include "engine/ui/Text.h"

namespace holdem {

namespace {

void Put(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

} // namespace

void BotLeaderboardItemView::Clear(int32_t rank) {
    Put(RankTxt, std::to_string(rank) + ".");
    Put(NameTxt, "");
    Put(MatchWinsTxt, "");
    Put(TotalStakedTxt, "");
    Put(TotalGainTxt, "");
}

void BotLeaderboardItemView::Set(int32_t, const std::string& name, const std::string& wins,
                                 const std::string& totalStaked, const std::string& totalGain) {
    Put(NameTxt, name);
    Put(MatchWinsTxt, wins);
    Put(TotalStakedTxt, totalStaked);
    Put(TotalGainTxt, totalGain);
}

} // namespace holdem
