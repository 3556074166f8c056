/*
 * Simulates playback without sound by keeping each voice in a map with a position in seconds.
 * Position moves only in Advance, and being in the map is what counts as playing. Start and
 * Advance therefore both end by reaping the voices that have reached their clip's length.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

AudioDevice::VoiceId NullAudioDevice::Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop,
                                            float offsetSeconds) {
    if (clip == nullptr) return 0;
    ++_starts;
    const VoiceId id = _next++;
    _voices[id] = Voice{std::move(clip), gain, loop, std::max(0.0f, offsetSeconds)};
    // An offset at or past the end drops the new voice here, though its id is still returned and
    // the start counted.
    ReapFinished();
    return id;
}

void NullAudioDevice::SetGain(VoiceId voice, float gain) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.Gain = gain;
}

void NullAudioDevice::Advance(float seconds) {
    if (_paused || seconds <= 0.0f) return;
    for (auto& [id, v] : _voices) {
        v.Position += seconds;
        const float length = v.Clip->Length();
        // For a looping 2 s clip, position 1.5 plus a step of 1 gives 2.5, which wraps to 0.5.
        if (v.Loop && length > 0.0f) v.Position = std::fmod(v.Position, length);
    }
    ReapFinished();
}

void NullAudioDevice::ReapFinished() {
    std::erase_if(_voices, [](const auto& entry) {
        const Voice& v = entry.second;
        const float length = v.Clip->Length();
        // A looping clip with no length could never end; it is dropped like an empty one.
        return (!v.Loop || length <= 0.0f) && v.Position >= length;
    });
}

const NullAudioDevice::Voice* NullAudioDevice::FindPlaying(const std::string& clipName) const {
    for (const auto& [id, v] : _voices) {
        if (v.Clip->Name() == clipName) return &v;
    }
    return nullptr;
}

} // namespace engine
