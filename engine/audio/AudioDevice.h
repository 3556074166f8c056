#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// What the audio system needs from the sound hardware: start a clip, stop it, tell whether it still
// plays, set its gain, pause everything. Delays, mixer levels and the global pause are worked out by
// the AudioSystem above, so a device only starts, stops and mixes clips.
class AudioDevice {
public:
    using VoiceId = uint64_t; // 0 is no voice

    virtual ~AudioDevice() = default;

    // Starts `clip` at `gain` (linear), `offsetSeconds` into it (a start that was due a moment ago).
    // Returns 0 when the clip cannot be played.
    virtual VoiceId Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop, float offsetSeconds) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPaused(bool paused) = 0;
    // Time that passed while not paused, in seconds. A device that mixes in real time can ignore it.
    virtual void Advance(float seconds) { (void)seconds; }
};

} // namespace engine
