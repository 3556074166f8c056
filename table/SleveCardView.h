#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "rules/CardModel.h"

namespace engine {
class Button;
class CanvasGroup;
class TimelinePlayer;
struct Timeline;
} // namespace engine

namespace holdem {

class ActionBroadcastEvent;
class CardView;
class GameState;

// The sleeve: an arm of face-up cheat cards offered for a secret swap with each hand card in turn.
// Takes clicks only while its arm is out, so a click after the phase neither swaps nor reports.
class SleveCardView : public engine::Component {
public:
    using SleeveCardEvent = engine::Signal<CardRef>;

    GameState* GameStateSync = nullptr;
    ActionBroadcastEvent* ActionSync = nullptr;
    std::vector<CardView*> SleeveCards;
    engine::Button* SkipBtn = nullptr;
    engine::TimelinePlayer* Director = nullptr;
    std::shared_ptr<const engine::Timeline> RevealSleeve;
    std::shared_ptr<const engine::Timeline> HideSleeve;
    SleeveCardEvent OnSleeveCardEvent;

    void ShowArm(const CardList& cardModels, CardRef activeSwapCard);
    void HideArm();
    void UpdateSwapCard(CardRef activeSwapCard);
    void OnClick_Card(CardView* cardView);
    void OnClick_Skip();
    bool IsArmShown() const { return _armShown; }
    const CardRef& ActiveSwapCard() const { return _activeSwapCard; }

protected:
    void OnCreate() override;

private:
    void ShowCanvas(bool showIt = true);

    engine::CanvasGroup* _canvasGroup = nullptr;
    CardRef _activeSwapCard;
    bool _armShown = false;
};

} // namespace holdem
