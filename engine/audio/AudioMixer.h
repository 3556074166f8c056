#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;
class AudioMixerSnapshot;

// A bus of a mixer with a volume in dB. Sources play into a group; the gains of the group, its parents
// and the groups the mixer's master feeds into multiply.
class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
        : _mixer(&mixer), _name(std::move(name)), _parent(parent) {}

    const std::string& Name() const { return _name; }
    AudioMixer& Mixer() const { return *_mixer; }
    AudioMixerGroup* Parent() const { return _parent; }
    float VolumeDb() const { return _volumeDb; }
    // The linear gain a source playing into this group gets, all the way to the last output.
    float EffectiveGain() const;

private:
    friend class AudioMixer;
    AudioMixer* _mixer;
    std::string _name;
    AudioMixerGroup* _parent;
    float _volumeDb = 0.0f;
};

// A stored set of group volumes of one mixer. TransitionTo moves the mixer to them over a time.
class AudioMixerSnapshot {
public:
    AudioMixerSnapshot(AudioMixer& mixer, std::string name) : _mixer(&mixer), _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    AudioMixer& Mixer() const { return *_mixer; }
    // The volume this snapshot gives `group`; groups not set keep their volume when it applies.
    AudioMixerSnapshot& SetVolume(const AudioMixerGroup& group, float db);
    const std::map<const AudioMixerGroup*, float>& Volumes() const { return _volumes; }

    void TransitionTo(float seconds) const;

private:
    AudioMixer* _mixer;
    std::string _name;
    std::map<const AudioMixerGroup*, float> _volumes;
};

// A mixer: a tree of groups under a master, parameters exposed by name (each one a group's volume in
// dB), and snapshots. A parameter set from code stays under code control - snapshots no longer move
// it - until it is cleared, so a player's volume setting survives music cross-fades.
class AudioMixer {
public:
    explicit AudioMixer(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& Name() const { return _name; }
    AudioMixerGroup& Master() { return *_groups.front(); }
    // A new group under `parent` (the master when none).
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    AudioMixerGroup* FindGroup(const std::string& name) const;
    // Feeds this mixer's master into a group of another mixer (or back to the device with none).
    void SetOutput(AudioMixerGroup* group);
    AudioMixerGroup* Output() const { return _output; }

    void ExposeVolume(std::string parameter, AudioMixerGroup& group);
    // False (and nothing changes) when the mixer exposes no such parameter or the value is not a
    // number; values are clamped to [-80, 20] dB.
    bool SetFloat(const std::string& parameter, float db);
    bool GetFloat(const std::string& parameter, float& db) const;
    // Hands a parameter back to the snapshots.
    bool ClearFloat(const std::string& parameter);

    AudioMixerSnapshot& AddSnapshot(std::string name);
    AudioMixerSnapshot* FindSnapshot(const std::string& name) const;
    // Moves every group the snapshot sets (and code does not control) to its volume over `seconds`,
    // in dB steps proportional to time; 0 or less applies at once. A new transition replaces a running one.
    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
    bool IsInTransition() const { return !_transition.empty(); }

    // Moves transitions on by `seconds` of time.
    void Advance(float seconds);

private:
    struct Exposed {
        AudioMixerGroup* Group;
        bool CodeControlled;
    };
    struct Fade {
        AudioMixerGroup* Group;
        float From;
        float To;
    };
    bool IsCodeControlled(const AudioMixerGroup* group) const;

    std::string _name;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> _snapshots;
    std::map<std::string, Exposed> _exposed;
    AudioMixerGroup* _output = nullptr;
    std::vector<Fade> _transition;
    float _transitionTime = 0.0f;
    float _transitionLength = 0.0f;
};

} // namespace engine
