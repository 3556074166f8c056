/*
 * Shows a hand's cards, its rank and one score figure, which SetData picks by game mode and
 * SetHandScore formats and tints.
 */
#include "screens/results/MatchHandScoreView.h"

#include "engine/ui/Text.h"
#include "flow/CrossSceneData.h"
#include "framework/ui/FormatNumber.h"
#include "rules/HandScoreBreakdown.h"
#include "table/CardView.h"

namespace holdem {

void MatchHandScoreView::SetData(const HandScoreBreakdown& handScoreData, const CardList& twoPlayerCards) {
    for (size_t i = 0; i < PlayerCards.size(); ++i) {
        if (!PlayerCards[i]) continue;
        // A slot without a card is hidden, so a card from earlier data does not linger.
        if (i >= twoPlayerCards.size() || !twoPlayerCards[i]) {
            PlayerCards[i]->HideCard();
            continue;
        }
        twoPlayerCards[i]->IsFaceUp = true;
        PlayerCards[i]->SetCard(twoPlayerCards[i], true);
    }
    if (HandRankTxt) HandRankTxt->SetText(handScoreData.BestPlayerHand.HandRankString());
    // A campaign shows the gain, other modes the total returned.
    SetHandScore(CrossSceneData::IsSideHustle() ? handScoreData.TotalGain : handScoreData.TotalReturned());
}

void MatchHandScoreView::SetHandScore(int32_t score) {
    if (!TotalHandScore) return;
    TotalHandScore->SetText(score == 0 ? std::string("--") : FormatNumber::AddCommas(score));
    // Only zero counts as no score, so a negative figure takes ScoreColor too.
    if (TintScores) TotalHandScore->SetColor(score == 0 ? NoScoreColor : ScoreColor);
}

} // namespace holdem
