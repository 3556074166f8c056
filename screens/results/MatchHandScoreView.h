#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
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

    void SetData(const HandScoreBreakdown& handScoreData, const CardList& twoPlayerCards);
    void SetHandScore(int32_t score);
};

} // namespace holdem
