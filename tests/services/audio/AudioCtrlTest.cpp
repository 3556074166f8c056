/*
 * Drives the audio controller the way a scene does: LoadMenu builds a registered scene, actions
 * and volume levels go out through one broadcast asset, and the outcome is read from the headless
 * audio system, its mixers and the log. Delays are checked by stepping the runtime's clock to just
 * short of a moment and then just past it. The controller instance, its current music and the
 * saved settings are static, so they outlive scenes and have to be reset around a test. Scene
 * builders read the sound list when the scene loads, not when it is registered.
 */
#include "services/audio/AudioCtrl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "flow/ActionBroadcastEvent.h"
#include "flow/ActionBroadcastListener.h"
#include "flow/CrossSceneData.h"
#include "services/audio/AudioSourceNode.h"
#include "tests/support/StaticHolderReset.h"
#include "tests/support/TestRuntime.h"

namespace holdem {
namespace {

using engine::LogLevel;

// The audio set-up of the menu scene in small: three mixers, the five snapshots, a listener bound the way
// the scene binds it, and one child per sound.
class AudioCtrlTest : public ::testing::Test {
protected:
    StaticHolderReset holders; // first: reset before the runtime is built and after it is gone
    // Members are initialised in declaration order, and the broadcast reference below is taken
    // from this runtime, so the runtime has to stay above it.
    engine::TestRuntime rt;
    engine::AudioSystem* system = nullptr;
    ActionBroadcastEvent& actions = rt.Assets().GetOrCreate<ActionBroadcastEvent>("ActionBroadcast");
    // Non-owning pointers into the mixers, filled in by the constructor. BuildAudio copies them
    // into the components, so they must be set before a scene loads.
    engine::AudioMixerGroup* musicGroup = nullptr;
    engine::AudioMixerGroup* sfxGroup = nullptr;
    engine::AudioMixerSnapshot* menuSnapshot = nullptr;
    engine::AudioMixerSnapshot* showdownSnapshot = nullptr;
    engine::AudioMixerSnapshot* sideHustleSnapshot = nullptr;

    AudioCtrlTest() {
        // The audio system shares the runtime's clock, which is why running seconds on the runtime
        // also moves clips and fades along.
        rt.SetService<engine::AudioSystem>(engine::AudioSystem::Headless(rt.GetClock()));
        system = rt.FindService<engine::AudioSystem>();
        auto& music = system->Mixer("Music");
        musicGroup = &music.AddGroup("Tracks");
        // The player's level acts on the master while the snapshots below set the Tracks group. A
        // cross-fade and a volume change therefore work on different groups and do not overwrite
        // each other.
        music.ExposeVolume(AudioCtrl::MusicVolParam, music.Master());
        menuSnapshot = &music.AddSnapshot("Music_Menu").SetVolume(*musicGroup, 0.0f);
        showdownSnapshot = &music.AddSnapshot("Music_Showdown").SetVolume(*musicGroup, -6.0f);
        sideHustleSnapshot = &music.AddSnapshot("Music_SideHustle").SetVolume(*musicGroup, -3.0f);
        auto& sfx = system->Mixer("SFX");
        sfxGroup = &sfx.Master();
        sfx.ExposeVolume(AudioCtrl::SfxVolParam, sfx.Master());
        rt.Scenes().Register("MainMenu", [this](engine::Scene& scene) { BuildAudio(scene); });
        rt.Scenes().Register("GameTable", [this](engine::Scene& scene) { BuildAudio(scene); });
    }

    // The cast is unchecked. It relies on the constructor having installed the headless system.
    engine::NullAudioDevice& Device() { return static_cast<engine::NullAudioDevice&>(system->Device()); }
    // Not a plain read: the update first passes pending starts and stops on to the device. A test
    // can therefore ask right after raising an action, without running a frame.
    bool Sounding(const std::string& clip) {
        system->Update();
        return Device().FindPlaying(clip) != nullptr;
    }

