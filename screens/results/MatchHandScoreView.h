#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"
#include "rules/CardModel.h"

namespace engine {
class Text;
}

namespace holdem {

class CardView;
class HandScoreBreakdown;

// One player hand of one round in the match summary: its two cards, rank and points.
class MatchHandScoreView : public engine::Component {
public:
    std::vector<CardView*> PlayerCards;
    engine::Text* TotalHandScore = nullptr;
    engine::Text* HandRankTxt = nullptr;
    // When set, points show in ScoreColor and the "--" of a hand that scored nothing in NoScoreColor.
    bool TintScores = false;
    engine::Color ScoreColor{0.36f, 0.90f, 0.45f, 1.0f};
    engine::Color NoScoreColor{0.70f, 0.74f, 0.78f, 1.0f};

    void SetData(const HandScoreBreakdown& handScoreData, const CardList& twoPlayerCards);
    void SetHandScore(int32_t score);
};

} // namespace holdem
