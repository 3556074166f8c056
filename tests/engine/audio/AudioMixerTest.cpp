/*
 * Checks the decibel arithmetic, then the mixer groups built on it. A group has its own volume in
 * decibels, and its effective gain multiplies in the gains of its parents and of the mixer it
 * outputs to. Volumes change in two ways: through an exposed parameter, at once, or through a
 * snapshot, over time as Advance is called. A parameter set from code takes its group away from
 * the snapshots until it is cleared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMath.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

TEST(AudioMathTest, ConvertsBetweenDecibelsAndGain) {
    struct Case {
        float db;
        float gain;
    };
    // Gain is 10^(dB / 20), so -20 dB is 0.1 and -6.0206 dB is one half.
    for (const Case c : {Case{0.0f, 1.0f}, Case{-20.0f, 0.1f}, Case{20.0f, 10.0f}, Case{-6.0206f, 0.5f}}) {
        EXPECT_NEAR(AudioMath::DbToLinear(c.db), c.gain, 1e-4f) << c.db;
        EXPECT_NEAR(AudioMath::LinearToDb(c.gain), c.db, 1e-3f) << c.gain;
    }
    // Silence is exact at the floor, and nothing goes beyond the mixer's range.
    EXPECT_EQ(AudioMath::DbToLinear(-80.0f), 0.0f);
    EXPECT_EQ(AudioMath::DbToLinear(-200.0f), 0.0f);
    EXPECT_EQ(AudioMath::LinearToDb(0.0f), -80.0f);
    // 1e-9 works out at -180 dB and is raised to the floor of -80.
    EXPECT_EQ(AudioMath::LinearToDb(1e-9f), -80.0f);
    // 1000 works out at 60 dB and is cut to the ceiling of 20.
    EXPECT_EQ(AudioMath::LinearToDb(1000.0f), 20.0f);
}

// One parent, Music, over two child groups, with two snapshots that each open one child and
// silence the other. Neither snapshot names Music itself.
class MixerTest : public ::testing::Test {
protected:
    MixerTest() : music(mixer.AddGroup("Music")), menu(mixer.AddGroup("Menu", &music)), game(mixer.AddGroup("Game", &music)) {
        mixer.ExposeVolume("MusicVol", music);
        mixer.AddSnapshot("Music_Menu").SetVolume(menu, 0.0f).SetVolume(game, -80.0f);
        mixer.AddSnapshot("Music_Game").SetVolume(menu, -80.0f).SetVolume(game, 0.0f);
    }
    // Must stay above the group references, which are bound to groups made by this mixer and are
    // initialized in declaration order.
    AudioMixer mixer{"MusicMixer"};
    AudioMixerGroup& music;
    AudioMixerGroup& menu;
    AudioMixerGroup& game;
};

TEST_F(MixerTest, ExposedParametersSetAndGetInDecibels) {
    // Starts at a value other than the expected 0, so the check below shows that GetFloat wrote to
    // it.
    float db = 1.0f;
    ASSERT_TRUE(mixer.GetFloat("MusicVol", db));
    EXPECT_EQ(db, 0.0f);
    EXPECT_TRUE(mixer.SetFloat("MusicVol", -10.0f));
    ASSERT_TRUE(mixer.GetFloat("MusicVol", db));
    EXPECT_EQ(db, -10.0f);
    EXPECT_NEAR(menu.EffectiveGain(), AudioMath::DbToLinear(-10.0f), 1e-6f); // parents' volumes carry down

    // Out of range is not an error: the call succeeds and stores the limit, -80.
    EXPECT_TRUE(mixer.SetFloat("MusicVol", -500.0f));
    mixer.GetFloat("MusicVol", db);
    EXPECT_EQ(db, -80.0f);

    // Names that are not exposed, and values that are not numbers, change nothing.
    EXPECT_FALSE(mixer.SetFloat("SFXVol", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("SFXVol", db));
    EXPECT_FALSE(mixer.SetFloat("MusicVol", std::nanf("")));
    mixer.GetFloat("MusicVol", db);
    EXPECT_EQ(db, -80.0f);
}

TEST_F(MixerTest, SnapshotTransitionReachesItsValuesAfterTheGivenTime) {
    // A time of 0 applies the values inside the call, with no Advance needed.
    mixer.FindSnapshot("Music_Menu")->TransitionTo(0.0f); // at once
    EXPECT_EQ(menu.VolumeDb(), 0.0f);
    EXPECT_EQ(game.VolumeDb(), -80.0f);

    mixer.FindSnapshot("Music_Game")->TransitionTo(2.0f);
    // 1 s of 2 s. The fade is linear in decibels, not in gain, so both groups pass -40 together.
    for (int i = 0; i < 10; ++i) mixer.Advance(0.1f); // halfway
    EXPECT_NEAR(menu.VolumeDb(), -40.0f, 1e-3f);
    EXPECT_NEAR(game.VolumeDb(), -40.0f, 1e-3f);
    EXPECT_TRUE(mixer.IsInTransition());
    for (int i = 0; i < 10; ++i) mixer.Advance(0.1f);
    EXPECT_EQ(menu.VolumeDb(), -80.0f);
    EXPECT_EQ(game.VolumeDb(), 0.0f);
    EXPECT_FALSE(mixer.IsInTransition());

    // A new transition starts from where the groups are and replaces the running one.
    mixer.FindSnapshot("Music_Menu")->TransitionTo(1.0f);
    mixer.Advance(0.5f);
    // Both groups stand at -40 here. The whole second then belongs to this transition, with
    // nothing left pulling towards Music_Menu.
    mixer.FindSnapshot("Music_Game")->TransitionTo(1.0f);
    mixer.Advance(1.0f);
    EXPECT_EQ(menu.VolumeDb(), -80.0f);
    EXPECT_EQ(game.VolumeDb(), 0.0f);
}

TEST_F(MixerTest, ParameterSetFromCodeIsNotMovedBySnapshots) {
    // Gives the snapshot a value for Music, so it now competes with the exposed parameter.
    mixer.FindSnapshot("Music_Menu")->SetVolume(music, -30.0f);
    mixer.SetFloat("MusicVol", -5.0f);
    mixer.FindSnapshot("Music_Menu")->TransitionTo(0.0f);
    EXPECT_EQ(music.VolumeDb(), -5.0f);
    // The rest of the snapshot still applies; just the group set from code is skipped.
    EXPECT_EQ(menu.VolumeDb(), 0.0f);

    mixer.ClearFloat("MusicVol");
    // Clearing gives the group back to the snapshots, and this transition then brings in the -30.
    mixer.FindSnapshot("Music_Menu")->TransitionTo(0.0f);
    EXPECT_EQ(music.VolumeDb(), -30.0f);
}

TEST(AudioMixerRoutingTest, MixerFeedingAnotherMultipliesGains) {
    AudioMixer master("Master");
    AudioMixer sfx("SfxMixer");
    sfx.ExposeVolume("SFXVol", sfx.Master());
    // The output is a pointer to a group of the other mixer, so master is declared first and
    // outlives sfx.
    sfx.SetOutput(&master.Master());
    master.ExposeVolume("MasterVol", master.Master());
    master.SetFloat("MasterVol", -20.0f);
    sfx.SetFloat("SFXVol", -20.0f);
    // Each mixer contributes -20 dB, a gain of 0.1, and 0.1 * 0.1 = 0.01.
    EXPECT_NEAR(sfx.Master().EffectiveGain(), 0.01f, 1e-6f);
}

} // namespace engine
