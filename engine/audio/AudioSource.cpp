/*
 * Ties a component to one voice of the current AudioSystem. Start stops the old voice and asks the
 * system for a new one; the late tick then passes on volume and routing until the voice ends. The
 * stored system pointer is compared with the live one before use, since it may outlast its
 * runtime.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void AudioSource::Play() { Start(0.0f); }

void AudioSource::PlayDelayed(float seconds) { Start(seconds); }

void AudioSource::Start(float delay) {
    // Comes before the checks, so a failed start still silences the previous sound.
    Stop();
    if (Clip == nullptr) {
        Log::Warning("AudioSource on " + Object().Name() + " has no clip to play");
        return;
    }
    AudioSystem* system = AudioSystem::Find();
    if (system == nullptr) {
        Log::Warning("No audio system: " + Object().Name() + " stays silent");
        return;
    }
    _system = system;
    _voice = system->Play(Clip, AudioSystem::VoiceSettings{Volume, Loop, OutputAudioMixerGroup}, delay);
}

void AudioSource::Stop() {
    // The system of a finished runtime is gone; only a live one is told.
    if (_voice != 0 && _system != nullptr && _system == AudioSystem::Find()) _system->Stop(_voice);
    _voice = 0;
    _system = nullptr;
}

bool AudioSource::IsPlaying() const {
    if (_voice == 0 || _system == nullptr || _system != AudioSystem::Find()) return false;
    return _system->IsPlaying(_voice);
}

void AudioSource::OnLateTick(float) {
    if (_voice == 0 || _system == nullptr || _system != AudioSystem::Find()) return;
    // Lets delays and fades progress even if nothing else calls the system this frame.
    _system->Update();
    if (!_system->IsPlaying(_voice)) {
        // Forgetting the ended voice lets later ticks return early.
        _voice = 0;
        return;
    }
    // Volume and routing may change while the sound plays.
    _system->SetVolume(_voice, Volume);
    _system->SetOutput(_voice, OutputAudioMixerGroup);
}

} // namespace engine
