#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "flow/GameState.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
} // namespace engine

namespace holdem {

class ActionBroadcastEvent;
class MatchRoundView;

// The overlay at the end of a Showdown match: every round's cards, ranks and points, and the final score counting
// up. The end of the match goes to analytics once; submit reports the score to the tournament platform once, and
// without a match in progress goes back to the main menu.
class MatchResultsView : public engine::Component {
public:
    static constexpr float ScoreCountSeconds = 0.75f;

    GameState* GameStateSync = nullptr;
    ActionBroadcastEvent* ActionSync = nullptr;
    std::vector<MatchRoundView*> RoundViews;
    engine::Text* FinalScoreTxt = nullptr;
    engine::Button* SubmitScoreBtn = nullptr;

    void OnGameStateChanged(GameState::HandState state);
    void ShowCanvas(bool showIt = true);
    static void SetText(engine::Text* label, std::string txt);
    void TweenScoreText(int32_t num);
    void SubmitResults();

    int32_t FinalScore() const { return _finalScore; }
    int32_t ScoreValueShown() const { return _scoreValueTween; }
    bool IsShown() const;

protected:
    void OnCreate() override;

private:
    engine::CanvasGroup* _canvasGroup = nullptr;
    int32_t _finalScore = 100;
    int32_t _scoreValueTween = 0;
    engine::TweenHandle _scoreTween;
    bool _matchReported = false; // the end of this match went to analytics
    bool _submitted = false;     // this match's score was submitted
};

} // namespace holdem
