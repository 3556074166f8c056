#pragma once
#include <cstdint>

namespace engine {

// The game's source of randomness. Value() is inclusive at both ends, the int
// range excludes its upper bound, the float range includes it.
class Random {
public:
    virtual ~Random() = default;
    virtual float Value() = 0;
    virtual int32_t Range(int32_t minInclusive, int32_t maxExclusive) = 0;
    virtual float Range(float minInclusive, float maxInclusive);
};

// Deterministic generator (xoshiro256**): the same seed gives the same session.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(uint64_t seed);
    void Reseed(uint64_t seed);
    float Value() override;
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override;
    using Random::Range;
    uint64_t NextU64();

private:
    uint64_t _state[4]{};
};

// The random source of the current runtime; outside any runtime a process-wide
// generator seeded from the system's entropy.
Random& CurrentRandom();
// Installs `random` as current (nullptr restores the process default) and
// returns what was current before, so callers can restore it.
Random* SetCurrentRandom(Random* random);

} // namespace engine
