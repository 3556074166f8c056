/*
 * Runs the end-of-match overlay from one entry point, OnGameStateChanged. On GameResults it opens
 * the canvas, stores the match score, fills the round views by index and starts the count-up; on
 * another state it hides. _matchReported and _submitted carry the match through repeated
 * notifications, and leaving GameResults clears both. SubmitResults sends the _finalScore stored
 * at the first notification, not the number the count-up has reached.
 */
#include "screens/results/MatchResultsView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/ActionBroadcastEvent.h"
#include "flow/CrossSceneData.h"
#include "platform/tournament/TournamentPlatform.h"
#include "screens/results/MatchRoundView.h"
#include "services/analytics/AnalyticsModel.h"

namespace holdem {

void MatchResultsView::OnCreate() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (SubmitScoreBtn) SubmitScoreBtn->onClick.Bind(this, [this] { SubmitResults(); });
    ShowCanvas(false);
}

// Visibility is read back from the canvas group's alpha, so there is no second flag to keep in
// step.
bool MatchResultsView::IsShown() const { return _canvasGroup && _canvasGroup->Alpha > 0.0f; }

void MatchResultsView::ShowCanvas(bool showIt) {
    // A call that comes before OnCreate still finds the group; without one the call does nothing.
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup) return;
    _canvasGroup->Show(showIt);
}

void MatchResultsView::SetText(engine::Text* label, std::string txt) {
    if (!label) return;
    // The label is off while its text changes and is left enabled afterwards, even if it was
    // disabled before the call.
    label->SetEnabled(false);
    label->SetText(std::move(txt));
    label->SetEnabled(true);
}

void MatchResultsView::OnGameStateChanged(GameState::HandState state) {
    if (state != GameState::HandState::GameResults || CrossSceneData::IsBotTest) {
        // Any other state after the results belongs to a new match: its end will be reported afresh.
        if (state != GameState::HandState::GameResults) _matchReported = _submitted = false;
        ShowCanvas(false);
        return;
    }
    if (!GameStateSync) {
        engine::Log::Error("MatchResultsView has no game state");
        return;
    }
    // The end of this match heard again: the results stay as they are (and gone once submitted).
    if (_matchReported) {
        ShowCanvas(!_submitted);
        return;
    }
    // Set before the action is raised, so a handler that brings this state in again takes the
    // early return above and analytics is not told twice.
    _matchReported = true;
    ShowCanvas(true);
    if (SubmitScoreBtn) SubmitScoreBtn->Interactable = true;
    if (ActionSync) ActionSync->Raise_Action(GameAction::Show_MatchResults);
    _finalScore = GameStateSync->GetMatchScore();
    AnalyticsModel::Analytics_EndMatch(_finalScore);
    const int32_t rounds = GameStateSync->Settings.NumRoundsPerMatch;
    for (int32_t i = 0; i < rounds; ++i) {
        const auto at = static_cast<size_t>(i);
        // Views and records share the round index, and a gap in either is logged and skipped. With
        // 3 rounds but 2 views, i = 2 logs round 3 and the first two are still filled.
        if (at >= RoundViews.size() || !RoundViews[at] || at >= GameStateSync->RoundInfo.size()) {
            engine::Log::Error("Match results have no view or record for round " + std::to_string(i + 1));
            continue;
        }
        RoundViews[at]->SetData(GameStateSync->RoundInfo[at]);
    }
    // The old count must stop before the value goes back to 0, or it could go on writing its own
    // numbers over the new one.
    _scoreTween.Kill();
    _scoreValueTween = 0;
    TweenScoreText(0);
    const int32_t score = _finalScore;
    _scoreTween = engine::Tweens::Int(
        this, [this] { return _scoreValueTween; }, [this](int32_t v) { TweenScoreText(v); }, score,
        ScoreCountSeconds);
    _scoreTween.OnComplete([this, score] { TweenScoreText(score); });
    // A tween that is not running after its creation will not count up, so the final score is
    // written directly.
    if (!_scoreTween.IsActive()) TweenScoreText(score);
}

void MatchResultsView::TweenScoreText(int32_t num) {
    _scoreValueTween = num;
    // A gain gets a plus sign: 250 shows as "+250", 0 as "0", and a negative number brings its own
    // minus.
    if (FinalScoreTxt) FinalScoreTxt->SetText(num > 0 ? "+" + std::to_string(num) : std::to_string(num));
}

void MatchResultsView::SubmitResults() {
    // A match's score goes out once, however often submit is tapped.
    if (_submitted) return;
    _submitted = true;
    if (SubmitScoreBtn) SubmitScoreBtn->Interactable = false;
    if (ActionSync) ActionSync->Raise_Action(GameAction::Click_SubmitScore);
    if (platform::IsTournamentMatchInProgress()) {
        // The platform shows its screens and leads on through the match delegate.
        platform::CurrentTournamentPlatform()->ReportFinalScore(_finalScore);
    } else {
        engine::Log::Warning("No tournament match in progress; the score is not submitted");
        GetRuntime().Scenes().LoadScene("MainMenu");
    }
    // Both branches end hidden, and since _submitted is set, a repeated GameResults keeps the
    // overlay hidden.
    ShowCanvas(false);
}

} // namespace holdem
