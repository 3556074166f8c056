#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

#include "rules/InlineCardList.h"

namespace holdem {

// The pairs of an evaluated hand: at most two, keyed by rank and iterated
// lowest rank first, like a sorted map, but stored in place.
class PairSets {
public:
    struct Entry {
        int32_t first = 0;  // the pair's rank
        InlineCardList<2> second;
    };
    using const_iterator = const Entry*;

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    const Entry* begin() const { return _entries; }
    const Entry* end() const { return _entries + _size; }
    // The pair of `rank`, or nullptr.
    const InlineCardList<2>* Find(int32_t rank) const {
        for (size_t i = 0; i < _size; ++i) {
            if (_entries[i].first == rank) return &_entries[i].second;
        }
        return nullptr;
    }
    bool contains(int32_t rank) const { return Find(rank) != nullptr; }

    // Adds a pair in rank order; a rank already present or a third pair is ignored.
    void emplace(int32_t rank, const InlineCardList<2>& cards) {
        if (_size == kCapacity || contains(rank)) return;
        size_t i = _size;
        while (i > 0 && _entries[i - 1].first > rank) {
            _entries[i] = std::move(_entries[i - 1]);
            --i;
        }
        _entries[i].first = rank;
        _entries[i].second = cards;
        ++_size;
    }
    // Adds the pair of `cards[0]` and `cards[1]`; built straight in its slot
    // when the caller adds pairs lowest rank first, as the evaluator does.
    [[gnu::always_inline]] void AppendInOrder(int32_t rank, const CardRef* cards) {
        if (_size == kCapacity) return;
        if (_size > 0 && _entries[_size - 1].first >= rank) {
            InlineCardList<2> pair;
            pair.AssignRange(cards, 2);
            emplace(rank, pair);
            return;
        }
        Entry& e = _entries[_size++];
        e.first = rank;
        e.second.AssignRange(cards, 2);
    }
    void clear() {
        for (size_t i = 0; i < _size; ++i) {
            _entries[i].first = 0;
            _entries[i].second.clear();
        }
        _size = 0;
    }

private:
    static constexpr size_t kCapacity = 2;
    Entry _entries[kCapacity];
    size_t _size = 0;
};

} // namespace holdem
