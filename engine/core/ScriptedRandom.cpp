#include "engine/core/ScriptedRandom.h"

#include <algorithm>

namespace engine {

ScriptedRandom::ScriptedRandom(std::vector<int32_t> ints, std::vector<float> values, uint64_t fallbackSeed)
    : _ints(ints.begin(), ints.end()), _values(values.begin(), values.end()), _fallback(fallbackSeed) {}

float ScriptedRandom::Value() {
    ++_valuesDrawn;
    if (_values.empty()) return _fallback.Value();
    const float v = _values.front();
    _values.pop_front();
    return v;
}

int32_t ScriptedRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    // Every call is one draw, even an empty range, so scripts stay aligned with callers.
    ++_intsDrawn;
    if (_ints.empty()) return _fallback.Range(minInclusive, maxExclusive);
    const int32_t v = _ints.front();
    _ints.pop_front();
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::clamp(v, minInclusive, maxExclusive - 1);
}

} // namespace engine
