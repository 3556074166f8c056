/*
 * Builds the default set of card pictures and picks from it by card or by the player's settings.
 * Shared() keeps one store in the runtime's assets, and card views ask it for backs, fronts, ranks
 * and suits. Choices outside the lists fall back to another picture or to an empty sprite, so the
 * lookups do not index past the end.
 */
#include "table/CardArtStore.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "flow/CrossSceneData.h"

namespace holdem {

CardArtStore CardArtStore::MakeDefault() {
    CardArtStore store;
    for (int i = 0; i < 6; ++i) store.CardBacks.emplace_back("card/back/" + std::to_string(i));
    store.CardFronts = {engine::Sprite("card/front/0"), engine::Sprite("card/front/1")};
    // Order matters here and in the next loop: GetRankImage() uses the rank minus 2 as index, so
    // ten must land at 8 and the ace at 12.
    for (int r = 2; r <= 10; ++r) store.Ranks.emplace_back("card/rank/" + std::to_string(r));
    for (const char* r : {"j", "q", "k", "a"}) store.Ranks.emplace_back(std::string("card/rank/") + r);
    for (const char* s : {"s", "h", "c", "d"}) store.Suits.emplace_back(std::string("card/suit/") + s);
    return store;
}

CardArtStore& CardArtStore::Shared(engine::Runtime& runtime) {
    // Looking first means later callers get the same store, including any changes made to it.
    if (CardArtStore* found = runtime.Assets().Find<CardArtStore>(AssetName)) return *found;
    return runtime.Assets().Add<CardArtStore>(AssetName, std::make_unique<CardArtStore>(MakeDefault()));
}

int32_t CardArtStore::ActiveBackIndex() const { return CrossSceneData::UserSettings.ActiveCardBackIndex; }

engine::Sprite CardArtStore::ActiveCardBack() const {
    const int32_t index = ActiveBackIndex();
    const auto count = static_cast<int32_t>(CardBacks.size());
    if (index >= 0 && index < count) return CardBacks[index];
    if (CardBacks.empty()) return {};
    // Remembers just the latest bad index, so repeated draws with it stay quiet while a different
    // one warns again.
    if (_warnedBackIndex != index) {
        _warnedBackIndex = index;
        engine::Log::Warning("Card back " + std::to_string(index) + " does not exist; drawing the default back");
    }
    // A store with too few backs to hold the default uses its first; the empty case has already
    // returned.
    return CardBacks[DefaultBackIndex < count ? DefaultBackIndex : 0];
}

engine::Sprite CardArtStore::ActiveCardFront() const {
    if (ActiveFrontIndex >= 0 && ActiveFrontIndex < static_cast<int32_t>(CardFronts.size()))
        return CardFronts[ActiveFrontIndex];
    // Unlike the back, a front index out of range falls back to the first front without a warning.
    return CardFronts.empty() ? engine::Sprite{} : CardFronts.front();
}

engine::Sprite CardArtStore::GetRankImage(const CardModel& cardModel) const {
    const int32_t index = cardModel.Rank_Int() - 2;
    if (index < 0 || index >= static_cast<int32_t>(Ranks.size())) return {};
    return Ranks[index];
}

engine::Sprite CardArtStore::GetSuitImage(const CardModel& cardModel) const {
    const int32_t index = cardModel.Suit_Int();
    // A suit value without a picture gives an empty sprite.
    if (index < 0 || index >= static_cast<int32_t>(Suits.size())) return {};
    return Suits[index];
}

std::string CardArtStore::SpriteName(const CardModel& card) {
    std::string name;
    switch (card.Suit) {
    case CardModel::CardSuit::Spades: name = "s_"; break;
    case CardModel::CardSuit::Hearts: name = "h_"; break;
    case CardModel::CardSuit::Clubs: name = "c_"; break;
    case CardModel::CardSuit::Diamonds: name = "d_"; break;
    }
    const int32_t rank = card.Rank_Int();
    switch (rank) {
    case 11: name += "j"; break;
    case 12: name += "q"; break;
    case 13: name += "k"; break;
    case 14: name += "a"; break;
    default: name += std::to_string(rank); break;
    }
    return name;
}

engine::Sprite CardArtStore::GetFaceImage(const CardModel& card) { return engine::Sprite("card/face/" + SpriteName(card)); }

} // namespace holdem
