#pragma once
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

// Plays its clip through the runtime's AudioSystem. One sound at a time: playing again restarts it.
// Disabling or destroying the source stops its sound (and a delayed start that has not begun).
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> Clip;
    float Volume = 1.0f; // linear, 0..1
    bool Loop = false;
    AudioMixerGroup* OutputAudioMixerGroup = nullptr;

    void Play();
    void PlayDelayed(float seconds);
    void Stop();
    bool IsPlaying() const;

protected:
    void OnLateTick(float dt) override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    void Start(float delay);

    AudioSystem::VoiceHandle _voice = 0;
    AudioSystem* _system = nullptr; // the system the voice belongs to
};

} // namespace engine
