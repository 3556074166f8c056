/*
 * Plays clips on mixer channels, or passes the voice calls to the silent device when no output
 * could be opened. The constructor settles that once in _open, so voice ids come from a single
 * source for the object's whole life. Start gets a cached chunk from ChunkFor, lets the mixer pick
 * a channel and records the pairing both ways: _channels from voice to channel, _channelVoice from
 * channel to voice. Stop, IsPlaying and SetGain go through these tables, so an id whose channel
 * was reused no longer reaches it.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/art/SoundSynth.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine::sdl {

namespace {
constexpr int kChannels = 32;

// Whether this machine has anything to play sound on: a sound server's socket or a sound card. Asking
// the sound libraries on a machine without either makes them print pages of errors.
bool SoundOutputLikely() {
    // A driver named in the environment settles the question without looking for hardware. The
    // error_code overloads below report a failed lookup as "not there" instead of throwing.
    if (const char* driver = SDL_getenv("SDL_AUDIODRIVER"); driver != nullptr && *driver != '\0') return true;
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    if (const char* server = SDL_getenv("PULSE_SERVER"); server != nullptr && *server != '\0') return true;
    if (const char* runtime = SDL_getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        const std::filesystem::path dir(runtime);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec))
            return true;
    }
    return false;
}
} // namespace

SdlAudioDevice::SdlAudioDevice() {
    if (!SoundOutputLikely()) {
        Log::Warning("No audio device (no sound card or sound server): the game runs silent");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device (") + SDL_GetError() + "): the game runs silent");
        return;
    }
    if (Mix_OpenAudio(_rate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("No audio device (") + Mix_GetError() + "): the game runs silent");
        // The destructor returns early while _open is false, so the subsystem has to be shut down
        // here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    // The device may run at another rate than asked for. ChunkFor compares clips with this rate
    // and synthesizes at it, so it must be the real one.
    if (freq > 0) _rate = freq;
    Mix_AllocateChannels(kChannels);
    // 0 marks a channel without a voice; real ids start at 1.
    _channelVoice.assign(kChannels, 0);
    _open = true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!_open) return;
    // Order matters: playback stops before the chunks go, and chunks are freed while the mixer is
    // still open. The sample memory in _buffers outlives both, as members are destroyed after this
    // body.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : _chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Touch() { _lastActivity = SDL_GetTicks64(); }

// Chunks are cached by clip name, so two clips with the same name share the sound of whichever was
// played first.
Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClip& clip) {
    auto it = _chunks.find(clip.Name());
    if (it != _chunks.end()) return it->second;
    std::vector<float> mono;
    if (clip.HasSamples() && clip.SampleRate() == _rate) {
        const int ch = std::max(1, clip.Channels());
        // Keeps the first channel of each frame and drops an incomplete last frame: stereo samples
        // 0.1, 0.2, 0.3, 0.4 become 0.1, 0.3.
        for (size_t i = 0; i + ch <= clip.Samples().size(); i += ch) mono.push_back(clip.Samples()[i]);
    } else {
        mono = art::SoundSynth::Make(clip.Name(), _rate);
    }
    // Stereo 16-bit, as the device was opened.
    std::vector<uint8_t> bytes(mono.size() * 4);
    auto* out = reinterpret_cast<int16_t*>(bytes.data());
    for (size_t i = 0; i < mono.size(); ++i) {
        // Clamping first keeps the result within 16 bits: 0.5 gives 16000, and 1.7 gives 32000
        // like 1.0.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32000.0f));
        out[i * 2] = v;
        out[i * 2 + 1] = v;
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes.data(), static_cast<Uint32>(bytes.size()));
    // The chunk points into these bytes without copying them. Moving the vector keeps its heap
    // block, so the pointer holds even when _buffers grows.
    _buffers.push_back(std::move(bytes));
    _chunks.emplace(clip.Name(), chunk);
    return chunk;
}

AudioDevice::VoiceId SdlAudioDevice::Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop,
                                           float offsetSeconds) {
    if (clip == nullptr) return 0;
    Touch();
    if (!_open) return _silent.Start(std::move(clip), gain, loop, offsetSeconds);
    Mix_Chunk* chunk = ChunkFor(*clip);
    if (chunk == nullptr) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    const VoiceId id = _next++;
    // A channel keeps the volume of its previous sound, so it is set on every start; gain 0.5
    // gives 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // A finished voice stays in the tables until its channel is reused. Forgetting it here keeps a
    // late Stop or SetGain from touching the new sound.
    if (VoiceId old = _channelVoice[channel]; old != 0) _channels.erase(old);
    _channelVoice[channel] = id;
    _channels[id] = channel;
    _gains[id] = gain;
    return id;
}

void SdlAudioDevice::Stop(VoiceId voice) {
    Touch();
    if (!_open) return _silent.Stop(voice);
    auto it = _channels.find(voice);
    if (it == _channels.end()) return;
    if (_channelVoice[it->second] == voice) {
        Mix_HaltChannel(it->second);
        _channelVoice[it->second] = 0;
    }
    _gains.erase(voice);
    _channels.erase(it);
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    if (!_open) return _silent.IsPlaying(voice);
    auto it = _channels.find(voice);
    return it != _channels.end() && _channelVoice[it->second] == voice && Mix_Playing(it->second) != 0;
}

void SdlAudioDevice::SetGain(VoiceId voice, float gain) {
    if (!_open) return _silent.SetGain(voice, gain);
    auto it = _channels.find(voice);
    if (it == _channels.end()) return;
    float& known = _gains[voice];
    // An unchanged level returns before Touch, so setting the same gain every frame does not count
    // as activity.
    if (std::abs(known - gain) < 1e-4f) return;
    known = gain;
    Touch();
    Mix_Volume(it->second, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::SetPaused(bool paused) {
    Touch();
    if (!_open) return _silent.SetPaused(paused);
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void SdlAudioDevice::Advance(float seconds) {
    // An open device plays in real time by itself; only the silent one must be told how much time
    // passed.
    if (!_open) _silent.Advance(seconds);
}

} // namespace engine::sdl
