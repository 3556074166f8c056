/*
 * Plays clips as voices on a device and keeps their delays, gains and the pause. Play records a
 * voice and starts it or leaves it waiting; Update, the one place where time moves, advances
 * mixers and device, starts voices that are due, drops finished ones and refreshes gains. Play,
 * IsPlaying and SetPaused call Update first, so they act on the present state. A voice with device
 * voice 0 has not started.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

namespace engine {

// The clock is read here so that the first Update does not count all the time since the clock's
// zero point.
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device, TimeSource now)
    : _device(device != nullptr ? std::move(device) : std::make_unique<NullAudioDevice>()),
      _now(std::move(now)),
      _last(_now ? _now() : 0.0) {}

AudioSystem::~AudioSystem() {
    for (auto& [handle, v] : _voices) {
        if (v.DeviceVoice != 0) _device->Stop(v.DeviceVoice);
    }
}

std::unique_ptr<AudioSystem> AudioSystem::WithClock(std::unique_ptr<AudioDevice> device, const Clock& clock) {
    // Only a pointer is captured, so the clock must outlive the system.
    const Clock* c = &clock;
    return std::make_unique<AudioSystem>(std::move(device), [c] {
        return std::chrono::duration<double>(c->UtcNow().time_since_epoch()).count();
    });
}

std::unique_ptr<AudioSystem> AudioSystem::Headless(const Clock& clock) {
    return WithClock(std::make_unique<NullAudioDevice>(), clock);
}

AudioSystem* AudioSystem::Find() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->FindService<AudioSystem>() : nullptr;
}

AudioMixer& AudioSystem::Mixer(const std::string& name) {
    auto& slot = _mixers[name];
    if (slot == nullptr) slot = std::make_unique<AudioMixer>(name);
    return *slot;
}

AudioMixer* AudioSystem::FindMixer(const std::string& name) const {
    auto it = _mixers.find(name);
    return it != _mixers.end() ? it->second.get() : nullptr;
}

// A volume that is not finite counts as silence, and no output means unity gain. Volume 0.5 into a
// group at -20 dB gives 0.05.
float AudioSystem::GainOf(const Voice& v) const {
    const float volume = std::isfinite(v.Settings.Volume) ? std::clamp(v.Settings.Volume, 0.0f, 1.0f) : 0.0f;
    return volume * (v.Settings.Output != nullptr ? v.Settings.Output->EffectiveGain() : 1.0f);
}

void AudioSystem::StartDue(Voice& v, float overshoot) {
    v.DelayRemaining = 0.0f;
    v.DeviceVoice = _device->Start(v.Clip, GainOf(v), v.Settings.Loop, overshoot);
}

AudioSystem::VoiceHandle AudioSystem::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                                           float delaySeconds) {
    if (clip == nullptr) return 0;
    // Settles elapsed time before the voice exists; otherwise the next Update would take that time
    // off its delay too.
    Update();
    const VoiceHandle handle = _next++;
    Voice& v = _voices[handle];
    v.Clip = std::move(clip);
    v.Settings = settings;
    const float delay = std::isfinite(delaySeconds) ? delaySeconds : 0.0f;
    if (delay > 0.0f) {
        v.DelayRemaining = delay;
    } else if (!_paused) {
        StartDue(v, 0.0f);
        // The caller still gets the handle, but it names no voice, so IsPlaying is false and Stop
        // does nothing.
        if (v.DeviceVoice == 0) _voices.erase(handle);
    }
    // Started while paused: it waits, like everything else, for the pause to end.
    return handle;
}

void AudioSystem::Stop(VoiceHandle voice) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    // A voice still waiting has nothing on the device to stop; erasing it cancels the start.
    if (it->second.DeviceVoice != 0) _device->Stop(it->second.DeviceVoice);
    _voices.erase(it);
}

bool AudioSystem::IsPlaying(VoiceHandle voice) {
    Update();
    return _voices.contains(voice);
}

void AudioSystem::SetVolume(VoiceHandle voice, float volume) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    it->second.Settings.Volume = volume;
    if (it->second.DeviceVoice != 0) _device->SetGain(it->second.DeviceVoice, GainOf(it->second));
}

void AudioSystem::SetOutput(VoiceHandle voice, AudioMixerGroup* group) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    it->second.Settings.Output = group;
    if (it->second.DeviceVoice != 0) _device->SetGain(it->second.DeviceVoice, GainOf(it->second));
}

void AudioSystem::SetPaused(bool paused) {
    Update(); // time up to now counts as played (or paused) as it was
    if (paused == _paused) return;
    _paused = paused;
    _device->SetPaused(paused);
    // Starts the voices that were played during the pause without waiting for the next update.
    if (!paused) Update();
}

void AudioSystem::Update() {
    // Without a time source no time ever passes, so delays and timed fades stand still.
    const double now = _now ? _now() : _last;
    // A clock set backwards gives no time, rather than negative time.
    const float elapsed = static_cast<float>(std::max(0.0, now - _last));
    _last = now;

    // Runs outside the pause check, so mixer fades continue while voices are paused.
    for (auto& [name, mixer] : _mixers) mixer->Advance(elapsed);

    if (!_paused) {
        // Must precede the starts below: a voice starting now already gets its share of this time
        // as an offset, and would otherwise be advanced twice.
        _device->Advance(elapsed);
        for (auto& [handle, v] : _voices) {
            if (v.DeviceVoice != 0) continue;
            v.DelayRemaining -= elapsed;
            // With 0.1 s left and 0.25 s elapsed the remainder is -0.15, so the clip starts 0.15 s
            // in and stays on schedule.
            if (v.DelayRemaining <= 0.0f) StartDue(v, -v.DelayRemaining);
        }
        // Voices end when the device has played them out (or could not start them).
        std::erase_if(_voices, [&](const auto& entry) {
            const Voice& v = entry.second;
            // After a failed start the delay is 0 and there is no device voice, so the entry is
            // not waiting and gets removed.
            const bool waiting = v.DeviceVoice == 0 && v.DelayRemaining > 0.0f;
            return !waiting && (v.DeviceVoice == 0 || !_device->IsPlaying(v.DeviceVoice));
        });
    }

    // Group volumes may have changed through fades or SetFloat, which do not reach the device by
    // themselves.
    for (auto& [handle, v] : _voices) {
        if (v.DeviceVoice != 0) _device->SetGain(v.DeviceVoice, GainOf(v));
    }
}

} // namespace engine
