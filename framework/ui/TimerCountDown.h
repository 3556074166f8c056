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

// Counts down to a moment on the UTC wall clock (so it keeps running while the game is paused or in the
// background), writes what remains into a label, can be frozen, and raises OnTimeExpired once per start.
class TimerCountDown : public engine::Component {
public:
    enum class TimeFormat : int32_t { HMS = 0, SecondsOnly = 1, ColonColonPeriod = 2, SixDigit = 3 };
    using TimePoint = std::chrono::system_clock::time_point;

    TimeFormat TimeOutputFormat = TimeFormat::HMS;
    engine::Text* timer = nullptr;
    std::string expiredMsg;
    std::string timerMsgFormat;
    bool HideSecondsUntilOnlySeconds = false;
    engine::Signal<> OnTimeExpired;

    bool IsTimerExpired() const { return _isTimerExpired; }
    bool IsTimerFrozen() const { return _isTimerFrozen; }
    int32_t SecondsRemainingAtFreeze() const { return _secondsRemainingAtFreeze; }
    TimePoint DestTime() const { return _destTime; }

    void StartTimer(TimePoint endTime);
    void StartTimer(int32_t secondsRemaining);
    // Stops the display and returns the whole seconds left (rounded, halves to even). A timer frozen after its
    // time was up keeps 0: what remains of a round is never less than nothing.
    int32_t FreezeTime();

    // The text for a remaining time, as the frame update writes it (the format wrapping included). Public so
    // the formats can be checked as a table.
    std::string FormatRemaining(std::chrono::duration<double> span) const;

protected:
    void OnUpdate(float dt) override;

private:
    TimePoint Now() const;
    void Write(const std::string& text, bool reenable);

    bool _isTimerExpired = true;
    bool _isTimerFrozen = false;
    int32_t _secondsRemainingAtFreeze = 0;
    TimePoint _destTime{};
    int32_t _lastDay = -1;
    int32_t _lastHour = -1;
    int32_t _lastMin = -1;
    int32_t _lastSec = -1;
};

} // namespace holdem
