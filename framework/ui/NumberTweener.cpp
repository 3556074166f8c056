#include "framework/ui/NumberTweener.h"

#include <algorithm>
#include <cstdlib>

#include "engine/ui/Text.h"
#include "framework/ui/FormatNumber.h"

namespace holdem {

void NumberTweener::OnCreate() {
    SetCurrentTweenAmount(InitialValue);
    _lastSetValue = InitialValue;
}

void NumberTweener::SetCurrentTweenAmount(int32_t currentValue) {
    _currentTweenValue = currentValue;
    if (TextToTween) TextToTween->SetText(FormatNumber::AddCommas(currentValue));
}

void NumberTweener::OnValueChange(int32_t fullAmount, bool resetToInitialValue) {
    // A new target counts on from the number shown, so the label always ends on the last target.
    int32_t start = _currentTweenValue;
    if (resetToInitialValue) {
        _lastSetValue = InitialValue;
        start = InitialValue;
    }
    if (fullAmount == _lastSetValue && fullAmount == _currentTweenValue) return;
    _tween.Kill();
    _lastSetValue = fullAmount;
    _currentTweenValue = start;
    const int64_t delta = std::llabs(static_cast<int64_t>(start) - fullAmount);
    if (delta < MinValueToTween || !IsActiveAndEnabled()) {
        SetCurrentTweenAmount(fullAmount);
        return;
    }
    const float duration = std::min(TweenTimePercentOfValueDelta * static_cast<float>(delta), MaxTweenTime);
    _tween = engine::Tweens::Int(
        this, [this] { return _currentTweenValue; }, [this](int32_t v) { SetCurrentTweenAmount(v); }, fullAmount,
        duration);
    _tween.OnComplete([this, fullAmount] { SetCurrentTweenAmount(fullAmount); });
}

} // namespace holdem
