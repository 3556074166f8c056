#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

#include "rules/InlineCardList.h"

namespace holdem {

// The pairs of an evaluated hand: at most two, keyed by rank and iterated
// lowest rank first, like a sorted map, but stored in place. Each pair is a
// run of two cards of a list owned elsewhere (the hand's Cards), so like a
// run it is copied only by its owner, which re-points it.
class PairSets {
public:
    struct Entry {
        int32_t first = 0;  // the pair's rank
        CardRun second;
    };
    using const_iterator = const Entry*;

    PairSets() = default;
    PairSets(const PairSets&) = delete;
    PairSets& operator=(const PairSets&) = delete;

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    const Entry* begin() const { return _entries; }
    const Entry* end() const { return _entries + _size; }
    // The pair of `rank`, or nullptr.
    const CardRun* Find(int32_t rank) const {
        for (size_t i = 0; i < _size; ++i) {
            if (_entries[i].first == rank) return &_entries[i].second;
        }
        return nullptr;
    }
    bool contains(int32_t rank) const { return Find(rank) != nullptr; }

    // Adds the pair `cards[0]`, `cards[1]` (kept alive and in place by the
    // caller) in rank order; a rank already present or a third pair is
    // ignored. Pairs added lowest rank first go straight into their slot.
    [[gnu::always_inline]] void AppendInOrder(int32_t rank, const CardRef* cards) {
        if (_size == kCapacity) return;
        size_t i = _size;
        if (i > 0 && _entries[i - 1].first >= rank) {
            if (contains(rank)) return;
            for (; i > 0 && _entries[i - 1].first > rank; --i) {
                _entries[i].first = _entries[i - 1].first;
                _entries[i].second.Set(_entries[i - 1].second.data(), _entries[i - 1].second.size());
            }
        }
        _entries[i].first = rank;
        _entries[i].second.Set(cards, 2);
        ++_size;
    }
    void clear() {
        for (size_t i = 0; i < _size; ++i) {
            _entries[i].first = 0;
            _entries[i].second.clear();
        }
        _size = 0;
    }
    // Takes the pairs of `other` (whose cards sit at `otherBase`) for the same cards at `base`.
    void Repoint(const PairSets& other, const CardRef* otherBase, const CardRef* base) {
        clear();
        for (size_t i = 0; i < other._size; ++i) {
            _entries[i].first = other._entries[i].first;
            _entries[i].second.Repoint(other._entries[i].second, otherBase, base);
        }
        _size = other._size;
    }

private:
    static constexpr size_t kCapacity = 2;
    Entry _entries[kCapacity];
    size_t _size = 0;
};

} // namespace holdem
