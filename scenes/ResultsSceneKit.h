#pragma once
#include <memory>
#include <string>

namespace engine {
class GameObject;
struct Timeline;
} // namespace engine

namespace holdem {

class ActionBroadcastEvent;
class CardArtStore;
class DialogSpawnEvent;
class GameState;
class HandResultsView;
class MatchResultsView;
class RoundResultsOverlayView;

// The result overlays of the table scene, laid out on the portrait canvas and wired: each is a full-canvas
// object under `canvas` with its canvas group, its view and a game-state listener that feeds the view the hand
// states. Build them after the table's own objects, so they draw over the table.
//
// Object names (paths from the overlay object):
//   "HandResultsView": "Title", "MenuBtn", "DealerHandBlock", "HandScoreBlock0".."2" (each with "Cards/Card0".."4",
//     "HandRankTxt", "Trip", "Blind", "Ante", "Play", every line with "StakeTxt", "PushTxt", "WinTxt"),
//     "Totals/RiskTxt", "Totals/ReturnTxt", "Totals/NetGainTxt", "Buttons/BackToMainBtn", "Buttons/ResetBtn",
//     "Buttons/ExitAppBtn", "Buttons/ContinueBtn" (captions "Main Menu", "Reset", "Exit", "Continue").
//   "RoundResultsOverlay": "Panel/DealerHand", "Panel/Hand0".."2", "Panel/BestHandBonus", "Panel/TimeBonus", each
//     with "TitleText" and "ScoreText"; the overlay's object holds the TimelinePlayer with the results timeline.
//   "MatchResultsView": "Title", "Round0".."2" (each with "Board/Card0".."4", "House/Card0".."1", "Hand0".."2"
//     with "Card0".."1", "HandRankTxt", "TotalHandScore"), "FinalScoreTxt", "SubmitScoreBtn" ("Submit Score").
class ResultsSceneKit {
public:
    // How long the round results timeline runs before it moves the match on.
    static constexpr float RoundResultsSeconds = 4.0f;

    static HandResultsView& BuildHandResults(engine::GameObject& canvas, GameState& gameState,
                                             ActionBroadcastEvent& actions, DialogSpawnEvent& dialogs,
                                             const CardArtStore& art);
    // With `playOwnTimeline` the overlay plays its results timeline itself when it opens; without, the table's
    // director plays RoundResultsTimeline("RoundResultsOverlay/") and binds "OnTimelineComplete" to the overlay.
    static RoundResultsOverlayView& BuildRoundResults(engine::GameObject& canvas, GameState& gameState,
                                                      ActionBroadcastEvent& actions, bool playOwnTimeline = true);
    static MatchResultsView& BuildMatchResults(engine::GameObject& canvas, GameState& gameState,
                                               ActionBroadcastEvent& actions, const CardArtStore& art);

    // The round results timeline: the house line, then each hand's line, then the time bonus come in one after
    // another, hold, and the end marker calls "OnTimelineComplete". `pathPrefix` leads from the player's object
    // to the overlay's panel parts ("" when the overlay's own player plays it).
    static std::shared_ptr<const engine::Timeline> RoundResultsTimeline(const std::string& pathPrefix = "",
                                                                        int hands = 3);
};

} // namespace holdem
