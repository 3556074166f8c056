/*
 * Presents a finished round and then advances the match. Entering HandResults arms the overlay,
 * fills its labels from the current round and starts the timeline if one is set;
 * OnTimelineComplete disarms it and raises the advance. The three Set methods use GameStateSync
 * without checking it, so it must be set before they are called.
 */
#include "screens/results/RoundResultsOverlayView.h"

#include <string>

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/ActionBroadcastEvent.h"
#include "flow/CrossSceneData.h"
#include "screens/results/ResultsAnimationView.h"

namespace holdem {

void RoundResultsOverlayView::OnCreate() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    _director = GetComponent<engine::TimelinePlayer>();
    if (BestHandBonus) BestHandBonus->Object().SetActive(false);
    ShowCanvas(false);
}

bool RoundResultsOverlayView::IsShown() const { return _canvasGroup && _canvasGroup->Alpha > 0.0f; }

void RoundResultsOverlayView::ShowCanvas(bool showIt) {
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup) return;
    _canvasGroup->Interactable = showIt;
    // Unlike the other two fields this does not follow showIt, so it is false even while the
    // overlay is visible.
    _canvasGroup->BlocksInput = false;
    _canvasGroup->Alpha = showIt ? 1.0f : 0.0f;
}

void RoundResultsOverlayView::OnGameStateChanged(GameState::HandState state) {
    // Bot tests and side hustle rounds stay disarmed as well as hidden, so a timeline end heard
    // there does not advance the state.
    if (state != GameState::HandState::HandResults || CrossSceneData::IsBotTest || CrossSceneData::IsSideHustle()) {
        _armed = false;
        ShowCanvas(false);
        return;
    }
    if (!GameStateSync) {
        engine::Log::Error("RoundResultsOverlayView has no game state");
        return;
    }
    // Armed before the timeline starts, so that even an end reported from within Play would be
    // accepted.
    _armed = true;
    ShowCanvas(true);
    if (ActionSync) ActionSync->Raise_Action(GameAction::Show_HandResults);
    SetDealerHandType();
    SetHandScores();
    SetTimeBonus();
    if (ResultsTimeline && _director) _director->Play(ResultsTimeline, engine::TimelinePlayer::WrapMode::Hold);
}

void RoundResultsOverlayView::SetDealerHandType() {
    if (DealerHand && DealerHand->ScoreText)
        DealerHand->ScoreText->SetText(GameStateSync->CurrentRound().BestHouseHand.HandRankString());
}

void RoundResultsOverlayView::SetHandScores() {
    const RoundData& round = GameStateSync->CurrentRound();
    for (size_t i = 0; i < Hands.size(); ++i) {
        ResultsAnimationView* hand = Hands[i];
        if (!hand) continue;
        // A hand view without a score keeps its old texts and the remaining hands are still
        // filled.
        if (i >= round.HandScores.size()) {
            engine::Log::Error("Round results have no score for hand " + std::to_string(i));
            continue;
        }
        const HandScoreBreakdown& score = round.HandScores[i];
        if (hand->TitleText) hand->TitleText->SetText(score.BestPlayerHand.HandRankString());
        // The plus sign is unconditional here: 40 shows as "+40" and a hand that returned nothing
        // as "+0".
        if (hand->ScoreText) hand->ScoreText->SetText("+" + std::to_string(score.TotalReturned()));
    }
}

void RoundResultsOverlayView::SetTimeBonus() {
    const int32_t t = GameStateSync->CurrentRound().TimeScore();
    _hasTimeBonus = t > 0;
    // With t = 0 the label keeps its old text, which does not matter because its holder is
    // switched off below.
    if (_hasTimeBonus && TimeBonus && TimeBonus->ScoreText) TimeBonus->ScoreText->SetText("+" + std::to_string(t));
    // A round without a bonus shows no "Time Bonus" line at all.
    if (TimeBonus) TimeBonus->Object().SetActive(_hasTimeBonus);
}

void RoundResultsOverlayView::OnTimelineComplete() {
    // Only the showing's own end moves the match on, and only once: a late or repeated end does nothing.
    if (!_armed || !GameStateSync || GameStateSync->CurrentHandState != GameState::HandState::HandResults) return;
    // Cleared before the advance is raised, so a second end arriving during that call is turned
    // away by the check above.
    _armed = false;
    if (_director && _director->IsPlaying()) _director->Stop();
    GameStateSync->Raise_AdvanceToNextHandState();
    ShowCanvas(false);
}

} // namespace holdem
