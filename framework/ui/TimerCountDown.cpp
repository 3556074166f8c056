/*
 * Turns a target moment into label text, frame by frame. StartTimer stores the target and clears
 * the state; OnUpdate then measures the span from Now() to it, splits the span into days, hours,
 * minutes and seconds, and rewrites the label only when one of these has changed. FreezeTime stops
 * the updates and keeps the rounded remainder, while reaching the target stops them until the next
 * StartTimer. FormatRemaining works from the span and the format settings alone, so it can be
 * called without a running count.
 */
#include "framework/ui/TimerCountDown.h"

#include <cmath>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "framework/ui/FormatNumber.h"

namespace holdem {

namespace {

using Seconds = std::chrono::duration<double>;

struct Parts {
    int32_t d, h, m, s;
};

// Whole days, hours 0-23, minutes 0-59 and seconds 0-59 of a span, each truncated towards zero.
Parts Split(Seconds span) {
    // For example, 90061.9 seconds truncates to 90061, which gives 1 day, 25 % 24 = 1 hour, 1501 %
    // 60 = 1 minute and 1 second.
    const int64_t total = static_cast<int64_t>(std::trunc(span.count()));
    return {static_cast<int32_t>(total / 86400), static_cast<int32_t>((total / 3600) % 24),
            static_cast<int32_t>((total / 60) % 60), static_cast<int32_t>(total % 60)};
}

std::string Num(int32_t value, std::string_view pattern) { return FormatNumber::Pattern(value, pattern); }

// A composite format with the time text as its only argument: every "{0}" becomes the text.
std::string Wrap(std::string format, const std::string& text) {
    static constexpr std::string_view kArg = "{0}";
    std::string out;
    size_t at = 0;
    // The search moves on through the format and never through the output, so a "{0}" inside the
    // inserted text is not expanded again. A format without "{0}" comes back unchanged, without
    // the time.
    for (size_t found; (found = format.find(kArg, at)) != std::string::npos; at = found + kArg.size()) {
        out.append(format, at, found - at);
        out += text;
    }
    out.append(format, at, std::string::npos);
    return out;
}

std::string ReplaceNewlines(std::string format) {
    static constexpr std::string_view kTag = "<newline>";
    for (size_t at; (at = format.find(kTag)) != std::string::npos;) format.replace(at, kTag.size(), "\n");
    return format;
}

// The nearest even number wins a tie under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundHalfEven(double seconds) { return static_cast<int32_t>(std::nearbyint(seconds)); }

} // namespace

TimerCountDown::TimePoint TimerCountDown::Now() const {
    engine::Runtime* runtime = engine::Runtime::Current();
    // The runtime's clock comes first, so the countdown follows the time the engine reports; the
    // system clock serves only when no runtime is current.
    return runtime ? runtime->GetClock().UtcNow() : std::chrono::system_clock::now();
}

void TimerCountDown::StartTimer(TimePoint endTime) {
    _isTimerExpired = false;
    _isTimerFrozen = false;
    _secondsRemainingAtFreeze = 0;
    // No part of a positive span is -1, so the first update after a start writes the label even
    // when the numbers equal those of the previous count.
    _lastDay = _lastHour = _lastMin = _lastSec = -1;
    _destTime = endTime;
}

void TimerCountDown::StartTimer(int32_t secondsRemaining) {
    StartTimer(Now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::seconds(secondsRemaining)));
}

int32_t TimerCountDown::FreezeTime() {
    _isTimerFrozen = true;
    // Measured afresh on each call, so freezing a frozen timer again takes in the time that has
    // passed since.
    const int32_t left = RoundHalfEven(Seconds(_destTime - Now()).count());
    _secondsRemainingAtFreeze = left > 0 ? left : 0;
    return _secondsRemainingAtFreeze;
}

void TimerCountDown::OnUpdate(float) {
    if (_isTimerExpired || _isTimerFrozen) return;
    const Seconds span = _destTime - Now();
    if (span.count() <= 0.0) {
        // With no expiry message the label keeps the last text written.
        if (!expiredMsg.empty()) Write(expiredMsg, false);
        // Set before the listeners run: one that calls StartTimer clears the flag again, and the
        // new count carries on from the next frame.
        _isTimerExpired = true;
        OnTimeExpired.Invoke();
        return;
    }
    const Parts p = Split(span);
    if (p.d == _lastDay && p.h == _lastHour && p.m == _lastMin && p.s == _lastSec) return;
    _lastDay = p.d;
    _lastHour = p.h;
    _lastMin = p.m;
    _lastSec = p.s;
    Write(FormatRemaining(span), TimeOutputFormat == TimeFormat::SecondsOnly);
}

void TimerCountDown::Write(const std::string& text, bool reenable) {
    if (!timer) return;
    if (reenable) {
        timer->SetEnabled(false);
        timer->SetText(text);
        timer->SetEnabled(true);
    } else {
        timer->SetText(text);
    }
}

std::string TimerCountDown::FormatRemaining(Seconds span) const {
    const Parts p = Split(span);
    const bool hide = HideSecondsUntilOnlySeconds;
    std::string text;
    switch (TimeOutputFormat) {
    // The largest unit that is not zero leads: 3725 seconds gives "1h 2m 5s", or "1h 2m" with
    // seconds hidden. Below one second the text is empty.
    case TimeFormat::HMS:
        if (p.d > 0) {
            text = Num(p.d, "##") + "d " + Num(p.h, "#0") + "h";
            if (!hide) text += " " + Num(p.m, "#0") + "m " + Num(p.s, "#0") + "s";
            else if (p.m > 0) text += " " + Num(p.m, "##") + "m";
        } else if (p.h > 0) {
            text = Num(p.h, "##") + "h";
            if (!hide) text += " " + Num(p.m, "#0") + "m " + Num(p.s, "#0") + "s";
            else if (p.m > 0) text += " " + Num(p.m, "##") + "m";
        } else if (p.m > 0) {
            text = Num(p.m, "##") + "m";
            if (!hide) text += " " + Num(p.s, "#0") + "s";
        } else if (p.s > 0) {
            text = Num(p.s, "#0") + "s";
        }
        // Returns here because only this format turns "<newline>" tags into line breaks; the
        // others share the return at the end.
        return timerMsgFormat.empty() ? text : Wrap(ReplaceNewlines(timerMsgFormat), text);
    case TimeFormat::SecondsOnly: {
        // Rounded where the other formats truncate, so an update with 9.98 seconds left writes 10,
        // not 9.
        const int32_t total = RoundHalfEven(span.count());
        text = total > 0 ? std::to_string(total) : "0";
        break;
    }
    case TimeFormat::ColonColonPeriod:
        if (p.h > 0) {
            text = Num(p.h, "##") + ":" + Num(p.m, "#0");
            if (!hide) text += "." + Num(p.s, "#0");
        } else if (p.m > 0) {
            text = hide ? Num(p.m, "##") + " min" : Num(p.m, "##") + "." + Num(p.s, "#0");
        } else if (p.s > 0) {
            text = Num(p.s, "##") + " sec";
        }
        break;
    case TimeFormat::SixDigit:
        // Padded fields keep their zeros: 3725 seconds gives "01:02.05".
        text = Num(p.h, "00") + ":" + Num(p.m, "00") + "." + Num(p.s, "00");
        break;
    }
    return timerMsgFormat.empty() ? text : Wrap(timerMsgFormat, text);
}

} // namespace holdem
