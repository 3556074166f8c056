#pragma once
#include <cstdint>

namespace holdem {

class HandScoreBreakdown;

// Counts of hand results. RecordResults keeps NumHands = Won + Lost + Pushed + Folded (each count stops at
// its largest value rather than wrapping).
class HandResultsCount {
public:
    int32_t NumHands = 0;
    int32_t Won = 0;
    int32_t Lost = 0;
    int32_t Pushed = 0;
    int32_t Folded = 0;

    // Share of hands not lost: pushes count with wins. 0 with no hands.
    float WinRatio() const;
    void RecordResults(const HandScoreBreakdown& handScore);
    void Clear();

    template <class V>
    void Fields(V& visit) {
        visit("NumHands", NumHands);
        visit("Won", Won);
        visit("Lost", Lost);
        visit("Pushed", Pushed);
        visit("Folded", Folded);
    }
};

} // namespace holdem
