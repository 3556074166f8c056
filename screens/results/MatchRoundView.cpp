/*
 * Fills one round of the summary by position: entry i of each view list takes entry i of the
 * matching list in the round record. Player hands pass to their own views, while house and
 * community cards go through ShowCards.
 */
#include "screens/results/MatchRoundView.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "rules/RoundData.h"
#include "screens/results/MatchHandScoreView.h"
#include "table/CardView.h"

namespace holdem {

namespace {
void ShowCards(const std::vector<CardView*>& slots, const CardList& cards) {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        // With 3 cards for 5 slots, slots 3 and 4 are hidden, so they cannot keep a card from an
        // earlier call.
        if (i >= cards.size() || !cards[i]) {
            slots[i]->HideCard();
            continue;
        }
        // This changes the card object itself, not a copy, so other holders of it see it face up
        // too.
        cards[i]->IsFaceUp = true;
        slots[i]->SetCard(cards[i], true);
    }
}
} // namespace

void MatchRoundView::SetData(const RoundData& round) {
    for (size_t i = 0; i < PlayerHands.size(); ++i) {
        if (!PlayerHands[i]) continue;
        if (i >= round.HandScores.size() || i >= round.PlayerHands.size()) {
            engine::Log::Error("Match summary has no results for hand " + std::to_string(i));
            continue;
        }
        PlayerHands[i]->SetData(round.HandScores[i], round.PlayerHands[i]);
    }
    ShowCards(DealerCards, round.HouseHand);
    ShowCards(CommunityCards, round.CommunityCards);
    // Without it the hands' points of a round do not add up to what the round gave the final score.
    if (TimeBonusTxt) {
        const int32_t bonus = round.TimeScore();
        TimeBonusTxt->SetText(bonus > 0 ? "Time bonus +" + std::to_string(bonus) : std::string());
    }
}

} // namespace holdem
