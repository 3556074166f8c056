/*
 * Plays sounds on a null device, which keeps a list of voices and a count of starts that tests can
 * read. Sound time moves with the frames, so a test steps past a clip's length to end it. Volume
 * and mixer changes reach a playing voice on the next frame. The source counts as playing while a
 * start is pending or the system is paused.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/ui/SceneFixture.h"

namespace engine {

class AudioSourceTest : public SceneFixture {
protected:
    AudioSourceTest() : source(root.AddComponent<AudioSource>()) {
        source.Clip = std::make_shared<AudioClip>("Click_Deal", 0.5f);
        Create();
    }
    AudioSystem& Audio() { return *AudioSystem::Find(); }
    NullAudioDevice& Device() { return runtime.NullAudio(); }

    AudioSource& source;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOfFrameTime) {
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // 0.4 s of a 0.5 s clip; the next two frames pass its end.
    Frames(4, 0.1f);
    EXPECT_TRUE(source.IsPlaying());
    Frames(2, 0.1f);
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    source.Play(); // playing again restarts: still one sound
    EXPECT_EQ(Device().Voices().size(), 1u);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Device().Voices().empty());
}

TEST_F(AudioSourceTest, DelayedPlayStartsLaterAndDisablingCancelsIt) {
    source.PlayDelayed(1.0f);
    Frames(9, 0.1f);
    // A pending start already counts as playing, although the device has started nothing.
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(Device().StartCount(), 0);
    Frames(2, 0.1f);
    EXPECT_EQ(Device().StartCount(), 1);
    // With what already ran after the delay, this covers the 0.5 s clip.
    Frames(5, 0.1f);
    EXPECT_FALSE(source.IsPlaying());

    source.PlayDelayed(0.5f);
    root.SetActive(false); // a disabled source falls silent, its pending start too
    Frames(10, 0.1f);
    // The count never goes down, so staying at 1 shows that the second start never happened.
    EXPECT_EQ(Device().StartCount(), 1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, GlobalPauseHoldsTheSoundAndVolumeFollowsTheMixer) {
    AudioMixer& mixer = Audio().Mixer("SfxMixer");
    mixer.ExposeVolume("SFXVol", mixer.Master());
    source.OutputAudioMixerGroup = &mixer.Master();
    source.Volume = 0.5f;
    source.Play();
    Audio().SetPaused(true);
    // Two seconds, four times the clip's length, yet the paused sound uses up none of it.
    Frames(20, 0.1f);
    EXPECT_TRUE(source.IsPlaying());
    Audio().SetPaused(false);
    mixer.SetFloat("SFXVol", -80.0f);
    Frames(1, 0.1f);
    // At zero gain the voice stays in the list and its time still runs.
    EXPECT_EQ(Device().Voices().begin()->second.Gain, 0.0f);
    mixer.SetFloat("SFXVol", 0.0f);
    source.Volume = 0.25f;
    Frames(1, 0.1f);
    // The voice's gain is the source volume times the mixer's gain: 0.25 * 1.
    EXPECT_FLOAT_EQ(Device().Voices().begin()->second.Gain, 0.25f);
    // With the two frames since the pause this makes 0.6 s, past the clip's end.
    Frames(4, 0.1f);
    EXPECT_FALSE(source.IsPlaying());

    MemoryLogSink log;
    source.Clip.reset();
    // Without a clip, Play logs a warning and leaves the source stopped.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip"));
}

} // namespace engine
