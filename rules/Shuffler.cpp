#include "rules/Shuffler.h"

#include <array>
#include <utility>

#include "engine/core/Random.h"
#include "platform/tournament/TournamentPlatform.h"

namespace holdem {

CardList Shuffler::CreateDeck() {
    // One allocation holds all 52 cards (a round deals a new deck, and the bot harness deals
    // thousands a second). Every reference shares the block, so a card lives as long as
    // anything still holds it, exactly as with one allocation per card.
    auto block = MakeShared<std::array<CardModel, 52>>();
    CardList deck;
    deck.reserve(52);
    size_t i = 0;
    for (int32_t suit = 0; suit < 4; ++suit) {
        for (int32_t rank = 2; rank <= 14; ++rank, ++i) {
            CardModel& card = (*block)[i];
            card = CardModel(static_cast<CardModel::CardSuit>(suit), static_cast<CardModel::CardRank>(rank), false);
            deck.push_back(CardRef(block, &card));
        }
    }
    return deck;
}

namespace {

// Where a shuffle's values come from: the platform's sequence while a match is in progress,
// the engine's random otherwise. Decided once per shuffle; each draw still takes one value.
struct DrawSource {
    platform::TournamentPlatform* Tournament = nullptr;
    engine::Random* Engine = nullptr;

    static DrawSource Current() {
        platform::TournamentPlatform* tournament = platform::CurrentTournamentPlatform();
        if (tournament != nullptr && tournament->IsMatchInProgress()) return {tournament, nullptr};
        return {nullptr, &engine::CurrentRandom()};
    }
    float Value() const { return Tournament != nullptr ? Tournament->RandomValue() : Engine->Value(); }
};

int32_t ScaleDraw(float v, int32_t min, int32_t max) {
    const float span = static_cast<float>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    const float scaled = v * span;
    // Truncation toward zero; clamp first so a huge span cannot overflow the conversion.
    int64_t offset;
    if (scaled >= 2147483647.0f) offset = 2147483647;
    else if (scaled <= -2147483648.0f) offset = -2147483648LL;
    else offset = static_cast<int64_t>(static_cast<int32_t>(scaled));
    const int64_t result = offset + min;
    if (result > INT32_MAX) return INT32_MAX;
    if (result < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(result);
}

} // namespace

void Shuffler::StupidRandomShuffle(CardList& cards) {
    const DrawSource source = DrawSource::Current();
    const int32_t last = static_cast<int32_t>(cards.size()) - 1;
    for (size_t i = 0; i < cards.size(); ++i) {
        const int32_t j = ScaleDraw(source.Value(), 0, last);
        // j can only fall outside the list if the random source strays from [0, 1].
        if (j >= 0 && static_cast<size_t>(j) < cards.size() && static_cast<size_t>(j) != i) {
            std::swap(cards[i], cards[static_cast<size_t>(j)]);
        }
    }
}

int32_t Shuffler::RandomRange(int32_t min, int32_t max) { return ScaleDraw(DrawSource::Current().Value(), min, max); }

} // namespace holdem
