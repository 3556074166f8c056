/*
 * Passes a hand slot's show, hide and highlight calls on to the CardView that OnCreate finds
 * through GetComponentInChildren; while none has been found, each of these calls does nothing.
 */
#include "table/CardSlotView.h"

#include "engine/core/GameObject.h"
#include "table/CardView.h"

namespace holdem {

void CardSlotView::OnCreate() { _cardView = Object().GetComponentInChildren<CardView>(); }
void CardSlotView::ShowFace() { if (_cardView) _cardView->ShowFace(true); }
void CardSlotView::ShowCard() { if (_cardView) _cardView->ShowCard(); }
void CardSlotView::HideCard() { if (_cardView) _cardView->HideCard(); }
void CardSlotView::HighlightCard() { if (_cardView) _cardView->SetHighlightedCardBkgColor(true); }
void CardSlotView::UnhighlightCard() { if (_cardView) _cardView->SetHighlightedCardBkgColor(false); }

} // namespace holdem
