/*
 * Applies the Up and Down keys to the scroll view, then fits the bar's thumb to the scroll
 * position on every update.
 */
#include "screens/menu/ScrollHintView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace holdem {

void ScrollHintView::OnUpdate(float) {
    if (!Scroll || !Scroll->Content) return;
    engine::Input& input = GetRuntime().GetInput();
    if (input.GetKeyDown("Down")) Scroll->ScrollBy({0.0f, KeyStep});
    if (input.GetKeyDown("Up")) Scroll->ScrollBy({0.0f, -KeyStep});

    const float hidden = Scroll->HiddenExtent().y;
    if (Bar && Bar->ActiveSelf() != (hidden > 0.0f)) Bar->SetActive(hidden > 0.0f);
    if (!Thumb || hidden <= 0.0f) return;
    const float content = Scroll->Content->Size().y;
    // The thumb takes the visible share of the bar, but at least 60 units: a bar of 400 with
    // content 1000 and 600 hidden gives 160.
    const float thumb = std::max(60.0f, BarHeight * (content - hidden) / std::max(content, 1.0f));
    // The normalized position is 1 at the top, so it is inverted to measure downwards.
    const float along = (1.0f - Scroll->VerticalNormalizedPosition()) * (BarHeight - thumb);
    Thumb->SizeDelta.y = thumb;
    Thumb->AnchoredPosition.y = -along;
}

} // namespace holdem
