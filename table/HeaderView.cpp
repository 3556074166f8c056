/*
 * Drives the match countdown from a fixed end time rather than by summing update steps. The first
 * state change that finds a positive number of seconds sets that end time; each update then
 * measures what is left, and rewrites the text only when the rounded second changes. The ante
 * state brings the strip back after the results state has hidden it. Outside Showdown, or in a bot
 * test, the clock is never started.
 */
#include "table/HeaderView.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/CrossSceneData.h"

namespace holdem {

void HeaderView::OnCreate() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (TimerAmountTxt) TimerAmountTxt->SetText("");
    if (ScoreContainer) ScoreContainer->SetActive(CrossSceneData::IsShowdown());
    if (PurseHeaderTxt) PurseHeaderTxt->SetText(CrossSceneData::IsShowdown() ? "Boosters" : "Purse");
    if (CrossSceneData::IsBotTest) ShowCanvas(false);
}

void HeaderView::ShowCanvas(bool showIt) {
    if (_canvasGroup) _canvasGroup->Show(showIt);
}

void HeaderView::OnGameStateChange(GameState::HandState state) {
    if (state == GameState::HandState::GameResults) {
        ShowCanvas(false);
        return;
    }
    if (state == GameState::HandState::Ante) ShowCanvas(true);
    // The match clock belongs to Showdown; a campaign has no time allotment to count.
    if (!GameStateSync || !CrossSceneData::IsShowdown() || CrossSceneData::IsBotTest) return;
    // The value -1 means the clock has not been started. Counting ends at 0, not -1, so later
    // state changes cannot start it again.
    if (_secondsRemaining == -1 && GameStateSync->SecondsRemaining > 0) {
        _destTime = GetRuntime().GetClock().UtcNow() + std::chrono::seconds(GameStateSync->SecondsRemaining);
        _secondsRemaining = GameStateSync->SecondsRemaining;
        SetTimeRemaining(_secondsRemaining / 60, _secondsRemaining % 60);
    }
}

void HeaderView::OnUpdate(float) {
    if (_secondsRemaining > 0) DisplayTime();
}

void HeaderView::DisplayTime() {
    const double span = std::chrono::duration<double>(_destTime - GetRuntime().GetClock().UtcNow()).count();
    const int32_t remaining = static_cast<int32_t>(std::max(0.0, std::nearbyint(span)));
    _secondsRemaining = remaining;
    // The rounded count decides when to redraw: with 59.4 seconds left it drops from 60 to 59, and
    // the text becomes 0:59.
    if (remaining == GameStateSync->SecondsRemaining) return;
    GameStateSync->SecondsRemaining = remaining;
    // Past the end the span is negative: the clock stops on 0:00.
    const int64_t whole = span > 0.0 ? static_cast<int64_t>(span) : 0;
    SetTimeRemaining(static_cast<int32_t>((whole / 60) % 60), static_cast<int32_t>(whole % 60));
}

void HeaderView::SetTimeRemaining(int32_t minutes, int32_t seconds) {
    // Both fields start at 0, so without the flag a first 0:00 would pass for already written.
    if (_written && minutes == lastSetMinutes && seconds == lastSetSeconds) return;
    _written = true;
    lastSetMinutes = minutes;
    lastSetSeconds = seconds;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
    if (TimerAmountTxt) TimerAmountTxt->SetText(text);
}

} // namespace holdem
