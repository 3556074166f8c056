/*
 * Plays clips through the SDL sound device, first by calling the device itself and then through
 * the audio system and a mixer group above it. The device hands out a voice id for each clip it
 * starts, and later calls use that id to change, stop or query the voice. Nothing is listened to;
 * the tests check only voice states and the computed gain.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"

namespace engine::sdl {
namespace {

// SDL's dummy sound driver: a device that mixes for real and plays to nowhere.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    // Must run before a device is constructed in the test body. The last argument replaces a value
    // already set in the environment.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlAudioDeviceTest, ClipsKnownByNameGetTheirSoundAndPlayStopAndLoop) {
    SdlAudioDevice device;
    ASSERT_TRUE(device.HasDevice());
    const auto click = std::make_shared<AudioClip>("Click_Deal", 0.5f);
    const auto music = std::make_shared<AudioClip>("Show_Main", 120.0f);
    // The loop first: making its samples takes a while, and the short click must not be over before
    // it is looked at.
    const AudioDevice::VoiceId m = device.Start(music, 0.5f, true, 0.0f);
    const AudioDevice::VoiceId a = device.Start(click, 1.0f, false, 0.0f);
    // Zero is the id for no voice, which is also what starting a null clip returns at the end.
    ASSERT_NE(a, 0u);
    ASSERT_NE(m, 0u);
    EXPECT_TRUE(device.IsPlaying(a));
    EXPECT_TRUE(device.IsPlaying(m));
    device.SetGain(m, 0.1f);
    device.Stop(a);
    EXPECT_FALSE(device.IsPlaying(a));
    EXPECT_TRUE(device.IsPlaying(m)) << "the other voice goes on";
    // The loop is stopped after a pause and resume, so its id must still be valid then.
    device.SetPaused(true);
    device.SetPaused(false);
    device.Stop(m);
    EXPECT_FALSE(device.IsPlaying(m));
    EXPECT_EQ(device.Start(nullptr, 1.0f, false, 0.0f), 0u);
}

TEST_F(SdlAudioDeviceTest, TheMixersLevelsReachThePlayingVoice) {
    ManualClock clock;
    auto owned = std::make_unique<SdlAudioDevice>();
    // Checked before the move, which leaves this pointer null.
    ASSERT_TRUE(owned->HasDevice());
    // The lambda holds a reference to the clock, which is declared first and so outlives the
    // system.
    AudioSystem system(std::move(owned), [&clock] {
        return std::chrono::duration<double>(clock.UtcNow().time_since_epoch()).count();
    });
    AudioMixer& mixer = system.Mixer("Music");
    AudioMixerGroup& group = mixer.AddGroup("Tracks");
    mixer.ExposeVolume("MusicVol", group);
    AudioSystem::VoiceSettings settings;
    settings.Loop = true;
    settings.Output = &group;
    const auto voice = system.Play(std::make_shared<AudioClip>("Show_Showdown", 60.0f), settings);
    ASSERT_TRUE(system.IsPlaying(voice));
    // -80 dB is a factor of 10^(-80/20) = 0.0001, well below the 0.001 allowed for the group's
    // gain.
    ASSERT_TRUE(mixer.SetFloat("MusicVol", -80.0f));
    system.Update();
    EXPECT_TRUE(system.IsPlaying(voice)) << "silenced, not stopped";
    EXPECT_LT(group.EffectiveGain(), 0.001f);
}

} // namespace
} // namespace engine::sdl
