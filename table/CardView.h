#pragma once
#include <memory>
#include <string>

#include "engine/anim/Tween.h"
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
class RectTransform;
} // namespace engine

namespace holdem {

class CardArtStore;

// One playing card on screen: face or back, highlight tint, flips and spins, clicks. It shows a card that lives in
// the round (or the caller's list) and writes the card's face flag, so the flag always tells how it was last shown.
// Shown and hidden is opacity alone: a hidden card keeps its place and its click area.
class CardView : public engine::Component {
public:
    using CardClickEvent = engine::Signal<CardView*>;

    // Stops a spin started by RandomSpinCard; harmless once the card is gone.
    class SpinHandle {
    public:
        SpinHandle() = default;
        void Stop();
        bool IsSpinning() const;

    private:
        friend class CardView;
        struct State {
            bool Stopped = false;
            engine::TweenHandle Tween;
            engine::TimerId Timer = 0;
            CardView* View = nullptr;
            std::weak_ptr<const void> Life;
        };
        explicit SpinHandle(std::shared_ptr<State> state) : _state(std::move(state)) {}
        std::shared_ptr<State> _state;
    };

    static constexpr engine::Color BlackRankColor{0.08f, 0.08f, 0.10f, 1.0f};
    static constexpr engine::Color RedRankColor{0.80f, 0.10f, 0.12f, 1.0f};
    // How much higher a sleeve card stands than the others.
    static constexpr float SwapCardRaise = 30.0f;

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
    bool IsShown() const;
    void SetCard(CardRef card, bool showIt = true);
    void ShowFace() { ShowFace(true); }
    void ShowFace(bool showIt);
    void ShowBack() { ShowBack(true); }
    void ShowBack(bool showIt);
    // Shows the face when this card has the same rank and suit as `cardToFlip`.
    void OnFlipCard(const CardModel& cardToFlip);
    void SetSprite(const engine::Sprite& sprite);
    void SetHighlightedCardBkgColor(bool isHighlightedColor);
    void SetSwapCard(bool isSleeveCard);
    // Turns the card edge-on over half the duration, shows the face, and turns it back.
    void FlipCardAnimated(float duration = 1.0f, float delay = 0.0f);
    // Turns the card over and over, a random face each time, until stopped or the card is disabled.
    SpinHandle RandomSpinCard(float duration = 1.0f, float delay = 0.0f);
    void SetRandomCard();
    std::string GetSpriteName() const;

protected:
    void OnCreate() override;

private:
    void SetPicturesActive(bool active);
    void FlipHalf(float half);
    void SpinStep(const std::shared_ptr<SpinHandle::State>& state, float duration, float delay);
    void SpinTurn(const std::shared_ptr<SpinHandle::State>& state, float duration, float delay);
    engine::RectTransform* CardRect() const;

    engine::CanvasGroup* _canvasGroup = nullptr;
    bool _swapBaseKnown = false;
    engine::Vec2 _swapBaseOffsetMax{};
};

} // namespace holdem
