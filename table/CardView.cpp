#include "table/CardView.h"

#include "engine/anim/RotationTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "table/CardArtStore.h"

namespace holdem {

void CardView::OnCreate() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!CardImage) CardImage = GetComponent<engine::Image>();
    if (CardBtn && CardBtn->Enabled()) CardBtn->onClick.Bind(this, [this] { OnClick_Card(); });
}

void CardView::OnClick_Card() { OnClickCardEvent.Invoke(this); }

void CardView::ShowCard() { ActivateCard(true); }
void CardView::HideCard() { ActivateCard(false); }
void CardView::ActivateCard(bool enable) {
    if (_canvasGroup) _canvasGroup->Alpha = enable ? 1.0f : 0.0f;
}

void CardView::SetCard(CardRef card, bool showIt) {
    Card = std::move(card);
    if (!Card) {
        engine::Log::Error("CardView given no card");
        return;
    }
    if (Card->IsFaceUp) ShowFace(showIt);
    else ShowBack(showIt);
}

void CardView::SetPicturesActive(bool active) {
    for (engine::Image* image : {RankImage, SubSuitImage, SuitImage, FaceImage})
        if (image) image->Object().SetActive(active);
}

void CardView::ShowFace(bool showIt) {
    if (!Card) return;
    Card->IsFaceUp = true;
    if (CardArtRef) SetSprite(CardArtRef->ActiveCardFront());
    SetPicturesActive(false);
    if (CardArtRef) {
        const bool red = Card->Suit == CardModel::CardSuit::Hearts || Card->Suit == CardModel::CardSuit::Diamonds;
        if (RankImage) {
            RankImage->SetSprite(CardArtRef->GetRankImage(*Card));
            RankImage->SetColor(red ? engine::Color{0.78f, 0.1f, 0.12f, 1.0f} : engine::Color{0.08f, 0.08f, 0.1f, 1.0f});
        }
        if (SubSuitImage) SubSuitImage->SetSprite(CardArtRef->GetSuitImage(*Card));
        if (SuitImage) SuitImage->SetSprite(CardArtRef->GetSuitImage(*Card));
    }
    if (FaceImage) FaceImage->SetSprite(engine::Sprite("card/face/" + GetSpriteName()));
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

void CardView::FlipCardAnimated(float duration, float delay) {
    const float half = duration * 0.5f;
    if (delay > 0.0f) After(delay, [this, half] { FlipHalf(half); });
    else FlipHalf(half);
}

void CardView::FlipHalf(float half) {
    auto* rect = CardImage ? CardImage->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || half <= 0.0f) {
        ShowFace(true);
        return;
    }
    engine::RotationTween::Local(this, *rect, {0.0f, 90.0f, 0.0f}, half).OnComplete([this, rect, half] {
        ShowFace(true);
        engine::RotationTween::Local(this, *rect, {0.0f, 0.0f, 0.0f}, half);
    });
}

std::string CardView::GetSpriteName() const {
    if (!Card) return {};
    std::string name;
    switch (Card->Suit) {
    case CardModel::CardSuit::Spades: name = "s_"; break;
    case CardModel::CardSuit::Hearts: name = "h_"; break;
    case CardModel::CardSuit::Clubs: name = "c_"; break;
    case CardModel::CardSuit::Diamonds: name = "d_"; break;
    }
    const int32_t rank = Card->Rank_Int();
    if (rank >= 2 && rank <= 10) name += std::to_string(rank);
    else if (rank == 11) name += "j";
    else if (rank == 12) name += "q";
    else if (rank == 13) name += "k";
    else if (rank == 14) name += "a";
    return name;
}

} // namespace holdem
