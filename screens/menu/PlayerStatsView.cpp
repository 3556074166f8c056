/*
 * Fills the statistics labels from the shared player record. Show points the view at that record
 * and then runs the three fill steps, each of which returns early while no record is set. Labels
 * are written through a helper that skips null ones, so a scene may leave some unbound. The text
 * is a copy made at fill time, so a later change to the record appears only when the fill steps
 * run again.
 */
#include "screens/menu/PlayerStatsView.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/CrossSceneData.h"
#include "framework/ui/FormatNumber.h"
#include "framework/viewstack/ViewStackEvent.h"
#include "rules/HandDiscovery.h"

namespace holdem {

namespace {
void Put(engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}
} // namespace

void PlayerStatsView::OnStart() {
    if (CloseBtn) CloseBtn->onClick.AddListener([this] { OnClick_Close(); });
}

void PlayerStatsView::Show() {
    ViewStackBase::Show();
    // Must come before the fill steps, which do nothing while the pointer is null. ResetStats
    // relies on it too and has no effect before the first show.
    _stats = &CrossSceneData::CurrentPlayerStats;
    Populate_Showdown_Stats();
    Populate_CurrentSideHustle_Stats();
    Populate_HandType_Counts();
}

void PlayerStatsView::Populate_Showdown_Stats() {
    if (!_stats) return;
    Put(Showdown.NumMatchesTxt, FormatNumber::AddCommas(_stats->ShowdownData.MatchesPlayed));
    Put(Showdown.HighScoreTxt, FormatNumber::AddCommas(_stats->ShowdownData.BestMatchScore_AllTime));
}

void PlayerStatsView::Populate_CurrentSideHustle_Stats() {
    if (!_stats) return;
    const ActiveSideHustleInfo& active = _stats->ActiveSideHustle;
    Put(CurrentSideHustle.NumHandsTxt, FormatNumber::AddCommas(active.HandData.NumHands));
    Put(CurrentSideHustle.BankrollTxt, "$" + FormatNumber::AddCommas(active.Bankroll));
    Put(CurrentSideHustle.BankrollPeakTxt, "$" + FormatNumber::AddCommas(active.Bankroll_Peak));
    Put(CurrentSideHustle.WinRatioTxt,
        FormatNumber::Pattern(static_cast<double>(active.HandData.WinRatio()), "0.0#"));
}

void PlayerStatsView::Populate_HandType_Counts() {
    if (!_stats) return;
    const SideHustleStats& labels = SideHustle;
    const auto& data = _stats->SideHustleData;
    // The campaign's totals come from the same record as the counts by hand.
    Put(labels.NumHandsTxt, FormatNumber::AddCommas(data.HandData.NumHands));
    Put(labels.HandsWonTxt, FormatNumber::AddCommas(data.HandData.Won));
    Put(labels.HandsLostTxt, FormatNumber::AddCommas(data.HandData.Lost));
    Put(labels.HandsPushedTxt, FormatNumber::AddCommas(data.HandData.Pushed));
    // The rank's numeric value is the index, so the order of HandRank and the layout of
    // NumHandTypes must stay in step.
    auto count = [&data](HandRank rank) {
        return FormatNumber::AddCommas(data.NumHandTypes[static_cast<size_t>(rank)]);
    };
    Put(labels.NumRoyalFlushTxt, count(HandRank::RoyalFlush));
    Put(labels.NumStraightFlushTxt, count(HandRank::StraightFlush));
    Put(labels.NumQuadTxt, count(HandRank::Quad));
    Put(labels.NumFullHouseTxt, count(HandRank::FullHouse));
    Put(labels.NumFlushTxt, count(HandRank::Flush));
    Put(labels.NumStraightTxt, count(HandRank::Straight));
    Put(labels.NumTripsTxt, count(HandRank::Trip));
    Put(labels.NumTwoPairTxt, count(HandRank::TwoPair));
    Put(labels.NumPairTxt, count(HandRank::Pair));
    Put(labels.NumHighCardTxt, count(HandRank::HighCard));
}

// Resets the shared record through the stored pointer and leaves the labels alone; the new values
// show after the next fill.
void PlayerStatsView::ResetStats() {
    if (_stats) _stats->ResetStats();
}

void PlayerStatsView::OnClick_Close() {
    if (ViewStackSync) ViewStackSync->RaisePopViewEvent(this, true);
}

} // namespace holdem
