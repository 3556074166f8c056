/*
 * Draws one card from a CardModel it shares with its caller. SetCard stores the model and picks
 * face or back from its IsFaceUp flag; ShowFace and ShowBack write that flag as they change the
 * pictures, then leave opacity to ActivateCard. Flips and spins turn the rect of CardImage
 * edge-on, change the picture there and turn it back, chained through tween callbacks. A spin's
 * callbacks and its SpinHandle share one State, through which Stop reaches the pending timer or
 * running tween.
 */
#include "table/CardView.h"

#include "engine/anim/RotationTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "table/CardArtStore.h"

namespace holdem {

void CardView::OnCreate() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    // An image assigned beforehand wins; the one on this object is only the fallback.
    if (!CardImage) CardImage = GetComponent<engine::Image>();
    // A card that must not react has a disabled button, which gets no handler.
    if (CardBtn && CardBtn->Enabled()) CardBtn->onClick.Bind(this, [this] { OnClick_Card(); });
}

void CardView::OnClick_Card() { OnClickCardEvent.Invoke(this); }

void CardView::ShowCard() { ActivateCard(true); }
void CardView::HideCard() { ActivateCard(false); }

void CardView::ActivateCard(bool enable) {
    // Looked up here as well, so a card shown or hidden before OnCreate has run still gets its
    // opacity set.
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (_canvasGroup) _canvasGroup->Alpha = enable ? 1.0f : 0.0f;
}

// Reads the opacity alone, not whether the object is active, and is false until the canvas group
// has been found.
bool CardView::IsShown() const { return _canvasGroup && _canvasGroup->Alpha > 0.0f; }

void CardView::SetCard(CardRef card, bool showIt) {
    Card = std::move(card);
    if (!Card) {
        engine::Log::Error("CardView '" + Object().Name() + "' given no card");
        ActivateCard(false);
        return;
    }
    if (Card->IsFaceUp) ShowFace(showIt);
    else ShowBack(showIt);
}

// CardImage is not in this list, so the background that carries the front or back sprite stays
// active when the four pictures go.
void CardView::SetPicturesActive(bool active) {
    for (engine::Image* image : {RankImage, SubSuitImage, SuitImage, FaceImage})
        if (image) image->Object().SetActive(active);
}

void CardView::ShowFace(bool showIt) {
    if (!Card) return;
    // The flag changes even when showIt is false: showIt decides only the opacity, so a hidden
    // card can still be face up.
    Card->IsFaceUp = true;
    if (CardArtRef) SetSprite(CardArtRef->ActiveCardFront());
    SetPicturesActive(false);
    if (CardArtRef) {
        const bool red = Card->Suit == CardModel::CardSuit::Hearts || Card->Suit == CardModel::CardSuit::Diamonds;
        if (RankImage) {
            // The rank pictures are drawn white: the tint gives them the suit's colour.
            RankImage->SetSprite(CardArtRef->GetRankImage(*Card));
            RankImage->SetColor(red ? RedRankColor : BlackRankColor);
        }
        if (SubSuitImage) SubSuitImage->SetSprite(CardArtRef->GetSuitImage(*Card));
        if (SuitImage) SuitImage->SetSprite(CardArtRef->GetSuitImage(*Card));
    }
    // The face art comes from a static call and so needs no CardArtRef, unlike the rank and suit
    // pictures above.
    if (FaceImage) FaceImage->SetSprite(CardArtStore::GetFaceImage(*Card));
    SetPicturesActive(true);
    ActivateCard(showIt);
}

void CardView::ShowBack(bool showIt) {
    if (!Card) return;
    Card->IsFaceUp = false;
    if (CardArtRef) SetSprite(CardArtRef->ActiveCardBack());
    SetPicturesActive(false);
    ActivateCard(showIt);
}

void CardView::OnFlipCard(const CardModel& cardToFlip) {
    // The same card, not merely a card of the same rank or of the same suit.
    if (Card && Card->IsSame(cardToFlip)) ShowFace(true);
}

void CardView::SetSprite(const engine::Sprite& sprite) {
    if (!CardImage) return;
    CardImage->SetEnabled(false);
    CardImage->SetSprite(sprite);
    CardImage->SetEnabled(true);
}

void CardView::SetHighlightedCardBkgColor(bool isHighlightedColor) {
    if (!CardImage) return;
    CardImage->SetEnabled(false);
    CardImage->SetColor(isHighlightedColor ? HighlightedColor : NormalColor);
    CardImage->SetEnabled(true);
}

void CardView::SetSwapCard(bool isSleeveCard) {
    auto* rect = GetComponent<engine::RectTransform>();
    if (rect) {
        // Raised from where the scene put it, and back there: a card placed at a fixed size keeps that size.
        if (!_swapBaseKnown) {
            _swapBaseKnown = true;
            _swapBaseOffsetMax = rect->OffsetMax();
        }
        // The raise is added to the stored base, so repeated calls do not add up: with a base y of
        // 10, true gives 40 however often it is called, and false gives 10 again.
        rect->SetOffsetMax(isSleeveCard ? _swapBaseOffsetMax + engine::Vec2{0.0f, SwapCardRaise} : _swapBaseOffsetMax);
    }
    SetHighlightedCardBkgColor(isSleeveCard);
}

