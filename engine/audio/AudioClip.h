#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: a name, a length and, when it was loaded or generated, its samples (interleaved floats in
// [-1, 1]). Headless runs use clips without samples; only the length matters to them.
class AudioClip {
public:
    AudioClip(std::string name, float lengthSeconds);
    AudioClip(std::string name, std::vector<float> samples, int32_t sampleRate, int32_t channels);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool HasSamples() const { return !_samples.empty(); }
    const std::vector<float>& Samples() const { return _samples; }
    int32_t SampleRate() const { return _sampleRate; }
    int32_t Channels() const { return _channels; }

private:
    std::string _name;
    float _length = 0.0f;
    std::vector<float> _samples;
    int32_t _sampleRate = 0;
    int32_t _channels = 0;
};

} // namespace engine
