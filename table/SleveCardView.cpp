/*
 * Offers sleeve cards for the hand card currently up for swapping and reports the choice through
 * one event, where a null card means the offer was skipped. Setup reduces the slots to those in
 * use, and showing the arm fills them in order. The swap card is held between clicks, and its
 * owner replaces it as the swap moves on.
 */
#include "table/SleveCardView.h"

#include <algorithm>
#include <string>

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/ActionBroadcastEvent.h"
#include "flow/GameState.h"
#include "table/CardView.h"

namespace holdem {

void SleveCardView::OnCreate() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    ShowCanvas(false);
    if (SkipBtn) SkipBtn->onClick.Bind(this, [this] { OnClick_Skip(); });

    const int32_t count = GameStateSync ? GameStateSync->Settings.NumSleeveCards : 5;
    std::vector<int> keep;
    // The kept slots are centred among five: two cards use slots 1 and 3, and one uses slot 2. An
    // unsupported count is logged and keeps all five.
    switch (count) {
    case 1: keep = {2}; break;
    case 2: keep = {1, 3}; break;
    case 3: keep = {1, 2, 3}; break;
    case 5: keep = {0, 1, 2, 3, 4}; break;
    default:
        engine::Log::Error("Unsupported # of sleeve cards: " + std::to_string(count));
        keep = {0, 1, 2, 3, 4};
        break;
    }
    std::vector<CardView*> used;
    for (size_t i = 0; i < SleeveCards.size(); ++i) {
        const bool wanted = std::find(keep.begin(), keep.end(), static_cast<int>(i)) != keep.end();
        if (!SleeveCards[i]) continue;
        if (wanted) used.push_back(SleeveCards[i]);
        else SleeveCards[i]->Object().SetActive(false);
    }
    // Dropping unused and null slots lets ShowArm pair by position: with two cards, model 1 goes
    // to former slot 3. It also makes the loops below free of null checks.
    SleeveCards = std::move(used);
    for (CardView* card : SleeveCards)
        card->OnClickCardEvent.AddListener([this](CardView* view) { OnClick_Card(view); });
}

void SleveCardView::ShowCanvas(bool showIt) {
    if (_canvasGroup) _canvasGroup->Show(showIt);
}

void SleveCardView::ShowArm(const CardList& cardModels, CardRef activeSwapCard) {
    _activeSwapCard = std::move(activeSwapCard);
    for (size_t i = 0; i < cardModels.size() && i < SleeveCards.size(); ++i) {
        if (!cardModels[i]) continue;
        cardModels[i]->IsFaceUp = true;
        SleeveCards[i]->SetCard(cardModels[i], true);
    }
    _armShown = true;
    ShowCanvas(true);
    if (Director && RevealSleeve) Director->Play(RevealSleeve, engine::TimelinePlayer::WrapMode::Hold);
}

void SleveCardView::HideArm() {
    // Not clickable from the moment the arm starts to leave.
    _armShown = false;
    if (_canvasGroup) {
        _canvasGroup->Interactable = false;
        _canvasGroup->BlocksInput = false;
    }
    // Without a timeline to play the arm out, the canvas is hidden at once.
    if (Director && HideSleeve) Director->Play(HideSleeve, engine::TimelinePlayer::WrapMode::Hold);
    else ShowCanvas(false);
}

// A click does not advance the swap card; it stays the same until this or ShowArm replaces it.
void SleveCardView::UpdateSwapCard(CardRef activeSwapCard) { _activeSwapCard = std::move(activeSwapCard); }

void SleveCardView::OnClick_Card(CardView* cardView) {
    if (!_armShown || !cardView || !cardView->Card) return;
    if (!_activeSwapCard) {
        engine::Log::Error("Sleeve card clicked with no hand card to swap");
        return;
    }
    // Taken before the slot is given the hand card, so listeners receive the card that was clicked
    // and not its replacement.
    CardRef chosen = cardView->Card;
    cardView->SetCard(_activeSwapCard, true);
    OnSleeveCardEvent.Invoke(chosen);
    if (ActionSync) ActionSync->Raise_Action(GameAction::Click_SleeveCard);
}

void SleveCardView::OnClick_Skip() {
    if (!_armShown) return;
    OnSleeveCardEvent.Invoke(nullptr);
}

} // namespace holdem
