#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "flow/GameState.h"

namespace engine {
class CanvasGroup;
class TimelinePlayer;
struct Timeline;
} // namespace engine

namespace holdem {

class ActionBroadcastEvent;
class ResultsAnimationView;

// The overlay that closes each round of a Showdown match: the house hand's rank, each hand's rank and points,
// and the time bonus (its holder hidden in a round without one), brought in by the results timeline, whose end
// calls OnTimelineComplete and so moves the match on. It never blocks the table beneath it.
class RoundResultsOverlayView : public engine::Component {
public:
    GameState* GameStateSync = nullptr;
    ActionBroadcastEvent* ActionSync = nullptr;
    ResultsAnimationView* DealerHand = nullptr;
    std::vector<ResultsAnimationView*> Hands;
    ResultsAnimationView* BestHandBonus = nullptr;
    ResultsAnimationView* TimeBonus = nullptr;
    // The results timeline this overlay plays on its own timeline player when it opens; left unset when the
    // table's director plays it. Its end marker calls "OnTimelineComplete".
    std::shared_ptr<const engine::Timeline> ResultsTimeline;

    void ShowCanvas(bool showIt = true);
    void OnGameStateChanged(GameState::HandState state);
    void SetDealerHandType();
    void SetHandScores();
    void SetTimeBonus();
    void CheckLaunchBestHandTimeline() {}
    // The end of the results timeline: the next round (or the match results), once per showing.
    void OnTimelineComplete();

    bool HasTimeBonus() const { return _hasTimeBonus; }
    bool IsShown() const;

protected:
    void OnCreate() override;

private:
    engine::CanvasGroup* _canvasGroup = nullptr;
    engine::TimelinePlayer* _director = nullptr;
    bool _hasTimeBonus = false;
    bool _armed = false; // showing, its advance not yet made
};

} // namespace holdem