    // Sounds the scene provides; a test may drop or change entries before building.
    struct Sound {
        // Used three ways in BuildAudio: it names the child object, names the clip that Sounding
        // looks for, and ties the node to its action.
        GameAction Action;
        bool HasClip = true;
        bool HasSource = true;
        bool Active = true;
    };
    // The last three entries lack one thing each: Click_Stake4x has a source but no clip,
    // Click_Stake3x has no source, and Click_Stake2x sits on an inactive object.
    // MissingSoundsAreLoggedAndSkipped depends on exactly these gaps.
    std::vector<Sound> sounds = {{GameAction::Show_Main},      {GameAction::Show_SideHustle},
                                 {GameAction::Show_Showdown},  {GameAction::Click_Showdown},
                                 {GameAction::Click_Deal},     {GameAction::Click_Stake4x, /*HasClip=*/false},
                                 {GameAction::Click_Stake3x, true, /*HasSource=*/false},
                                 {GameAction::Click_Stake2x, true, true, /*Active=*/false}};

    AudioCtrl* BuildAudio(engine::Scene& scene) {
        auto& root = scene.CreateObject("Audio");
        auto& ctrl = root.AddComponent<AudioCtrl>();
        ctrl.MusicMixer = &system->Mixer("Music");
        ctrl.SfxMixer = &system->Mixer("SFX");
        // The same object as the music mixer, so a change made through either pointer shows in
        // both.
        ctrl.MasterMixer = ctrl.MusicMixer;
        ctrl.AudioSnapshots.Music_Menu = menuSnapshot;
        ctrl.AudioSnapshots.Music_Showdown = showdownSnapshot;
        ctrl.AudioSnapshots.Music_SideHustle = sideHustleSnapshot;
        auto& listener = root.AddComponent<ActionBroadcastListener>();
        listener.Event = &actions;
        // The lambdas hold the controller by reference. That works because listener and controller
        // sit on the same object and go away together.
        listener.GameActionObserver.Bind(&ctrl, [&ctrl](GameAction a) { ctrl.OnGameAction(a); });
        listener.MusicVolumeObserver.Bind(&ctrl, [&ctrl](float v) { ctrl.SetMusicVol(v); });
        listener.SfxVolumeObserver.Bind(&ctrl, [&ctrl](float v) { ctrl.SetSFXVol(v); });
        for (const Sound& s : sounds) {
            auto& child = root.CreateChild(ToString(s.Action));
            // The three Show_ actions are music: 120-second looping clips on the Tracks group,
            // longer than a test runs. The rest are half-second effects on the SFX master that end
            // by themselves and so do not disturb later checks.
            const bool music = s.Action == GameAction::Show_Main || s.Action == GameAction::Show_SideHustle ||
                               s.Action == GameAction::Show_Showdown;
            if (s.HasSource) {
                auto& source = child.AddComponent<engine::AudioSource>();
                if (s.HasClip) source.Clip = std::make_shared<engine::AudioClip>(ToString(s.Action), music ? 120.0f : 0.5f);
                source.Loop = music;
                source.OutputAudioMixerGroup = music ? musicGroup : sfxGroup;
            }
            child.AddComponent<AudioSourceNode>().Action = s.Action;
            child.SetActive(s.Active);
        }
        return &ctrl;
    }

    // Returns the controller that holds the static instance, which after a second load is the
    // earlier one and not the copy just built. The frame lets the components start before a test
    // raises anything.
    AudioCtrl& LoadMenu() {
        rt.Scenes().LoadScene("MainMenu");
        rt.Frame();
        return *AudioCtrl::Instance();
    }

