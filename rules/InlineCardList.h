#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "rules/CardModel.h"

namespace holdem {

// A short list of card references stored in place: the lists inside an
// evaluated hand (never more than five cards) cost no heap allocation.
// Reads like a CardList and converts to one.
template <size_t Capacity>
class InlineCardList {
public:
    using value_type = CardRef;
    using const_iterator = const CardRef*;

    InlineCardList() = default;
    InlineCardList(const InlineCardList&) = default;
    InlineCardList& operator=(const InlineCardList&) = default;
    // A moved-from list is empty, not a list of null cards.
    InlineCardList(InlineCardList&& other) noexcept : _cards(std::move(other._cards)), _size(other._size) {
        other._size = 0;
    }
    InlineCardList& operator=(InlineCardList&& other) noexcept {
        if (this != &other) {
            _cards = std::move(other._cards);
            _size = other._size;
            other._size = 0;
        }
        return *this;
    }
    InlineCardList(std::initializer_list<CardRef> cards) {
        for (const CardRef& c : cards) push_back(c);
    }

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    static constexpr size_t capacity() { return Capacity; }
    const CardRef& operator[](size_t i) const { return _cards[i]; }
    const CardRef& front() const { return _cards[0]; }
    const CardRef& back() const { return _cards[_size - 1]; }
    const CardRef* data() const { return _cards.data(); }
    const CardRef* begin() const { return _cards.data(); }
    const CardRef* end() const { return _cards.data() + _size; }

    // Ignores cards beyond the capacity rather than writing past it.
    void push_back(const CardRef& card) {
        if (_size < Capacity) _cards[_size++] = card;
    }
    void clear() {
        for (size_t i = 0; i < _size; ++i) _cards[i].reset();
        _size = 0;
    }

    CardList ToList() const { return CardList(begin(), end()); }
    operator CardList() const { return ToList(); }
    operator std::span<const CardRef>() const { return {data(), size()}; }

private:
    std::array<CardRef, Capacity> _cards{};
    uint8_t _size = 0;
};

} // namespace holdem
