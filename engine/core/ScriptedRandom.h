#pragma once
#include <deque>
#include <vector>

#include "engine/core/Random.h"

namespace engine {

// A random source that answers from scripts, for tests and replays. Range(int)
// takes the next scripted int (clamped into the range), Value() the next
// scripted float; once a script runs dry the fallback generator answers.
class ScriptedRandom final : public Random {
public:
    explicit ScriptedRandom(std::vector<int32_t> ints = {}, std::vector<float> values = {},
                            uint64_t fallbackSeed = 1);
    void PushInt(int32_t v) { _ints.push_back(v); }
    void PushValue(float v) { _values.push_back(v); }
    float Value() override;
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override;
    using Random::Range;
    int IntsDrawn() const { return _intsDrawn; }
    int ValuesDrawn() const { return _valuesDrawn; }

private:
    std::deque<int32_t> _ints;
    std::deque<float> _values;
    SeededRandom _fallback;
    int _intsDrawn = 0;
    int _valuesDrawn = 0;
};

} // namespace engine
