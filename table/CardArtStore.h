#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/Sprite.h"
#include "rules/CardModel.h"

namespace holdem {

// The card pictures every card view draws from: backs, fronts, rank and suit pictures.
// A shared asset for the whole run.
class CardArtStore {
public:
    static constexpr int32_t DefaultBackIndex = 4;

    std::vector<engine::Sprite> CardBacks;
    std::vector<engine::Sprite> CardFronts;
    std::vector<engine::Sprite> Ranks; // Two .. Ace
    std::vector<engine::Sprite> Suits; // by suit value
    int32_t ActiveFrontIndex = 0;
    float CardAspectRatio = 0.714f;

    // The art the game draws with (the window backend paints these names).
    static CardArtStore MakeDefault();

    int32_t ActiveBackIndex() const;
    engine::Sprite ActiveCardBack() const;
    engine::Sprite ActiveCardFront() const;
    engine::Sprite GetRankImage(const CardModel& cardModel) const;
    engine::Sprite GetSuitImage(const CardModel& cardModel) const;
};

} // namespace holdem
