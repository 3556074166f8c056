/*
 * Converts between short text and card objects so that tests can state and compare hands as
 * strings. Reading is strict and throws on a bad word, while printing puts a question mark for a
 * rank or suit outside its range.
 */
#pragma once
// Cards written as text for tests: "As" ace of spades, "Th" or "10h" ten of hearts, "2c", "9d".
// Every card is a new object.
#include <sstream>
#include <stdexcept>
#include <string>

#include "rules/CardModel.h"

namespace holdem::testing {

inline CardRef Card(std::string text) {
    static const std::string ranks = "23456789TJQKA";
    // A letter's position is cast straight to CardSuit, so this order must match the enum's
    // values.
    static const std::string suits = "shcd";
    if (text.rfind("10", 0) == 0) text.replace(0, 2, "T");
    if (text.size() != 2) throw std::invalid_argument("bad card " + text);
    const auto r = ranks.find(text[0]);
    const auto s = suits.find(text[1]);
    if (r == std::string::npos || s == std::string::npos) throw std::invalid_argument("bad card " + text);
    // The position plus 2 is the rank: '2' at 0 gives 2, 'A' at 12 gives 14.
    return MakeShared<CardModel>(static_cast<CardModel::CardSuit>(s), static_cast<CardModel::CardRank>(r + 2));
}

inline CardList Cards(const std::string& text) {
    CardList list;
    std::istringstream in(text);
    std::string word;
    while (in >> word) list.push_back(Card(word));
    return list;
}

inline std::string Text(const CardModel& c) {
    // Two filler characters let the rank index the string directly, so 14 finds 'A'.
    static const std::string ranks = "??23456789TJQKA";
    static const std::string suits = "shcd";
    const int r = c.Rank_Int();
    const int s = c.Suit_Int();
    std::string t;
    t += (r >= 0 && r < 15) ? ranks[static_cast<size_t>(r)] : '?';
    t += (s >= 0 && s < 4) ? suits[static_cast<size_t>(s)] : '?';
    return t;
}

template <typename List>
std::string Text(const List& list) {
    std::string t;
    for (const auto& c : list) {
        if (!t.empty()) t += ' ';
        // Each element is dereferenced, so the list must hold no null card.
        t += Text(*c);
    }
    return t;
}

} // namespace holdem::testing
