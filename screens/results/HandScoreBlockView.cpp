/*
 * Fills one hand's block: cards and rank first, then amounts and outcome words for its four bets.
 * ShowCardsAndHandRank also works alone, as for the house hand, which needs no bet lines.
 * ShowHandScore writes the amounts before the words, because setting an amount clears the line's
 * word. The Trips line gets an amount but no outcome word.
 */
#include "screens/results/HandScoreBlockView.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "rules/DownloadableSettings.h"
#include "rules/HandScoreBreakdown.h"
#include "rules/RoundData.h"
#include "rules/StakesModel.h"
#include "screens/results/HandStakeWinLineView.h"
#include "table/CardView.h"

namespace holdem {

using WinningHand = HandDiscovery::WinningHand;

void HandScoreBlockView::ShowCardsAndHandRank(const HandDiscovery::BestHand& bestHand, const CardList& twoCardHand) {
    // The slot count picks the source: exactly two slots show the hole cards, while another count
    // shows the best hand's cards in order.
    const bool holeCards = Cards.size() == 2;
    for (size_t i = 0; i < Cards.size(); ++i) {
        CardView* slot = Cards[i];
        if (!slot) continue;
        CardRef card;
        if (holeCards) {
            if (i < twoCardHand.size()) card = twoCardHand[i];
        } else if (i < bestHand.Cards.size()) {
            card = bestHand.Cards[i];
        }
        if (!card) {
            // A hand with fewer cards than slots (nothing dealt): the slot stays empty.
            slot->HideCard();
            continue;
        }
        card->IsFaceUp = true;
        slot->SetCard(card, true);
    }
    if (HandRankTxt) HandRankTxt->SetText(bestHand.HandRankString());
}

void HandScoreBlockView::ShowHandScore(const RoundData& currentRound, const HandScoreBreakdown& handScore,
                                       const StakesModel& stakes, const CardList& twoCardHand,
                                       const DownloadableSettings& settings) {
    ShowCardsAndHandRank(handScore.BestPlayerHand, twoCardHand);
    if (!Trip || !Blind || !Ante || !Play) {
        engine::Log::Error("Hand results block '" + Object().Name() + "' is missing a bet line");
        return;
    }
    Trip->SetAmounts(stakes.Trips, handScore.TripsScore);
    // Without an Ante the other three lines read "--" and no outcome is shown; Trips has its own
    // stake and was filled above.
    if (stakes.Ante == 0) {
        Blind->SetNoStakes();
        Ante->SetNoStakes();
        Play->SetNoStakes();
        return;
    }
    // The Blind line shows the Ante's stake, so both lines carry the same figure.
    Blind->SetAmounts(stakes.Ante, handScore.BlindScore);
    Ante->SetAmounts(stakes.Ante, handScore.AnteScore);
    Play->SetAmounts(stakes.Play, handScore.PlayScore);

    // An unqualified dealer marks the Ante "DQ Push" whoever wins. If the house wins unqualified,
    // for example, the Ante reads "DQ Push" while Blind and Play stay without a word.
    const bool dq = !currentRound.DealerQualified;
    if (handScore.PlayerFolds()) {
        // A folded hand lost its Blind and Ante whatever the house held: no push word there.
        Blind->SetWinPush(false);
        Ante->SetWinPush(false);
        Play->SetWinPush(false, false, true);
        return;
    }
    switch (handScore.Winner) {
    case WinningHand::House:
        Blind->SetWinPush(false);
        Ante->SetWinPush(false, dq);
        Play->SetWinPush(false);
        break;
    case WinningHand::Push:
        Blind->SetWinPush(true);
        Ante->SetWinPush(true, dq);
        Play->SetWinPush(true);
        break;
    case WinningHand::Player: {
        // The Blind comes back without winnings exactly when its paytable pays nothing for the hand.
        const bool blindPush = settings.AntePaytable.GetOdds(handScore.BestPlayerHand.BestHandRank) == 0;
        Blind->SetWinPush(blindPush);
        Ante->SetWinPush(false, dq);
        Play->SetWinPush(false);
        break;
    }
    }
}

} // namespace holdem
