#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "rules/CardModel.h"
#include "rules/HandDiscovery.h"

namespace engine {
class Text;
}

namespace holdem {

class CardView;
class DownloadableSettings;
class HandScoreBreakdown;
class HandStakeWinLineView;
class RoundData;
class StakesModel;

// One hand of the hand results: its cards (the two hole cards, or the best five), its rank, and a line per bet.
class HandScoreBlockView : public engine::Component {
public:
    std::vector<CardView*> Cards;
    engine::Text* HandRankTxt = nullptr;
    HandStakeWinLineView* Trip = nullptr;
    HandStakeWinLineView* Blind = nullptr;
    HandStakeWinLineView* Ante = nullptr;
    HandStakeWinLineView* Play = nullptr;

    void ShowCardsAndHandRank(const HandDiscovery::BestHand& bestHand, const CardList& twoCardHand);
    // `settings` gives the Ante paytable: a won Blind that it pays nothing for shows "Push".
    void ShowHandScore(const RoundData& currentRound, const HandScoreBreakdown& handScore, const StakesModel& stakes,
                       const CardList& twoCardHand, const DownloadableSettings& settings);
};

} // namespace holdem