    // Starts from NaN so that a parameter the mixer does not know fails the comparison; a start of
    // 0 could pass as full volume.
    float Param(const std::string& mixer, const std::string& name) {
        float db = std::numeric_limits<float>::quiet_NaN();
        system->Mixer(mixer).GetFloat(name, db);
        return db;
    }
};

// Above zero the level maps on a straight line, 20 * level - 20: 0.75 gives -5 and 0.1 gives -18.
// Zero is a case of its own at -80, so there is a jump: 1e-6 still gives about -20. Levels are
// limited to [0, 1] first, so 2.0 gives 0 and not 20, and NaN counts as silent.
TEST_F(AudioCtrlTest, VolumeLevelsBecomeDecibels) {
    struct Case {
        float Vol;
        float Db;
    };
    for (const auto& c : {Case{0.0f, -80.0f}, Case{1.0f, 0.0f}, Case{0.75f, -5.0f}, Case{0.5f, -10.0f},
                          Case{0.1f, -18.0f}, Case{1e-6f, -20.0f},
                          // A level outside [0, 1] read from saved settings stays within silent .. full.
                          Case{-0.5f, -80.0f}, Case{2.0f, 0.0f}, Case{std::nanf(""), -80.0f}}) {
        // The tolerance is needed for 1e-6, whose exact result is -19.99998 and not -20.
        EXPECT_NEAR(AudioCtrl::ConvertVolToDB(c.Vol), c.Db, 1e-4f) << c.Vol;
    }
}

TEST_F(AudioCtrlTest, TheSavedLevelsApplyAtStartAndVolumeBroadcastsChangeThem) {
    // Set before the load because the controller takes the saved levels when it starts.
    CrossSceneData::UserSettings.MusicVolume = 0.75f;
    CrossSceneData::UserSettings.SFXVolume = 0.1f;
    LoadMenu();
    EXPECT_FLOAT_EQ(Param("Music", "MusicVol"), -5.0f);
    EXPECT_FLOAT_EQ(Param("SFX", "SFXVol"), -18.0f);
    // No frame runs between the broadcast and the checks, so the new level has to reach the mixer
    // inside the call.
    actions.Raise_SetMusicVolume(0.5f);
    actions.Raise_SetSfxVolume(0.0f);
    EXPECT_FLOAT_EQ(Param("Music", "MusicVol"), -10.0f);
    EXPECT_FLOAT_EQ(Param("SFX", "SFXVol"), -80.0f);
}

TEST_F(AudioCtrlTest, MissingSoundsAreLoggedAndSkipped) {
    AudioCtrl& audio = LoadMenu();
    // The log is compared as a whole further down, so messages from building the scene have to go
    // first.
    rt.Logs().Clear();
    const int startsBefore = Device().StartCount();

    actions.Raise_Action(GameAction::Click_CheckHand); // no node at all
    actions.Raise_Action(GameAction::Click_Stake3x);   // node without an audio source
    actions.Raise_Action(GameAction::Click_Stake2x);   // node on an inactive object: not mapped
    actions.Raise_Action(GameAction::Click_Stake4x);   // source without a clip
    // Stopping is stricter than playing: an unmapped action is an Info line when played but an
    // Error when stopped. A source without a clip is an Error both ways.
    audio.Stop(GameAction::Click_FoldHand);
    audio.Stop(GameAction::Click_Stake4x);
    // Gives a delayed start time to show up before the start count is compared.
    rt.RunSeconds(0.1);

    EXPECT_EQ(Device().StartCount(), startsBefore);
    const auto& entries = rt.Logs().Entries();
    std::vector<std::pair<LogLevel, std::string>> got;
    for (const auto& e : entries) got.emplace_back(e.Level, e.Message);
    EXPECT_EQ(got, (std::vector<std::pair<LogLevel, std::string>>{
                       {LogLevel::Info, "No audio with name: Click_CheckHand"},
                       {LogLevel::Info, "No audio with name: Click_Stake3x"},
                       {LogLevel::Info, "No audio with name: Click_Stake2x"},
                       {LogLevel::Error, "No audio source/clip assigned to Click_Stake4x"},
                       {LogLevel::Error, "No audio with name: Click_FoldHand"},
                       {LogLevel::Error, "No audio source/clip assigned to Click_Stake4x"},
                   }));
}

TEST_F(AudioCtrlTest, OtherActionsPlayTheirSoundAtOnce) {
    LoadMenu();
    actions.Raise_Action(GameAction::Click_Deal);
    EXPECT_TRUE(Sounding("Click_Deal"));
    EXPECT_FALSE(system->Mixer("Music").IsInTransition());
}

TEST_F(AudioCtrlTest, FirstMenuShowStartsTheMenuMusicAfterASecondWithNoSnapshotChange) {
    LoadMenu();
    actions.Raise_Action(GameAction::Show_Main);
    // 0.95 s and then 0.1 s more put the two checks on either side of the one-second delay.
    rt.RunSeconds(0.95);
    EXPECT_FALSE(Sounding("Show_Main"));
    rt.RunSeconds(0.1);
    EXPECT_TRUE(Sounding("Show_Main"));
    EXPECT_FALSE(system->Mixer("Music").IsInTransition());
    EXPECT_EQ(AudioCtrl::CurrentMusic(), GameAction::Show_Main);
}

TEST_F(AudioCtrlTest, GameMusicTakesOverAndTheMenuTrackStopsASecondLater) {
    LoadMenu();
    actions.Raise_Action(GameAction::Show_Main);
    rt.RunSeconds(1.1);
    ASSERT_TRUE(Sounding("Show_Main"));

    // The click starts the fade and the show that follows starts the track, so the two actions are
    // checked separately.
    actions.Raise_Action(GameAction::Click_SideHustle);
    EXPECT_TRUE(system->Mixer("Music").IsInTransition()) << "cross-fade to the SideHustle snapshot";
    actions.Raise_Action(GameAction::Show_SideHustle);
    EXPECT_TRUE(Sounding("Show_SideHustle"));
    EXPECT_EQ(AudioCtrl::CurrentMusic(), GameAction::Show_SideHustle);
    // The menu track's stop is counted from Show_SideHustle: still heard at 0.9 s, gone at 1.1 s.
    // Until then both tracks sound, which covers the cross-fade.
    rt.RunSeconds(0.9);
    EXPECT_TRUE(Sounding("Show_Main"));
    rt.RunSeconds(0.2);
    EXPECT_FALSE(Sounding("Show_Main"));
    EXPECT_TRUE(Sounding("Show_SideHustle"));
}

TEST_F(AudioCtrlTest, ReturningToTheMenuFadesBackAndStopsBothGameTracks) {
    LoadMenu();
    actions.Raise_Action(GameAction::Show_Showdown);
    // One game track does not stop the other, so both are playing when the menu returns and both
    // have to be stopped.
    actions.Raise_Action(GameAction::Show_SideHustle);
    rt.RunSeconds(1.5);
    ASSERT_TRUE(Sounding("Show_Showdown"));
    ASSERT_TRUE(Sounding("Show_SideHustle"));

    // Time zero for the checks below: silent at 0.05 s, menu music by 0.15 s, game tracks gone by
    // 1.1 s, fade finished by 2.1 s. The first menu show waits a full second, but here the music
    // starts after 0.1 s.
    actions.Raise_Action(GameAction::Show_Main);
    EXPECT_TRUE(system->Mixer("Music").IsInTransition()) << "two-second move to the menu snapshot";
    rt.RunSeconds(0.05);
    EXPECT_FALSE(Sounding("Show_Main"));
    rt.RunSeconds(0.1);
    EXPECT_TRUE(Sounding("Show_Main")) << "menu music after 0.1 s";
    rt.RunSeconds(0.75); // 0.9 s in
    EXPECT_TRUE(Sounding("Show_Showdown"));
    EXPECT_TRUE(Sounding("Show_SideHustle"));
    rt.RunSeconds(0.2); // 1.1 s in
    EXPECT_FALSE(Sounding("Show_Showdown"));
    EXPECT_FALSE(Sounding("Show_SideHustle"));
    EXPECT_TRUE(Sounding("Show_Main"));
    EXPECT_TRUE(system->Mixer("Music").IsInTransition());
    rt.RunSeconds(1.0);
    EXPECT_FALSE(system->Mixer("Music").IsInTransition());
    // Since this keeps the last game track, it cannot be used to tell whether the menu is showing.
    EXPECT_EQ(AudioCtrl::CurrentMusic(), GameAction::Show_SideHustle) << "never set back to the menu";
}

TEST_F(AudioCtrlTest, ASecondShowdownShowDoesNotRestartThePlayingTrack) {
    LoadMenu();
    actions.Raise_Action(GameAction::Click_Showdown);
    EXPECT_TRUE(Sounding("Click_Showdown"));
    system->Update();
    EXPECT_TRUE(system->Mixer("Music").IsInTransition());
    actions.Raise_Action(GameAction::Show_Showdown);
    // Two seconds let the click effect run out and put the track well past its beginning before
    // the count and position are taken.
    rt.RunSeconds(2.0);
    const int starts = Device().StartCount();
    const auto* voice = Device().FindPlaying("Show_Showdown");
    ASSERT_NE(voice, nullptr);
    const float position = voice->Position;

    actions.Raise_Action(GameAction::Show_Showdown);
    rt.RunSeconds(0.5);
    EXPECT_EQ(Device().StartCount(), starts);
    ASSERT_NE(Device().FindPlaying("Show_Showdown"), nullptr);
    // The voice is looked up again after the frames. A restarted track could be at most half a
    // second in, so a position beyond the old one, about two seconds, means it played on.
    EXPECT_GT(Device().FindPlaying("Show_Showdown")->Position, position);
}

TEST_F(AudioCtrlTest, OneControllerLivesAcrossScenesAndLaterCopiesDestroyThemselves) {
    AudioCtrl& first = LoadMenu();
    actions.Raise_Action(GameAction::Show_SideHustle);
    ASSERT_TRUE(Sounding("Show_SideHustle"));

    rt.Scenes().LoadScene("GameTable");
    // Two frames give the table scene's copy time to start, find the existing instance and be
    // removed.
    rt.Frame();
    rt.Frame();
    EXPECT_EQ(AudioCtrl::Instance(), &first);
    EXPECT_EQ(rt.Scenes().ActiveScene()->FindRoot("Audio"), nullptr) << "the table scene's copy is gone";
    EXPECT_TRUE(Sounding("Show_SideHustle")) << "music keeps playing across the load";
    // The copy brings a listener of its own. If that stayed subscribed, one click would be
    // answered twice.
    EXPECT_EQ(actions.ListenerCount(), 1);

    // Only the kept controller answers, once.
    const int starts = Device().StartCount();
    actions.Raise_Action(GameAction::Click_Deal);
    EXPECT_EQ(Device().StartCount(), starts + 1);
}

TEST_F(AudioCtrlTest, PausingTheAppPausesAllSound) {
    LoadMenu();
    actions.Raise_Action(GameAction::Click_Deal);
    // No frame runs before the checks, so the pause has to take hold within this call.
    rt.SetAppPaused(true);
    EXPECT_TRUE(system->IsPaused());
    EXPECT_TRUE(Device().IsPaused());
    rt.SetAppPaused(false);
    EXPECT_FALSE(system->IsPaused());
}

// The one-second stops belong to the music action that set them; the next music action replaces them.
TEST_F(AudioCtrlTest, AStaleDelayedStopNeverSilencesTheTrackThatTookOver) {
    // Case 1: back from a SideHustle round to the menu, then into another round within a second.
    {
        LoadMenu();
        actions.Raise_Action(GameAction::Show_SideHustle);
        rt.RunSeconds(1.5);
        ASSERT_TRUE(Sounding("Show_SideHustle"));
        // Counting from the first action, this menu show at 1.5 s sets a stop of the SideHustle
        // track for 2.5 s. The SideHustle show at 2.0 s has to replace it with a stop of the menu
        // track at 3.0 s; the checks run at 4.0 s.
        actions.Raise_Action(GameAction::Show_Main);
        rt.RunSeconds(0.5);
        actions.Raise_Action(GameAction::Show_SideHustle);
        rt.RunSeconds(2.0);
        EXPECT_TRUE(Sounding("Show_SideHustle")) << "kept playing, not stopped by the menu's stop";
        EXPECT_FALSE(Sounding("Show_Main")) << "stopped a second after the SideHustle music came back";
    }
    // Case 2: leaving the table within a second of its music starting.
    {
        // Carries on from case 1, where the SideHustle track is still playing. Two seconds are
        // enough for the menu music to start and the other track to stop.
        actions.Raise_Action(GameAction::Show_Main);
        rt.RunSeconds(2.0);
        ASSERT_TRUE(Sounding("Show_Main"));
        ASSERT_FALSE(Sounding("Show_SideHustle"));
        actions.Raise_Action(GameAction::Show_SideHustle);
        rt.RunSeconds(0.5);
        // Counted after the SideHustle track has started, so a further start could only come from
        // the menu show below.
        const int starts = Device().StartCount();
        actions.Raise_Action(GameAction::Show_Main);
        rt.RunSeconds(2.0);
        EXPECT_TRUE(Sounding("Show_Main")) << "the table's stop of the menu track was replaced";
        EXPECT_EQ(Device().StartCount(), starts) << "the menu track played on, never restarted";
        EXPECT_FALSE(Sounding("Show_SideHustle"));
        // Zero means that no stop is outstanding: the last one has run and its handle was cleared.
        EXPECT_EQ(AudioCtrl::Instance()->PendingMusicStop(), 0u);
    }
}

// The menu loads the settings in its own first frame, before or after the controller starts.
TEST_F(AudioCtrlTest, SavedVolumesApplyWhicheverLoadsFirst) {
    for (const bool settingsFirst : {true, false}) {
        SCOPED_TRACE(settingsFirst ? "settings before the controller" : "settings after the controller");
        // Both rounds run inside one test, so the fixture's reset does not come between them and
        // the statics are cleared here.
        AudioCtrl::ResetForNewRun();
        CrossSceneData::ResetForNewRun();
        // The second round registers the same name again and relies on the newer builder being the
        // one that loads. The flag is captured by value because it belongs to the loop.
        rt.Scenes().Register("Menu", [this, settingsFirst](engine::Scene& scene) {
            struct SettingsLoader : engine::Component {
                void OnStart() override {
                    CrossSceneData::UserSettings.MusicVolume = 0.5f;
                    CrossSceneData::UserSettings.SFXVolume = 0.75f;
                }
            };
            // Creation order decides which OnStart runs first. In the second round the controller
            // starts while the settings still hold their defaults, yet the single frame below must
            // end with the loaded levels.
            if (settingsFirst) scene.CreateObject("Menu").AddComponent<SettingsLoader>();
            BuildAudio(scene);
            if (!settingsFirst) scene.CreateObject("Menu").AddComponent<SettingsLoader>();
        });
        rt.Scenes().LoadScene("Menu");
        rt.Frame();
        EXPECT_FLOAT_EQ(Param("Music", "MusicVol"), -10.0f);
        EXPECT_FLOAT_EQ(Param("SFX", "SFXVol"), -5.0f);
        // A level the player moves (broadcast as the slider moves) is not undone by the saved one.
        CrossSceneData::UserSettings.MusicVolume = 0.1f;
        actions.Raise_SetMusicVolume(0.1f);
        rt.Frame();
        EXPECT_FLOAT_EQ(Param("Music", "MusicVol"), -18.0f);
        // The controller outlives its scene, so it is destroyed by hand and a frame completes
        // that. Otherwise its listener would still be subscribed when the next round builds
        // another.
        AudioCtrl::Instance()->Object().Destroy();
        rt.Frame();
    }
}

// Backing out of the tournament platform: the Showdown click moved the mixers, the menu comes back.
TEST_F(AudioCtrlTest, TheMenuComesBackToItsSnapshotWithoutRestartingItsTrack) {
    AudioCtrl& audio = LoadMenu();
    actions.Raise_Action(GameAction::Show_Main);
    rt.RunSeconds(1.5);
    ASSERT_TRUE(Sounding("Show_Main"));
    // The first menu show changes no snapshot, so none is on record yet.
    EXPECT_EQ(audio.LastSnapshot(), nullptr);
    // Only the click is raised, without Show_Showdown: the mixer moves to another snapshot while
    // the menu track plays on.
    actions.Raise_Action(GameAction::Click_Showdown);
    EXPECT_EQ(audio.LastSnapshot(), showdownSnapshot);
    rt.RunSeconds(3.0);
    const int starts = Device().StartCount();
    const float position = Device().FindPlaying("Show_Main")->Position;

    // This load builds a second controller that gives way to the first, so the audio reference
    // stays valid.
    rt.Scenes().LoadScene("MainMenu");
    rt.Frame();
    actions.Raise_Action(GameAction::Show_Main);
    EXPECT_EQ(audio.LastSnapshot(), menuSnapshot);
    EXPECT_TRUE(system->Mixer("Music").IsInTransition());
    rt.RunSeconds(2.5);
    EXPECT_EQ(Device().StartCount(), starts);
    ASSERT_TRUE(Sounding("Show_Main"));
    // The track was about 3.5 s in when measured. A restart could have reached 2.5 s at most, so a
    // larger position rules one out.
    EXPECT_GT(Device().FindPlaying("Show_Main")->Position, position);
    EXPECT_EQ(AudioCtrl::CurrentMusic(), GameAction::Show_Main);
}

} // namespace
} // namespace holdem
