#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"

struct Mix_Chunk;

namespace engine::sdl {

// Sound through SDL_mixer: one mixer channel per playing voice, its volume the voice's gain (the
// audio system folds the mixers' dB levels and snapshot fades into it). Clips that carry samples play
// those; clips known only by name get the sound the synth makes for that name, made on first use.
// With no audio device the game runs silent, keeping time like the null device, after one warning.
class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool HasDevice() const { return _open; }

    VoiceId Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop, float offsetSeconds) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPaused(bool paused) override;
    void Advance(float seconds) override;

    // When (SDL ticks, ms) a voice last started, stopped or changed level: for a while after that
    // (fades, delayed starts) the window keeps updating the audio even when nothing on screen moves.
    uint64_t LastActivityTicks() const { return _lastActivity; }

private:
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    void Touch();

    bool _open = false;
    int _rate = 44100;
    NullAudioDevice _silent;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::vector<std::vector<uint8_t>> _buffers; // chunk memory, owned here
    std::map<VoiceId, int> _channels;
    std::vector<VoiceId> _channelVoice;
    std::map<VoiceId, float> _gains;
    VoiceId _next = 1;
    uint64_t _lastActivity = 0;
};

} // namespace engine::sdl
