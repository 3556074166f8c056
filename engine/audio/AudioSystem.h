#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioClip;
class Clock;

// The runtime's audio service: owns the device and the mixers, runs delayed starts, applies mixer
// levels to what plays, and holds the global pause. Time comes from a time source in seconds (the
// runtime's clock), and the system catches up with it whenever it is used, so headless runs on a
// manual clock and windowed runs on the wall clock behave alike.
class AudioSystem {
public:
    using TimeSource = std::function<double()>;
    using VoiceHandle = uint64_t; // 0 is none

    struct VoiceSettings {
        float Volume = 1.0f;
        bool Loop = false;
        AudioMixerGroup* Output = nullptr;
    };

    AudioSystem(std::unique_ptr<AudioDevice> device, TimeSource now);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Timed by a clock that outlives the system (the runtime's).
    static std::unique_ptr<AudioSystem> WithClock(std::unique_ptr<AudioDevice> device, const Clock& clock);
    static std::unique_ptr<AudioSystem> Headless(const Clock& clock);
    // The current runtime's audio system, if it has one.
    static AudioSystem* Find();

    AudioDevice& Device() { return *_device; }

    // The mixer of that name, made on first use; mixers live as long as the system.
    AudioMixer& Mixer(const std::string& name);
    AudioMixer* FindMixer(const std::string& name) const;

    // Plays `clip` after `delaySeconds` (at once when 0 or less). Returns 0 for no clip.
    VoiceHandle Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, float delaySeconds = 0.0f);
    void Stop(VoiceHandle voice);
    // True from Play until the clip has played out or is stopped, during its delay and while paused.
    bool IsPlaying(VoiceHandle voice);
    void SetVolume(VoiceHandle voice, float volume);
    // The output group of a voice while it lives.
    void SetOutput(VoiceHandle voice, AudioMixerGroup* group);

    // The global pause: every voice and pending delay halts and resumes together. Mixer transitions
    // keep their own time.
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }

    // Catches up with the time source: mixer transitions, delays, finished voices, gains.
    void Update();

private:
    struct Voice {
        std::shared_ptr<const AudioClip> Clip;
        VoiceSettings Settings;
        float DelayRemaining = 0.0f;
        AudioDevice::VoiceId DeviceVoice = 0;
    };
    float GainOf(const Voice& v) const;
    void StartDue(Voice& v, float overshoot);

    std::unique_ptr<AudioDevice> _device;
    TimeSource _now;
    double _last;
    bool _paused = false;
    std::map<std::string, std::unique_ptr<AudioMixer>> _mixers;
    std::map<VoiceHandle, Voice> _voices;
    VoiceHandle _next = 1;
};

} // namespace engine
