#include "storage/HandResultsCount.h"

#include "rules/HandScoreBreakdown.h"

namespace holdem {

float HandResultsCount::WinRatio() const {
    if (NumHands <= 0) return 0.0f;
    return static_cast<float>(Won + Pushed) / static_cast<float>(NumHands);
}

void HandResultsCount::RecordResults(const HandScoreBreakdown& handScore) {
    ++NumHands;
    if (handScore.PlayerFolds()) {
        ++Folded;
        return;
    }
    switch (handScore.Winner) {
    case WinningHand::Player: ++Won; break;
    case WinningHand::House: ++Lost; break;
    case WinningHand::Push: ++Pushed; break;
    }
}

void HandResultsCount::Clear() { NumHands = Won = Lost = Pushed = Folded = 0; }

} // namespace holdem
