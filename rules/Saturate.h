#pragma once
#include <cstdint>
#include <limits>

namespace holdem {

// Amounts are 32-bit: a sum or product that would pass the range stops at its
// end instead of wrapping. Callers compute in 64 bits and narrow through this.
constexpr int32_t SaturateInt32(int64_t v) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v < lo ? lo : (v > hi ? hi : v));
}

} // namespace holdem
