#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace engine {
class Text;
}

namespace holdem {

// Counts down to a moment on the wall clock and writes what is left into a label.
class TimerCountDown : public engine::Component {
public:
    enum class TimeFormat : int32_t { HMS = 0, SecondsOnly = 1, ColonColonPeriod = 2, SixDigit = 3 };
    using DateTime = std::chrono::system_clock::time_point;

    TimeFormat TimeOutputFormat = TimeFormat::HMS;
    engine::Text* timer = nullptr;
    std::string expiredMsg;
    std::string timerMsgFormat;
    bool HideSecondsUntilOnlySeconds = false;
    engine::Signal<> OnTimeExpired;

    bool IsTimerExpired() const { return _isTimerExpired; }
    bool IsTimerFrozen() const { return _isTimerFrozen; }
    int32_t SecondsRemainingAtFreeze() const { return _secondsRemainingAtFreeze; }
    DateTime DestTime() const { return _destTime; }

    void StartTimer(DateTime endTime);
    void StartTimer(int32_t secondsRemaining);
    int32_t FreezeTime();

protected:
    void OnUpdate(float dt) override;

private:
    double SecondsLeft() const;
    bool _isTimerExpired = true;
    bool _isTimerFrozen = false;
    int32_t _secondsRemainingAtFreeze = 0;
    DateTime _destTime{};
    int32_t _lastSec = -1;
};

} // namespace holdem
