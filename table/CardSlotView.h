#pragma once
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace holdem {

class CardView;

// A hand's card slot: the entry points the hand's card animations call. The event at the end of the move from
// the dealt pile into the staggered position is what the hand listens to on its left slot.
class CardSlotView : public engine::Component {
public:
    engine::Signal<> Anim_PileToStaggerCompleteEvent;

    void ShowFace();
    void ShowCard();
    void HideCard();
    void HighlightCard();
    void UnhighlightCard();
    void AnimCB_PileToStaggerComplete() { Anim_PileToStaggerCompleteEvent.Invoke(); }
    CardView* GetCardView() const { return _cardView; }

protected:
    void OnCreate() override;

private:
    CardView* _cardView = nullptr;
};

} // namespace holdem
