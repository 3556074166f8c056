#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A shared list of lifecycle calls, "A.OnEnable" and so on.
struct CallLog {
    std::vector<std::string> Calls;
    void Add(std::string call) { Calls.push_back(std::move(call)); }
    // Returns what was recorded so far and starts afresh.
    std::vector<std::string> Take() { return std::exchange(Calls, {}); }
};

// Appends "<name>.<hook>" to a CallLog for every hook, then runs the action
// set for that hook, if any. Updates and late ticks are recorded only when
// asked, to keep expected sequences short.
class Recorder : public Component {
public:
    using Action = std::function<void(Recorder&)>;
    Recorder(CallLog& log, std::string name) : _log(&log), _name(std::move(name)) {}

    const std::string& Label() const { return _name; }
    bool RecordUpdates = true;
    bool RecordLateTicks = false;
    Action OnCreateDo, OnEnableDo, OnStartDo, OnUpdateDo, OnDisableDo, OnDestroyDo;

protected:
    void OnCreate() override { Hit("OnCreate", OnCreateDo); }
    void OnEnable() override { Hit("OnEnable", OnEnableDo); }
    void OnStart() override { Hit("OnStart", OnStartDo); }
    void OnUpdate(float) override {
        if (RecordUpdates) _log->Add(_name + ".OnUpdate");
        if (OnUpdateDo) OnUpdateDo(*this);
    }
    void OnLateTick(float) override {
        if (RecordLateTicks) _log->Add(_name + ".OnLateTick");
    }
    void OnDisable() override { Hit("OnDisable", OnDisableDo); }
    void OnDestroy() override { Hit("OnDestroy", OnDestroyDo); }
    void OnAppPause(bool paused) override { _log->Add(_name + (paused ? ".OnAppPause(true)" : ".OnAppPause(false)")); }

private:
    void Hit(const char* hook, const Action& action) {
        _log->Add(_name + "." + hook);
        if (action) action(*this);
    }
    CallLog* _log;
    std::string _name;
};

} // namespace engine
