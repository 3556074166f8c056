#pragma once
#include <memory>
#include <string>

namespace engine {
struct AnimatorController;
struct Timeline;
} // namespace engine

namespace holdem {

// The table's animation data: the controllers of the hand cards, the hands, the buttons and the ante
// doors, and the deal, results and sleeve timelines. Every duration the table waits on comes from here.
class TableAnimations {
public:
    // Hand card poses, as offsets of a card slot from the hand's centre.
    struct Pose {
        float X, Y, Rotation;
    };
    static constexpr float PileSeconds = 0.45f;
    static constexpr float FlipSeconds = 0.3f;
    static constexpr float MoveSeconds = 0.25f;
    static constexpr float HandRaise = 84.0f;
    static constexpr float DealSeconds = 2.0f;
    static constexpr float SleeveSeconds = 0.4f;

    // "Pile", "Flip", "Fan", "Stagger", "Split", "HiLite", "UnHiLite"; the move from the flipped pile into
    // the staggered place ends with the event AnimCB_PileToStaggerComplete.
    static std::shared_ptr<const engine::AnimatorController> HandCard(bool left);
    // "Up" and "Down".
    static std::shared_ptr<const engine::AnimatorController> HandPosition();
    // "Show" and "Hide"; starts hidden.
    static std::shared_ptr<const engine::AnimatorController> Button();
    // The bool "DoorOpen"; starts closed.
    static std::shared_ptr<const engine::AnimatorController> Door();

    // Played by the table's director on the canvas: the community and house cards come in face down,
    // and OnDealCardsAnim_Complete ends it. `tablePath` is the table object's path below the canvas.
    static std::shared_ptr<const engine::Timeline> DealCards(const std::string& tablePath);
    // The Showdown results: the eight Results_ signals in order, the round results labels, and the end
    // signal OnTimelineComplete. `overlayPath` is the round results overlay's path below the canvas.
    static std::shared_ptr<const engine::Timeline> Results(const std::string& overlayPath);
    static constexpr float ResultsSeconds = 8.2f;
    // The sleeve arm coming in and going out (played by the sleeve's own director).
    static std::shared_ptr<const engine::Timeline> RevealSleeve();
    static std::shared_ptr<const engine::Timeline> HideSleeve();
};

} // namespace holdem
