#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "flow/GameAction.h"

namespace holdem {

// Plays the game's music and sound effects in answer to the action broadcast, cross-fades the three music
// tracks through mixer snapshots and applies the user's volumes. One controller lives for the whole run:
// the first one created is kept across scene loads, later ones destroy themselves.
//
// The scene gives it an action-broadcast listener whose GameActionObserver calls OnGameAction,
// MusicVolumeObserver SetMusicVol and SfxVolumeObserver SetSFXVol, and one child object per sound with an
// AudioSource and an AudioSourceNode. The music tracks are the nodes of Show_Main, Show_SideHustle and
// Show_Showdown.
class AudioCtrl : public engine::Component {
public:
    struct Snapshots {
        engine::AudioMixerSnapshot* MuteAll = nullptr;
        engine::AudioMixerSnapshot* UnMuteAll = nullptr;
        engine::AudioMixerSnapshot* Music_Menu = nullptr;
        engine::AudioMixerSnapshot* Music_Showdown = nullptr;
        engine::AudioMixerSnapshot* Music_SideHustle = nullptr;
    };

    // The exposed volume parameters of the music and effects mixers.
    static constexpr const char* MusicVolParam = "MusicVol";
    static constexpr const char* SfxVolParam = "SFXVol";

    engine::AudioMixer* MasterMixer = nullptr;
    engine::AudioMixer* MusicMixer = nullptr;
    engine::AudioMixer* SfxMixer = nullptr;
    Snapshots AudioSnapshots;

    void Play(GameAction name, float delay = 0.0f);
    void Stop(GameAction name);
    void SetMusicVol(float vol);
    void SetSFXVol(float vol);
    // A linear level as mixer decibels: -80 for silence, else 20 dB per unit below full (0.5 is -10 dB).
    static float ConvertVolToDB(float vol);
    void TransitionTo(engine::AudioMixerSnapshot* snapShot, float time = 0.5f);
    void OnGameAction(GameAction gameAction);

    // The living controller, or null.
    static AudioCtrl* Instance() { return _instance; }
    static GameAction CurrentMusic() { return _currentMusic; }
    // Forgets the controller and the music history: once at app start, and by tests.
    static void ResetForNewRun();

    // The source mapped to `action`, or null.
    engine::AudioSource* SourceFor(GameAction action) const;
    // The snapshot the mixers were last moved to; null until the first move (the mixers then stand as
    // the menu has them).
    engine::AudioMixerSnapshot* LastSnapshot() const { return _lastSnapshot; }
    // The delayed stop of the previous music action, still waiting (0 when none).
    engine::TimerId PendingMusicStop() const { return _pendingStop; }

protected:
    void OnCreate() override;
    void OnStart() override;
    // Applies the saved volumes whenever they change under it: the menu loads the settings in its own
    // first frame, which may come before or after this controller's start.
    void OnLateTick(float dt) override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;

private:
    void Init();
    void ApplySavedVolumes();
    // A delayed stop belongs to the music action that set it: the next music action replaces it, so a stop
    // meant for the track being left never silences the track just kept or started.
    void ReplacePendingStop(std::function<void()> stop);
    bool AtMenuSnapshot() const;

    struct MappedSource {
        engine::AudioSource* Source = nullptr;
        std::weak_ptr<const void> Life; // a sound object destroyed later reads as unmapped
    };
    std::map<GameAction, MappedSource> _audioMap;
    engine::AudioMixerSnapshot* _lastSnapshot = nullptr;
    engine::TimerId _pendingStop = 0;
    // The saved levels last applied, as bit patterns (a NaN read from a file compares equal to itself).
    uint32_t _appliedMusicBits = 0;
    uint32_t _appliedSfxBits = 0;
    bool _appliedSaved = false;

    static inline AudioCtrl* _instance = nullptr;
    static inline GameAction _currentMusic = GameAction::Show_Main;
};

} // namespace holdem
