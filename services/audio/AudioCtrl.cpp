#include "services/audio/AudioCtrl.h"

#include <bit>
#include <cmath>

#include "engine/audio/AudioMath.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "flow/CrossSceneData.h"
#include "services/audio/AudioSourceNode.h"

namespace holdem {

void AudioCtrl::ResetForNewRun() {
    _instance = nullptr;
    _currentMusic = GameAction::Show_Main;
}

void AudioCtrl::OnCreate() {
    if (_instance && _instance != this) {
        // The menu scene carries a controller; coming back to it must not start a second set of tracks.
        Object().Destroy();
        return;
    }
    _instance = this;
    Init();
    GetRuntime().Scenes().KeepAcrossScenes(Object());
}

void AudioCtrl::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void AudioCtrl::Init() {
    _audioMap.clear();
    for (AudioSourceNode* node : Object().GetComponentsInChildren<AudioSourceNode>(/*includeInactive=*/false)) {
        if (_audioMap.contains(node->Action)) {
            engine::Log::Warning("Audio node for " + ToString(node->Action) + " on '" + node->Object().Name() +
                                 "' ignored: the action already has a sound");
            continue;
        }
        engine::AudioSource* source = node->Source();
        _audioMap[node->Action] = {source, source ? source->LifeToken() : std::weak_ptr<const void>{}};
    }
}

void AudioCtrl::OnStart() {
    if (_instance != this) return;
    ApplySavedVolumes();
}

void AudioCtrl::OnLateTick(float) {
    if (_instance != this) return;
    const UserSettingsModel& saved = CrossSceneData::UserSettings;
    if (!_appliedSaved || std::bit_cast<uint32_t>(saved.MusicVolume) != _appliedMusicBits ||
        std::bit_cast<uint32_t>(saved.SFXVolume) != _appliedSfxBits)
        ApplySavedVolumes();
}

void AudioCtrl::ApplySavedVolumes() {
    // The options view writes the slider's level into the settings as it broadcasts it, so applying the
    // settings again never undoes a level the player just chose.
    const UserSettingsModel& saved = CrossSceneData::UserSettings;
    SetMusicVol(saved.MusicVolume);
    SetSFXVol(saved.SFXVolume);
    _appliedMusicBits = std::bit_cast<uint32_t>(saved.MusicVolume);
    _appliedSfxBits = std::bit_cast<uint32_t>(saved.SFXVolume);
    _appliedSaved = true;
}

void AudioCtrl::OnAppPause(bool paused) {
    if (auto* system = engine::AudioSystem::Find()) system->SetPaused(paused);
}

engine::AudioSource* AudioCtrl::SourceFor(GameAction action) const {
    const auto found = _audioMap.find(action);
    if (found == _audioMap.end() || found->second.Life.expired()) return nullptr;
    return found->second.Source;
}

void AudioCtrl::Play(GameAction name, float delay) {
    engine::AudioSource* source = SourceFor(name);
    if (!source) {
        engine::Log::Info("No audio with name: " + ToString(name));
        return;
    }
    if (!source->Clip) {
        engine::Log::Error("No audio source/clip assigned to " + ToString(name));
        return;
    }
    if (delay > 0) {
        source->PlayDelayed(delay);
    } else {
        source->Play();
    }
}

void AudioCtrl::Stop(GameAction name) {
    engine::AudioSource* source = SourceFor(name);
    if (!source) {
        engine::Log::Error("No audio with name: " + ToString(name));
        return;
    }
    if (!source->Clip) {
        engine::Log::Error("No audio source/clip assigned to " + ToString(name));
        return;
    }
    if (source->IsPlaying()) source->Stop();
}

float AudioCtrl::ConvertVolToDB(float vol) {
    // Levels come from a slider in [0, 1] or from the saved settings; a stored level outside that range (or
    // not a number) must not make the game louder than full volume, nor silence turn into a quiet hum.
    if (!(vol > 0.0f)) return engine::AudioMath::MinDb;
    if (vol > 1.0f) return 0.0f;
    return (vol - 1.0f) * 20.0f;
}

void AudioCtrl::SetMusicVol(float vol) {
    if (!MusicMixer) {
        engine::Log::Warning("AudioCtrl has no music mixer");
        return;
    }
    MusicMixer->SetFloat(MusicVolParam, ConvertVolToDB(vol));
}

void AudioCtrl::SetSFXVol(float vol) {
    if (!SfxMixer) {
        engine::Log::Warning("AudioCtrl has no effects mixer");
        return;
    }
    SfxMixer->SetFloat(SfxVolParam, ConvertVolToDB(vol));
}

void AudioCtrl::TransitionTo(engine::AudioMixerSnapshot* snapShot, float time) {
    if (!snapShot) {
        engine::Log::Warning("AudioCtrl: no mixer snapshot to move to");
        return;
    }
    snapShot->TransitionTo(time);
    _lastSnapshot = snapShot;
}

bool AudioCtrl::AtMenuSnapshot() const {
    return _lastSnapshot == nullptr || _lastSnapshot == AudioSnapshots.Music_Menu;
}

void AudioCtrl::ReplacePendingStop(std::function<void()> stop) {
    CancelTimer(_pendingStop);
    _pendingStop = 0;
    if (!stop) return;
    _pendingStop = After(1.0f, [this, stop = std::move(stop)] {
        _pendingStop = 0;
        stop();
    });
}

void AudioCtrl::OnGameAction(GameAction gameAction) {
    switch (gameAction) {
    case GameAction::Click_Showdown:
        TransitionTo(AudioSnapshots.Music_Showdown, 1.0f);
        Play(GameAction::Click_Showdown);
        break;
    case GameAction::Click_SideHustle:
        TransitionTo(AudioSnapshots.Music_SideHustle, 1.0f);
        Play(GameAction::Click_SideHustle);
        break;
    case GameAction::Show_Main: {
        // A menu track still playing (or about to) goes on: the menu came back before its stop was due,
        // or the player backed out of the tournament platform.
        engine::AudioSource* menuTrack = SourceFor(GameAction::Show_Main);
        const bool menuPlaying = menuTrack && menuTrack->IsPlaying();
        if (_currentMusic == GameAction::Show_Main) {
            // No game music yet in this run: the menu track simply starts. A Showdown click that led
            // nowhere has moved the mixers, so they come back.
            ReplacePendingStop(nullptr);
            if (!menuPlaying) Play(GameAction::Show_Main, 1.0f);
            if (!AtMenuSnapshot()) TransitionTo(AudioSnapshots.Music_Menu, 2.0f);
        } else {
            if (!menuPlaying) Play(GameAction::Show_Main, 0.1f);
            TransitionTo(AudioSnapshots.Music_Menu, 2.0f);
            ReplacePendingStop([this] {
                Stop(GameAction::Show_Showdown);
                Stop(GameAction::Show_SideHustle);
            });
        }
        break;
    }
    case GameAction::Show_SideHustle:
    case GameAction::Show_Showdown: {
        _currentMusic = gameAction;
        engine::AudioSource* track = SourceFor(gameAction);
        if (!track || !track->IsPlaying()) Play(gameAction);
        ReplacePendingStop([this] { Stop(GameAction::Show_Main); });
        break;
    }
    default:
        Play(gameAction);
        break;
    }
}

} // namespace holdem
