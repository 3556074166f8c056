/*
 * Sorts each finished hand into one result count and derives from those counts the share of hands
 * not lost.
 */
#include "storage/HandResultsCount.h"

#include "rules/HandScoreBreakdown.h"
#include "storage/Saturate.h"

namespace holdem {

float HandResultsCount::WinRatio() const {
    if (NumHands <= 0) return 0.0f;
    // With 3 won and 1 pushed of 8 hands this gives 0.5.
    return static_cast<float>((static_cast<double>(Won) + static_cast<double>(Pushed)) / static_cast<double>(NumHands));
}

void HandResultsCount::RecordResults(const HandScoreBreakdown& handScore) {
    Saturate::Increment(NumHands);
    // A fold returns before the winner is looked at, so the hand lands in one count only.
    if (handScore.PlayerFolds()) {
        Saturate::Increment(Folded);
        return;
    }
    switch (handScore.Winner) {
    case WinningHand::Player: Saturate::Increment(Won); break;
    case WinningHand::House: Saturate::Increment(Lost); break;
    case WinningHand::Push: Saturate::Increment(Pushed); break;
    }
}

void HandResultsCount::Clear() { NumHands = Won = Lost = Pushed = Folded = 0; }

} // namespace holdem
