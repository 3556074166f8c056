#include "engine/audio/AudioClip.h"

#include <cmath>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : _name(std::move(name)), _length(std::isfinite(lengthSeconds) && lengthSeconds > 0.0f ? lengthSeconds : 0.0f) {}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int32_t sampleRate, int32_t channels)
    : _name(std::move(name)), _samples(std::move(samples)), _sampleRate(sampleRate), _channels(channels) {
    if (_sampleRate <= 0 || _channels <= 0) {
        // Samples without a valid format cannot be played; keep the clip silent rather than divide by zero.
        _samples.clear();
        _sampleRate = 0;
        _channels = 0;
        return;
    }
    _samples.resize(_samples.size() - _samples.size() % static_cast<size_t>(_channels)); // whole frames only
    _length = static_cast<float>(static_cast<double>(_samples.size() / static_cast<size_t>(_channels)) / _sampleRate);
}

} // namespace engine
