#include "framework/ui/TimerCountDown.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

namespace holdem {

double TimerCountDown::SecondsLeft() const {
    return std::chrono::duration<double>(_destTime - GetRuntime().GetClock().UtcNow()).count();
}

void TimerCountDown::StartTimer(DateTime endTime) {
    _isTimerExpired = false;
    _isTimerFrozen = false;
    _secondsRemainingAtFreeze = 0;
    _lastSec = -1;
    _destTime = endTime;
}

void TimerCountDown::StartTimer(int32_t secondsRemaining) {
    StartTimer(GetRuntime().GetClock().UtcNow() + std::chrono::seconds(secondsRemaining));
}

int32_t TimerCountDown::FreezeTime() {
    _isTimerFrozen = true;
    _secondsRemainingAtFreeze = static_cast<int32_t>(std::nearbyint(SecondsLeft()));
    return _secondsRemainingAtFreeze;
}

void TimerCountDown::OnUpdate(float) {
    if (_isTimerExpired || _isTimerFrozen) return;
    const double left = SecondsLeft();
    if (left <= 0.0) {
        if (!expiredMsg.empty() && timer) timer->SetText(expiredMsg);
        _isTimerExpired = true;
        OnTimeExpired.Invoke();
        return;
    }
    const int32_t sec = static_cast<int32_t>(left);
    if (sec == _lastSec) return;
    _lastSec = sec;
    if (timer) timer->SetText(std::to_string(static_cast<int64_t>(std::nearbyint(left))));
}

} // namespace holdem
