#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <utility>

#include "rules/CardModel.h"

namespace holdem {

// The read side shared by the in-place card lists below: a derived list gives
// data() and size(); this makes it read like a CardList and convert to one.
template <class Derived>
class CardListReader {
public:
    using value_type = CardRef;
    using const_iterator = const CardRef*;

    bool empty() const { return Self().size() == 0; }
    // Past the end reads as no card rather than as a stale slot.
    const CardRef& operator[](size_t i) const { return i < Self().size() ? Self().data()[i] : NoCard(); }
    const CardRef& front() const { return (*this)[0]; }
    const CardRef& back() const { return empty() ? NoCard() : Self().data()[Self().size() - 1]; }
    const CardRef* begin() const { return Self().data(); }
    const CardRef* end() const { return Self().data() + Self().size(); }

    CardList ToList() const { return CardList(begin(), end()); }
    operator CardList() const { return ToList(); }
    operator std::span<const CardRef>() const { return {Self().data(), Self().size()}; }

private:
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
    static const CardRef& NoCard() {
        static const CardRef none;
        return none;
    }
};

// A short list of card references stored in place: the lists inside an
// evaluated hand (never more than five cards) cost no heap allocation.
// Reads like a CardList and converts to one.
//
// Only the first size() slots hold live references: an empty list costs
// nothing to make or drop, which matters because every evaluation returns
// four of them. Slots past the end are never read or destroyed.
template <size_t Capacity>
class InlineCardList : public CardListReader<InlineCardList<Capacity>> {
public:

    InlineCardList() noexcept {}
    InlineCardList(const InlineCardList& other) { AssignRange(other.data(), other.size()); }
    InlineCardList& operator=(const InlineCardList& other) {
        if (this != &other) {
            clear();
            AssignRange(other.data(), other.size());
        }
        return *this;
    }
    // A moved-from list is empty, not a list of null cards.
    InlineCardList(InlineCardList&& other) noexcept { TakeFrom(other); }
    InlineCardList& operator=(InlineCardList&& other) noexcept {
        if (this != &other) {
            clear();
            TakeFrom(other);
        }
        return *this;
    }
    InlineCardList(std::initializer_list<CardRef> cards) {
        for (const CardRef& c : cards) push_back(c);
    }
    ~InlineCardList() { clear(); }

    size_t size() const { return _size; }
    static constexpr size_t capacity() { return Capacity; }
    const CardRef* data() const { return _cards; }

    // Ignores cards beyond the capacity rather than writing past it.
    void push_back(const CardRef& card) {
        if (_size < Capacity) {
            ::new (static_cast<void*>(_cards + _size)) CardRef(card);
            ++_size;
        }
    }
    // Appends copies of `cards[0 .. count)` (clipped to the capacity) in one go.
    [[gnu::always_inline]] void AssignRange(const CardRef* cards, size_t count) {
        if (count > Capacity - _size) count = Capacity - _size;
        CardRef* out = _cards + _size;
        for (size_t i = 0; i < count; ++i) ::new (static_cast<void*>(out + i)) CardRef(cards[i]);
        _size = static_cast<uint8_t>(_size + count);
    }
    // Appends copies of `*cards[0] .. *cards[Count - 1]`; does nothing when they would not fit.
    template <size_t Count>
    [[gnu::always_inline]] void AppendRefs(const CardRef* const* cards) {
        static_assert(Count <= Capacity);
        if (_size > Capacity - Count) return;
        CardRef* out = _cards + _size;
        // Kept a loop on purpose: unrolled, the five copies measure a good deal
        // slower in the evaluation benchmark, though they run fewer instructions.
#pragma GCC unroll 1
        for (size_t i = 0; i < Count; ++i) ::new (static_cast<void*>(out + i)) CardRef(*cards[i]);
        _size = static_cast<uint8_t>(_size + Count);
    }
    void clear() {
        for (size_t i = _size; i-- > 0;) _cards[i].~CardRef();
        _size = 0;
    }

private:
    void TakeFrom(InlineCardList& other) noexcept {
        for (size_t i = 0; i < other._size; ++i) ::new (static_cast<void*>(_cards + i)) CardRef(std::move(other._cards[i]));
        _size = other._size;
        other.clear();
    }

    // A union leaves the slots unconstructed; the list constructs and
    // destroys exactly the first _size of them.
    union {
        CardRef _cards[Capacity];
    };
    uint8_t _size = 0;
};

// Consecutive cards of a list owned elsewhere, read in place. The quad, trip
// and pair lists of an evaluated hand are always a run of its five Cards, so
// they share those references instead of holding (and counting) their own.
// A run cannot be copied on its own, because it would outlive its cards; its
// owner re-points it when it is copied or moved (see BestHand).
class CardRun : public CardListReader<CardRun> {
public:

    CardRun() = default;
    CardRun(const CardRun&) = delete;
    CardRun& operator=(const CardRun&) = delete;

    size_t size() const { return _size; }
    const CardRef* data() const { return _first; }

    // Reads `cards[0 .. count)`; the caller keeps them alive and in place.
    [[gnu::always_inline]] void Set(const CardRef* cards, size_t count) {
        _first = count > 0 ? cards : nullptr;
        _size = static_cast<uint8_t>(count);
    }
    void clear() { Set(nullptr, 0); }
    // Takes `other`'s place among the cards at `otherBase`, for the same cards at `base`.
    void Repoint(const CardRun& other, const CardRef* otherBase, const CardRef* base) {
        if (other._size == 0) {
            clear();
        } else {
            Set(base + (other._first - otherBase), other._size);
        }
    }

private:
    const CardRef* _first = nullptr;
    uint8_t _size = 0;
};

} // namespace holdem
