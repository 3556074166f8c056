#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace holdem {

class CardModel;

// Shared ownership without atomic counts. The game runs on one thread, and card
// references are copied on the hottest path there is (every evaluated hand holds
// five, the bot harness evaluates millions a second); with the standard library
// we build against, its shared pointer has a single-threaded count policy that
// keeps every other property of shared_ptr (aliasing, identity, lifetime).
#if defined(__GLIBCXX__)
template <class T>
using SharedRef = std::__shared_ptr<T, __gnu_cxx::_S_single>;
template <class T, class... Args>
SharedRef<T> MakeShared(Args&&... args) {
    return std::__make_shared<T, __gnu_cxx::_S_single>(std::forward<Args>(args)...);
}
#else
template <class T>
using SharedRef = std::shared_ptr<T>;
template <class T, class... Args>
SharedRef<T> MakeShared(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}
#endif

// Lists hold references: evaluation, the sleeve swap and the bots' cheat all rely on card identity.
using CardRef = SharedRef<CardModel>;
using CardList = std::vector<CardRef>;

// One playing card. Every card in play comes from Shuffler::CreateDeck.
class CardModel {
public:
    enum class CardSuit : int32_t { Spades = 0, FirstSuit = 0, Hearts = 1, Clubs = 2, Diamonds = 3 };
    enum class CardRank : int32_t {
        Two = 2, Three = 3, Four = 4, Five = 5, Six = 6, Seven = 7, Eight = 8,
        Nine = 9, Ten = 10, Jack = 11, Queen = 12, King = 13, Ace = 14
    };

    CardSuit Suit = CardSuit::Spades;
    CardRank Rank = static_cast<CardRank>(0);
    bool IsFaceUp = false;

    CardModel() = default;
    CardModel(CardSuit suit, CardRank rank, bool faceUp = false) : Suit(suit), Rank(rank), IsFaceUp(faceUp) {}

    int32_t Suit_Int() const { return static_cast<int32_t>(Suit); }
    void SetSuit_Int(int32_t v) { Suit = static_cast<CardSuit>(v); }
    int32_t Rank_Int() const { return static_cast<int32_t>(Rank); }
    void SetRank_Int(int32_t v) { Rank = static_cast<CardRank>(v); }

    // "Jack", "Queen", "King", "Ace"; any other value as its decimal number.
    std::string RankString() const;
    // "Spades", "Hearts", "Clubs", "Diamonds"; anything else is a "Joker".
    std::string SuitString() const;
    // Same rank and suit; face and identity do not matter.
    bool IsSame(const CardModel& b) const { return Rank == b.Rank && Suit == b.Suit; }

    // Index of the first card of equal value (not identity), or -1.
    static int IndexOf(const CardList& list, const CardModel& c);
    // Exchanges the values of two card objects in place; each keeps its face flag.
    static void SwapCards(CardModel& a, CardModel& b);
    // Exchanges the references at every position of `a` with those of `b` (b must be at least as long).
    static void SwapHands(CardList& a, CardList& b);
    // Shallow copy: the same card objects in the same order.
    static CardList CloneList(const CardList& list);
};

} // namespace holdem