engine::RectTransform* CardView::CardRect() const {
    return CardImage ? CardImage->GetComponent<engine::RectTransform>() : nullptr;
}

void CardView::FlipCardAnimated(float duration, float delay) {
    const float half = duration * 0.5f;
    if (delay > 0.0f) After(delay, [this, half] { FlipHalf(half); });
    else FlipHalf(half);
}

void CardView::FlipHalf(float half) {
    engine::RectTransform* rect = CardRect();
    // With no rect, no time or an inactive card there is no turn to play, but the flip must still
    // end face up.
    if (!rect || half <= 0.0f || !IsActiveAndEnabled()) {
        ShowFace(true);
        return;
    }
    // At 90 degrees the card is edge-on, so the change of picture is not seen. A duration of 1.0
    // spends 0.5 on each half.
    engine::RotationTween::Local(this, *rect, {0.0f, 90.0f, 0.0f}, half).OnComplete([this, rect, half] {
        ShowFace(true);
        engine::RotationTween::Local(this, *rect, {0.0f, 0.0f, 0.0f}, half);
    });
}

CardView::SpinHandle CardView::RandomSpinCard(float duration, float delay) {
    auto state = std::make_shared<SpinHandle::State>();
    state->View = this;
    // Lets the handle find out that the view is gone before it touches the raw View pointer.
    state->Life = LifeToken();
    SpinStep(state, duration, delay);
    return SpinHandle(state);
}

// Each turn of the spin passes through here, so the delay is waited before every turn, not just
// the first, and a stop or a disabled card ends the chain.
void CardView::SpinStep(const std::shared_ptr<SpinHandle::State>& state, float duration, float delay) {
    if (state->Stopped || !IsActiveAndEnabled()) return;
    if (delay > 0.0f) {
        state->Timer = After(delay, [this, state, duration, delay] { SpinTurn(state, duration, delay); });
    } else {
        SpinTurn(state, duration, delay);
    }
}

void CardView::SpinTurn(const std::shared_ptr<SpinHandle::State>& state, float duration, float delay) {
    // The delay is over, so Stop must find no timer left to cancel.
    state->Timer = 0;
    engine::RectTransform* rect = CardRect();
    if (state->Stopped || !rect) return;
    const float half = duration * 0.5f;
    // Nothing to wait for between turns: a zero duration would spin without ever letting a frame pass.
    if (half <= 0.0f) {
        SetRandomCard();
        ShowFace(true);
        return;
    }
    // Only y is driven; x and z are copied from the current world rotation so that a tilted card
    // keeps its tilt.
    const engine::Vec3 start = rect->WorldRotation();
    state->Tween = engine::RotationTween::World(this, *rect, {start.x, 90.0f, start.z}, half);
    state->Tween.OnComplete([this, state, rect, half, duration, delay] {
        // Writes into the model itself, so whoever else holds this card sees the random suit and
        // rank too.
        SetRandomCard();
        ShowFace(true);
        const engine::Vec3 edge = rect->WorldRotation();
        state->Tween = engine::RotationTween::World(this, *rect, {edge.x, 0.0f, edge.z}, half);
        // Passes on the full duration, because SpinTurn halves it itself.
        state->Tween.OnComplete([this, state, duration, delay] { SpinStep(state, duration, delay); });
    });
}

void CardView::SpinHandle::Stop() {
    if (!_state || _state->Stopped) return;
    // Set before the tween is killed, so that a callback arriving from here on cannot begin
    // another turn.
    _state->Stopped = true;
    _state->Tween.Kill();
    // The view is used from here on, so a destroyed card has to leave first.
    if (_state->Life.expired()) return;
    CardView* view = _state->View;
    if (_state->Timer) view->CancelTimer(_state->Timer);
    // Never leave the card edge-on (invisible): it stops upright.
    if (engine::RectTransform* rect = view->CardRect()) {
        const engine::Vec3 now = rect->WorldRotation();
        rect->SetWorldRotation({now.x, 0.0f, now.z});
    }
}

bool CardView::SpinHandle::IsSpinning() const {
    // The order matters: View is followed only after Life has shown that the card still exists.
    return _state && !_state->Stopped && !_state->Life.expired() && _state->View->IsActiveAndEnabled();
}

void CardView::SetRandomCard() {
    if (!Card) return;
    engine::Random& random = GetRuntime().GetRandom();
    Card->Suit = static_cast<CardModel::CardSuit>(random.Range(0, 4));
    Card->Rank = static_cast<CardModel::CardRank>(random.Range(2, 15));
}

std::string CardView::GetSpriteName() const { return Card ? CardArtStore::SpriteName(*Card) : std::string(); }

} // namespace holdem
