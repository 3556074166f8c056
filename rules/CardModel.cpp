#include "rules/CardModel.h"

#include <algorithm>
#include <utility>

namespace holdem {

std::string CardModel::RankString() const {
    switch (Rank) {
    case CardRank::Jack: return "Jack";
    case CardRank::Queen: return "Queen";
    case CardRank::King: return "King";
    case CardRank::Ace: return "Ace";
    default: return std::to_string(Rank_Int());
    }
}

std::string CardModel::SuitString() const {
    // Unsigned on purpose: negative garbage is a joker too.
    switch (static_cast<uint32_t>(Suit_Int())) {
    case 0: return "Spades";
    case 1: return "Hearts";
    case 2: return "Clubs";
    case 3: return "Diamonds";
    default: return "Joker";
    }
}

int CardModel::IndexOf(const CardList& list, const CardModel& c) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] && list[i]->IsSame(c)) return static_cast<int>(i);
    }
    return -1;
}

void CardModel::SwapCards(CardModel& a, CardModel& b) {
    std::swap(a.Suit, b.Suit);
    std::swap(a.Rank, b.Rank);
}

void CardModel::SwapHands(CardList& a, CardList& b) {
    // A shorter second list would be read past its end; swap only what both hold.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) std::swap(a[i], b[i]);
}

CardList CardModel::CloneList(const CardList& list) {
    CardList copy;
    copy.reserve(list.size());
    copy.insert(copy.end(), list.begin(), list.end());
    return copy;
}

} // namespace holdem
