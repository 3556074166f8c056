#pragma once
#include <map>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

// A device that makes no sound but keeps time: a voice plays for its clip's length of advanced time
// (for ever when it loops). Headless runs and tests use it; tests can look at what plays and how loud.
class NullAudioDevice final : public AudioDevice {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> Clip;
        float Gain = 1.0f;
        bool Loop = false;
        float Position = 0.0f;
    };

    VoiceId Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop, float offsetSeconds) override;
    void Stop(VoiceId voice) override { _voices.erase(voice); }
    bool IsPlaying(VoiceId voice) const override { return _voices.contains(voice); }
    void SetGain(VoiceId voice, float gain) override;
    void SetPaused(bool paused) override { _paused = paused; }
    void Advance(float seconds) override;

    bool IsPaused() const { return _paused; }
    const std::map<VoiceId, Voice>& Voices() const { return _voices; }
    // The voice playing `clipName`, if one does.
    const Voice* FindPlaying(const std::string& clipName) const;
    int32_t StartCount() const { return _starts; }

private:
    void ReapFinished();

    std::map<VoiceId, Voice> _voices;
    VoiceId _next = 1;
    bool _paused = false;
    int32_t _starts = 0;
};

} // namespace engine
