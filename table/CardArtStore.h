#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "rules/CardModel.h"

namespace engine {
class Runtime;
}

namespace holdem {

// The card pictures every card view draws from: backs, fronts, rank and suit pictures. A shared asset for the
// whole run (the options view lists its backs). Headless the pictures are names; the window backend paints them.
class CardArtStore {
public:
    static constexpr int32_t DefaultBackIndex = 4;
    // The store's name in the runtime's asset registry.
    static constexpr const char* AssetName = "CardArtStore";

    std::vector<engine::Sprite> CardBacks;
    std::vector<engine::Sprite> CardFronts;
    std::vector<engine::Sprite> Ranks; // Two .. Ace
    std::vector<engine::Sprite> Suits; // by suit value: Spades, Hearts, Clubs, Diamonds
    int32_t ActiveFrontIndex = 0;
    // Width over height of one card (a poker card, 2.5 by 3.5).
    float CardAspectRatio = 0.714f;

    // The art the game draws with: six backs, two fronts, 13 ranks, 4 suits.
    static CardArtStore MakeDefault();
    // The run's store, made with the default art on first use.
    static CardArtStore& Shared(engine::Runtime& runtime);

    // The player's chosen back as stored in the settings (it may be outside the backs: see ActiveCardBack).
    int32_t ActiveBackIndex() const;
    // The chosen back; a stored index outside the backs draws the default back, with a warning (once per
    // value). The stored setting is left alone: it changes only when the player picks a back.
    engine::Sprite ActiveCardBack() const;
    engine::Sprite ActiveCardFront() const;
    engine::Sprite GetRankImage(const CardModel& cardModel) const;
    engine::Sprite GetSuitImage(const CardModel& cardModel) const;
    // The full face picture of a card, "card/face/h_10".
    static engine::Sprite GetFaceImage(const CardModel& cardModel);
    // "h_10", "s_a", "c_2": the suit's prefix and the rank's part; an unknown suit adds no prefix.
    static std::string SpriteName(const CardModel& cardModel);

private:
    mutable int32_t _warnedBackIndex = DefaultBackIndex;
};

} // namespace holdem
