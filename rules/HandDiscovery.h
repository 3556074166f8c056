#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "rules/CardModel.h"
#include "rules/InlineCardList.h"
#include "rules/PairSets.h"

namespace holdem {

// Finds the best five-card hand in a set of cards and decides between two
// evaluated hands. Stateless; never changes the lists it is given, and every
// list it returns holds the caller's own card objects (views highlight by identity).
class HandDiscovery {
public:
    enum class WinningHand : int32_t { Player = 0, House = 1, Push = 2 };

    // Sets of equal-rank cards keyed by rank, iterated lowest rank first.
    using CardSets = std::map<int32_t, CardList>;
    // The lists of an evaluated hand are stored in place (no allocation per evaluation);
    // they read like CardLists and convert to them.
    using HandCards = InlineCardList<5>;

    struct BestHand {
        enum class HandRank : int32_t {
            HighCard = 0, Pair = 1, TwoPair = 2, Trip = 3, Straight = 4,
            Flush = 5, FullHouse = 6, Quad = 7, StraightFlush = 8, RoyalFlush = 9
        };

        HandRank BestHandRank = HandRank::HighCard;
        // The five cards, laid out per category; GetWinner reads them by position:
        //   straight (flush), flush, high card: ascending (a five-high straight starts with its ace);
        //   quad: the four, then the kicker;  full house: the pair, then the three;
        //   trip: the three, then two kickers ascending;  two pair: higher pair, lower pair, kicker;
        //   pair: the pair, then three kickers ascending.
        HandCards Cards;
        // The sets are runs of Cards (they read its references in place), so
        // an evaluated hand's Cards are left as the evaluation made them.
        CardRun Quad;     // the four cards of a Quad; empty otherwise
        CardRun Trips;    // the three of a Trip or of a FullHouse; empty otherwise
        PairSets Pairs;   // one pair (Pair, FullHouse) or two (TwoPair); empty otherwise

        BestHand() = default;
        BestHand(const BestHand& other) : BestHandRank(other.BestHandRank), Cards(other.Cards) { RepointSets(other); }
        BestHand(BestHand&& other) noexcept : BestHandRank(other.BestHandRank), Cards(std::move(other.Cards)) {
            RepointSets(other);
            other.ClearSets();
        }
        BestHand& operator=(const BestHand& other) {
            if (this != &other) {
                BestHandRank = other.BestHandRank;
                Cards = other.Cards;
                RepointSets(other);
            }
            return *this;
        }
        BestHand& operator=(BestHand&& other) noexcept {
            if (this != &other) {
                BestHandRank = other.BestHandRank;
                Cards = std::move(other.Cards);
                RepointSets(other);
                other.ClearSets();
            }
            return *this;
        }

        // "Pair", "Two Pair", ..., or the highest card's rank + " high".
        std::string HandRankString() const;

    private:
        // The sets of `other` sit at the same places among this hand's Cards.
        void RepointSets(const BestHand& other) {
            Quad.Repoint(other.Quad, other.Cards.data(), Cards.data());
            Trips.Repoint(other.Trips, other.Cards.data(), Cards.data());
            Pairs.Repoint(other.Pairs, other.Cards.data(), Cards.data());
        }
        void ClearSets() {
            Quad.clear();
            Trips.clear();
            Pairs.clear();
        }
    };

    struct TwoCardAnalysis {
        bool IsPair = false;
        bool IsSuited = false;
        bool IsPotentialStraight = false;
        CardRef LowCard;
        CardRef HighCard;
        int32_t RankDistance = 0;

        // Classifies the first two cards of the list (a starting hand, for the bots).
        static TwoCardAnalysis Analyze(const CardList& cards);
    };

    // Best hand of the union of both lists (at least five cards in all). More than
    // seven cards (the best possible Showdown hand) may hold several flush suits,
    // quads or separate runs: the best of them plays (a straight flush in any suit,
    // else the best flush, the highest quad, the highest run), laid out as always.
    static BestHand FindBestHand(const CardList& handCards, const CardList& communityCards);
    // All sleeve cards, then every player hand in order, with the community cards.
    static BestHand FindBestHand(const std::vector<CardList>& playerHands, const CardList& sleeveCards,
                                 const CardList& communityCards);
    static BestHand FindBestHand(const CardList& cards);

    // The first argument is called player, the second house; any two hands compare.
    static WinningHand GetWinner(const BestHand& player, const BestHand& house);
    static WinningHand GetHighCardWinner(std::span<const CardRef> playerCards, std::span<const CardRef> houseCards);
    static WinningHand GetHighPairWinner(const PairSets& playerPairs, const PairSets& housePairs);
    static WinningHand GetHighTripWinner(const BestHand& player, const BestHand& house);
    // Compares the keys under both iterators, then advances both.
    static WinningHand GetNextSetWinner(PairSets::const_iterator& playerItor, PairSets::const_iterator& houseItor);

    // The cards of the first suit (Spades, Hearts, Clubs, Diamonds) holding at least `minCardsInFlush`, in list order.
    static std::optional<CardList> GetFlushCards(const CardList& cards, int minCardsInFlush = 5);
    // The first complete five-card run of an ascending list (an ace may also play low), ascending.
    static std::optional<CardList> GetStraight_Best5Cards(const CardList& cards);
    // Groups of `numMatchingCards` consecutive equal-rank cards; a rank keeps its first group.
    static std::optional<CardSets> GetCardSets(const CardList& cards, int numMatchingCards);
    // Removes each card of `stripCards` from `baseCards` by identity (first occurrence).
    static void StripSet(CardList& baseCards, const CardList* stripCards);
    static CardList CombineSets(const CardList& a, const CardList& b);
    // First four consecutive cards of equal rank of an ascending list.
    static std::optional<CardList> GetQuad(const CardList& cards);
    // The last card of an ascending list (nullptr for an empty one).
    static CardRef GetHighCard(const CardList& cards);
};

using BestHand = HandDiscovery::BestHand;
using HandRank = HandDiscovery::BestHand::HandRank;
using WinningHand = HandDiscovery::WinningHand;

} // namespace holdem
