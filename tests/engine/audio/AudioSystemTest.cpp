/*
 * Drives the audio system over a null device with a clock that the tests move by hand, so voice
 * ends, delays, pauses and mixer levels can be checked without sound or real waiting. The fixture
 * tests play a half-second clip, advance time in small steps and then look at the voices through
 * the system, the device or both. A separate test checks how a clip's length follows from its
 * samples.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMath.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"

namespace engine {

// The system on a hand-advanced time source, over the null device.
class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() {
        // The raw pointer is taken before the move because the system owns the device afterwards;
        // it stays usable only as long as audio lives.
        auto device = std::make_unique<NullAudioDevice>();
        null = device.get();
        audio = std::make_unique<AudioSystem>(std::move(device), [this] { return now; });
    }
    // Splits the time into equal steps with an Update after each, as frames would, since the
    // system notices new time only when updated.
    void Pass(double seconds, int steps = 10) {
        for (int i = 0; i < steps; ++i) {
            now += seconds / steps;
            audio->Update();
        }
    }

    double now = 1000.0;
    NullAudioDevice* null = nullptr;
    std::unique_ptr<AudioSystem> audio;
    std::shared_ptr<AudioClip> click = std::make_shared<AudioClip>("click", 0.5f);
};

TEST_F(AudioSystemTest, PlayingEndsWhenTheClipLengthHasPassed) {
    const auto voice = audio->Play(click, {});
    EXPECT_TRUE(audio->IsPlaying(voice));
    EXPECT_NE(null->FindPlaying("click"), nullptr);
    Pass(0.45);
    EXPECT_TRUE(audio->IsPlaying(voice));
    Pass(0.1);
    EXPECT_FALSE(audio->IsPlaying(voice));
    EXPECT_TRUE(null->Voices().empty());

    const auto looped = audio->Play(click, {.Loop = true});
    // Ten clip lengths pass, so only the loop flag can keep this voice alive until Stop.
    Pass(5.0);
    EXPECT_TRUE(audio->IsPlaying(looped));
    audio->Stop(looped);
    EXPECT_FALSE(audio->IsPlaying(looped));
    EXPECT_TRUE(null->Voices().empty());

    EXPECT_EQ(audio->Play(nullptr, {}), 0u);
}

TEST_F(AudioSystemTest, DelayedPlayStartsAfterItsDelay) {
    const auto voice = audio->Play(click, {}, 1.0f);
    EXPECT_TRUE(audio->IsPlaying(voice)); // scheduled counts as playing
    Pass(0.9);
    EXPECT_EQ(null->StartCount(), 0);
    Pass(0.2);
    ASSERT_EQ(null->StartCount(), 1);
    // Started late by a tenth within the step: the device is told, so the clip still ends on time.
    EXPECT_NEAR(null->FindPlaying("click")->Position, 0.1f, 1e-4f);
    // The clip is due to end at 1.0 + 0.5 = 1.5 s: here 1.49 s have passed, and 1.51 s after the
    // next step.
    Pass(0.39);
    EXPECT_TRUE(audio->IsPlaying(voice));
    Pass(0.02);
    EXPECT_FALSE(audio->IsPlaying(voice));

    // Stopping during the delay cancels the start.
    const auto cancelled = audio->Play(click, {}, 1.0f);
    audio->Stop(cancelled);
    Pass(2.0);
    EXPECT_EQ(null->StartCount(), 1);
}

TEST_F(AudioSystemTest, GlobalPauseHoldsVoicesAndDelays) {
    const auto playing = audio->Play(click, {});
    const auto delayed = audio->Play(click, {}, 0.5f);
    Pass(0.25);
    audio->SetPaused(true);
    EXPECT_TRUE(null->IsPaused());
    Pass(10.0);
    EXPECT_TRUE(audio->IsPlaying(playing));
    EXPECT_TRUE(audio->IsPlaying(delayed));
    EXPECT_EQ(null->StartCount(), 1);
    const auto duringPause = audio->Play(click, {});
    EXPECT_EQ(null->StartCount(), 1); // waits for the pause to end

    audio->SetPaused(false);
    // Ending the pause starts the waiting voice at once, without an Update; the delayed one still
    // has 0.25 s to wait.
    EXPECT_EQ(null->StartCount(), 2);
    Pass(0.3);
    EXPECT_FALSE(audio->IsPlaying(playing)); // 0.25 before the pause, 0.3 after
    EXPECT_TRUE(audio->IsPlaying(delayed));
    EXPECT_TRUE(audio->IsPlaying(duringPause));
    Pass(0.5);
    EXPECT_FALSE(audio->IsPlaying(delayed));
}

TEST_F(AudioSystemTest, MixerLevelsReachThePlayingVoice) {
    AudioMixer& sfx = audio->Mixer("SfxMixer");
    EXPECT_EQ(&audio->Mixer("SfxMixer"), &sfx);
    sfx.ExposeVolume("SFXVol", sfx.Master());
    sfx.SetFloat("SFXVol", -6.0206f);
    audio->Play(click, {.Volume = 0.5f, .Loop = true, .Output = &sfx.Master()});
    // -6.0206 dB is a factor of about 0.5, and the voice's own volume of 0.5 brings the gain to
    // 0.25.
    EXPECT_NEAR(null->FindPlaying("click")->Gain, 0.25f, 1e-4f);

    auto& muted = sfx.AddSnapshot("Mute").SetVolume(sfx.Master(), -80.0f);
    sfx.ClearFloat("SFXVol");
    muted.TransitionTo(1.0f);
    Pass(1.0);
    // Exactly zero, although -80 dB would work out as a factor of 0.0001: that level counts as
    // silence.
    EXPECT_EQ(null->FindPlaying("click")->Gain, 0.0f);
}

TEST(AudioClipTest, LengthFollowsTheSamples) {
    const AudioClip stereo("tone", std::vector<float>(44100 * 2 + 1, 0.0f), 44100, 2); // a stray half frame
    EXPECT_FLOAT_EQ(stereo.Length(), 1.0f);
    EXPECT_EQ(stereo.Samples().size(), 44100u * 2u);
    // A sample rate of zero gives no usable length, so the clip ends up with no samples and length
    // 0.
    const AudioClip broken("broken", std::vector<float>(10, 0.0f), 0, 2);
    EXPECT_EQ(broken.Length(), 0.0f);
    EXPECT_FALSE(broken.HasSamples());
    EXPECT_EQ(AudioClip("neg", -3.0f).Length(), 0.0f);
}

} // namespace engine
