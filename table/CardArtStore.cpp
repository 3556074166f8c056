#include "table/CardArtStore.h"

#include <string>

#include "engine/core/Log.h"
#include "flow/CrossSceneData.h"

namespace holdem {

CardArtStore CardArtStore::MakeDefault() {
    CardArtStore store;
    for (int i = 0; i < 6; ++i) store.CardBacks.emplace_back("card/back/" + std::to_string(i));
    store.CardFronts = {engine::Sprite("card/front/0"), engine::Sprite("card/front/1")};
    for (int r = 2; r <= 10; ++r) store.Ranks.emplace_back("card/rank/" + std::to_string(r));
    for (const char* r : {"j", "q", "k", "a"}) store.Ranks.emplace_back(std::string("card/rank/") + r);
    for (const char* s : {"s", "h", "c", "d"}) store.Suits.emplace_back(std::string("card/suit/") + s);
    return store;
}

int32_t CardArtStore::ActiveBackIndex() const { return CrossSceneData::UserSettings.ActiveCardBackIndex; }

engine::Sprite CardArtStore::ActiveCardBack() const {
    const int32_t index = ActiveBackIndex();
    if (index >= 0 && index < static_cast<int32_t>(CardBacks.size())) return CardBacks[index];
    if (CardBacks.empty()) return {};
    const int32_t fallback = DefaultBackIndex < static_cast<int32_t>(CardBacks.size()) ? DefaultBackIndex : 0;
    return CardBacks[fallback];
}

engine::Sprite CardArtStore::ActiveCardFront() const {
    if (ActiveFrontIndex >= 0 && ActiveFrontIndex < static_cast<int32_t>(CardFronts.size()))
        return CardFronts[ActiveFrontIndex];
    return {};
}

engine::Sprite CardArtStore::GetRankImage(const CardModel& cardModel) const {
    const int32_t index = cardModel.Rank_Int() - 2;
    if (index < 0 || index >= static_cast<int32_t>(Ranks.size())) return {};
    return Ranks[index];
}

engine::Sprite CardArtStore::GetSuitImage(const CardModel& cardModel) const {
    const int32_t index = cardModel.Suit_Int();
    if (index < 0 || index >= static_cast<int32_t>(Suits.size())) return {};
    return Suits[index];
}

} // namespace holdem
