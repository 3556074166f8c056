/*
 * Draws random numbers from a four-word state and tracks which source is current. A seed is spread
 * over the state, NextU64 steps it, and Value and the integer Range cut their results from its
 * upper bits. CurrentRandom falls back to a generator built on first use while none is installed.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

SeededRandom::SeededRandom(uint64_t seed) { Reseed(seed); }

void SeededRandom::Reseed(uint64_t seed) {
    // SplitMix advances the local seed on each call, so the words differ and no seed can give the
    // all-zero state, which NextU64 would never leave.
    for (auto& s : _state) s = SplitMix(seed);
}

uint64_t SeededRandom::NextU64() {
    const uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    const uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
}

float SeededRandom::Value() {
    // 24 random bits over 2^24 - 1 steps: both 0 and 1 can come up.
    return static_cast<float>(NextU64() >> 40) * (1.0f / 16777215.0f);
}

int32_t SeededRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift: unbiased enough for spans far below 2^32.
    const uint64_t r = NextU64() >> 32;
    // With Range(10, 14) span is 4, and r = 0x80000000 gives 2^33 >> 32 = 2, so the result is 12.
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>((r * span) >> 32));
}

namespace {
Random* g_current = nullptr;
SeededRandom& ProcessDefault() {
    static SeededRandom instance{std::random_device{}()};
    return instance;
}
} // namespace

Random& CurrentRandom() { return g_current ? *g_current : ProcessDefault(); }

// Not owned: whoever installs a source must restore the previous one before freeing it.
Random* SetCurrentRandom(Random* random) {
    Random* previous = g_current;
    g_current = random;
    return previous;
}

} // namespace engine
