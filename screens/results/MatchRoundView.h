#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace holdem {

class CardView;
class MatchHandScoreView;
class RoundData;

// One round of the match summary: the board, the house's two cards and every player hand.
class MatchRoundView : public engine::Component {
public:
    std::vector<MatchHandScoreView*> PlayerHands;
    std::vector<CardView*> DealerCards;
    std::vector<CardView*> CommunityCards;
    // The round's time bonus, which the match score counts beside the hands' points; empty without one.
    engine::Text* TimeBonusTxt = nullptr;

    void SetData(const RoundData& round);
};

} // namespace holdem
