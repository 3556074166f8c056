#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Sprite.h"
#include "rules/CardModel.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
} // namespace engine

namespace holdem {

class CardArtStore;

// One playing card on screen: face or back, highlight tint, flips, clicks.
class CardView : public engine::Component {
public:
    using CardClickEvent = engine::Signal<CardView*>;

    const CardArtStore* CardArtRef = nullptr;
    engine::Image* CardImage = nullptr;
    engine::Image* RankImage = nullptr;
    engine::Image* SuitImage = nullptr;
    engine::Image* SubSuitImage = nullptr;
    // The card's face art, hidden with the rank and suits while the back shows.
    engine::Image* FaceImage = nullptr;
    engine::Color NormalColor = engine::Color::White();
    engine::Color HighlightedColor{1.0f, 0.92f, 0.45f, 1.0f};
    engine::Animator* AnimationController = nullptr;
    engine::Button* CardBtn = nullptr;
    CardClickEvent OnClickCardEvent;
    CardRef Card;

    void OnClick_Card();
    void ShowCard();
    void HideCard();
    void ActivateCard(bool enable = true);
    void SetCard(CardRef card, bool showIt = true);
    void ShowFace() { ShowFace(true); }
    void ShowFace(bool showIt);
    void ShowBack() { ShowBack(true); }
    void ShowBack(bool showIt);
    void OnFlipCard(const CardModel& cardToFlip);
    void SetSprite(const engine::Sprite& sprite);
    void SetHighlightedCardBkgColor(bool isHighlightedColor);
    void FlipCardAnimated(float duration = 1.0f, float delay = 0.0f);
    std::string GetSpriteName() const;

protected:
    void OnCreate() override;

private:
    void SetPicturesActive(bool active);
    void FlipHalf(float half);
    engine::CanvasGroup* _canvasGroup = nullptr;
};

} // namespace holdem
