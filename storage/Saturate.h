#pragma once
#include <cstdint>
#include <limits>
#include <type_traits>

namespace holdem {

// Updates of stored counters and sums that stop at the ends of their range. A stored record may hold any
// value a hand edit or a long life put there; the next round must never wrap it around (nor overflow, which
// is undefined for signed numbers).
struct Saturate {
    template <class T>
    static void Increment(T& value) {
        static_assert(std::is_integral_v<T>);
        if (value < std::numeric_limits<T>::max()) ++value;
    }

    template <class T>
    static void Add(T& value, int64_t delta) {
        static_assert(std::is_integral_v<T>);
        T result{};
        if (!__builtin_add_overflow(value, delta, &result)) {
            value = result;
            return;
        }
        value = delta > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
};

} // namespace holdem
