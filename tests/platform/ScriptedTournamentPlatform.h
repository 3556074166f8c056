/*
 * Lets a test decide whether a match is in progress and which random values are drawn;
 * construction makes it the current platform and destruction puts the earlier one back.
 */
#pragma once
#include <deque>
#include <vector>

#include "platform/tournament/TournamentPlatform.h"

namespace platform::testing {

// A tournament platform that answers from a script and installs itself for its lifetime.
class ScriptedTournamentPlatform final : public TournamentPlatform {
public:
    explicit ScriptedTournamentPlatform(std::vector<float> values = {}, bool inProgress = true)
        : _values(values.begin(), values.end()), _inProgress(inProgress) {
        _previous = SetCurrentTournamentPlatform(this);
    }
    ~ScriptedTournamentPlatform() override { SetCurrentTournamentPlatform(_previous); }
    // A copy would not be installed, yet its destructor would still change the current platform.
    ScriptedTournamentPlatform(const ScriptedTournamentPlatform&) = delete;
    ScriptedTournamentPlatform& operator=(const ScriptedTournamentPlatform&) = delete;

    bool IsMatchInProgress() const override { return _inProgress; }
    float RandomValue() override {
        // Counts calls, not script values, so draws after the script has run out, which return 0,
        // count too.
        ++_drawn;
        if (_values.empty()) return 0.0f;
        const float v = _values.front();
        _values.pop_front();
        return v;
    }
    void SetInProgress(bool v) { _inProgress = v; }
    int Drawn() const { return _drawn; }

private:
    std::deque<float> _values;
    bool _inProgress;
    int _drawn = 0;
    TournamentPlatform* _previous = nullptr;
};

} // namespace platform::testing
