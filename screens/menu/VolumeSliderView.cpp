/*
 * Redraws a slider's fill, handle and per cent text when its normalized value differs from the one
 * last drawn.
 */
#include "screens/menu/VolumeSliderView.h"

#include <cmath>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace holdem {

void VolumeSliderView::OnUpdate(float) {
    if (!Source) return;
    const float t = Source->NormalizedValue();
    // The stored value starts at -1, outside the normalized range, so the first update draws even
    // at zero.
    if (t == _shown) return;
    _shown = t;
    if (Fill) Fill->SizeDelta.x = TrackWidth * t;
    if (Handle) Handle->AnchoredPosition.x = TrackWidth * t - Handle->SizeDelta.x * 0.5f;
    if (ValueTxt) ValueTxt->SetText(std::to_string(static_cast<int>(std::lround(Source->Value() * 100.0f))) + "%");
}

} // namespace holdem
