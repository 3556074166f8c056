/*
 * Keeps the volumes of a mixer's groups and works out the gain a source hears through them.
 * Volumes change in two ways: SetFloat sets one directly and puts it under code control, while
 * TransitionTo records a fade for each group a snapshot covers and Advance moves those fades with
 * time. EffectiveGain reads the current volumes, so a fade is heard only if Advance is called and
 * the gain is asked for again.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioMath.h"
#include "engine/core/Log.h"

namespace engine {

float AudioMixerGroup::EffectiveGain() const {
    float gain = 1.0f;
    // Guard against a routing loop set up by mistake: no chain is this deep.
    int hops = 0;
    // Past a mixer's master the walk goes on in the mixer it feeds. Two groups at -20 dB in a
    // chain give 0.1 * 0.1 = 0.01.
    for (const AudioMixerGroup* g = this; g != nullptr && hops < 64; ++hops) {
        gain *= AudioMath::DbToLinear(g->_volumeDb);
        g = g->_parent != nullptr ? g->_parent : g->_mixer->Output();
    }
    return gain;
}

AudioMixerSnapshot& AudioMixerSnapshot::SetVolume(const AudioMixerGroup& group, float db) {
    // Volumes are keyed by group address, and a transition looks up only its own mixer's groups,
    // so a foreign entry would never match.
    if (&group.Mixer() != _mixer) {
        Log::Warning("Snapshot " + _name + " cannot hold group " + group.Name() + " of another mixer");
        return *this;
    }
    if (std::isnan(db)) return *this;
    _volumes[&group] = AudioMath::ClampDb(db);
    return *this;
}

void AudioMixerSnapshot::TransitionTo(float seconds) const { _mixer->TransitionTo(*this, seconds); }

AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {
    // Master() returns the front group, so it must be created first and stay first.
    _groups.push_back(std::make_unique<AudioMixerGroup>(*this, "Master", nullptr));
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    if (parent == nullptr || &parent->Mixer() != this) parent = &Master();
    // Groups are held by pointer so references handed out stay valid when the vector grows.
    _groups.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(name), parent));
    return *_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& g : _groups) {
        if (g->Name() == name) return g.get();
    }
    return nullptr;
}

void AudioMixer::SetOutput(AudioMixerGroup* group) {
    // Refuses only direct feedback; a loop through other mixers ends at the hop limit in
    // EffectiveGain.
    if (group != nullptr && &group->Mixer() == this) {
        Log::Warning("Mixer " + _name + " cannot feed into itself");
        return;
    }
    _output = group;
}

void AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group) {
    if (&group.Mixer() != this) {
        Log::Warning("Mixer " + _name + " cannot expose group " + group.Name() + " of another mixer");
        return;
    }
    // Exposing a name again replaces its entry and drops its code control.
    _exposed[std::move(parameter)] = Exposed{&group, false};
}

bool AudioMixer::SetFloat(const std::string& parameter, float db) {
    auto it = _exposed.find(parameter);
    if (it == _exposed.end() || std::isnan(db)) return false;
    it->second.CodeControlled = true;
    it->second.Group->_volumeDb = AudioMath::ClampDb(db);
    // A running transition no longer moves this group.
    std::erase_if(_transition, [&](const Fade& f) { return f.Group == it->second.Group; });
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& db) const {
    auto it = _exposed.find(parameter);
    if (it == _exposed.end()) return false;
    db = it->second.Group->_volumeDb;
    return true;
}

bool AudioMixer::ClearFloat(const std::string& parameter) {
    auto it = _exposed.find(parameter);
    if (it == _exposed.end()) return false;
    // The volume itself stays put until a later transition moves it.
    it->second.CodeControlled = false;
    return true;
}

// A group can be exposed under several names; one of them under code control is enough to hold it.
bool AudioMixer::IsCodeControlled(const AudioMixerGroup* group) const {
    return std::any_of(_exposed.begin(), _exposed.end(),
                       [&](const auto& e) { return e.second.Group == group && e.second.CodeControlled; });
}

AudioMixerSnapshot& AudioMixer::AddSnapshot(std::string name) {
    _snapshots.push_back(std::make_unique<AudioMixerSnapshot>(*this, std::move(name)));
    return *_snapshots.back();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(const std::string& name) const {
    for (const auto& s : _snapshots) {
        if (s->Name() == name) return s.get();
    }
    return nullptr;
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    if (&snapshot.Mixer() != this) {
        snapshot.Mixer().TransitionTo(snapshot, seconds);
        return;
    }
    // Fades start from the present volumes, so replacing a running transition causes no jump.
    // Groups the new snapshot leaves out stop where they are.
    _transition.clear();
    for (const auto& g : _groups) {
        auto it = snapshot.Volumes().find(g.get());
        if (it == snapshot.Volumes().end() || IsCodeControlled(g.get())) continue;
        _transition.push_back({g.get(), g->_volumeDb, it->second});
    }
    _transitionTime = 0.0f;
    _transitionLength = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    // Applies a zero-length transition at once instead of on the next update.
    Advance(0.0f);
}

void AudioMixer::Advance(float seconds) {
    if (_transition.empty()) return;
    _transitionTime += std::max(0.0f, seconds);
    const float f = _transitionLength > 0.0f ? std::min(1.0f, _transitionTime / _transitionLength) : 1.0f;
    for (const Fade& fade : _transition) {
        // Half a second into a 2 second fade from 0 to -20 dB gives -5 dB. The end value is
        // assigned directly to avoid rounding.
        fade.Group->_volumeDb = f >= 1.0f ? fade.To : fade.From + (fade.To - fade.From) * f;
    }
    if (f >= 1.0f) _transition.clear();
}

} // namespace engine
