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

void NumberTweener::OnDisable() {
    // A count cut short by a hidden view would leave an old number behind.
    if (_tween.IsActive()) {
        _tween.Kill();
        SetCurrentTweenAmount(_lastSetValue);
    }
}

void NumberTweener::SetCurrentTweenAmount(int32_t currentValue) {
    _currentTweenValue = currentValue;
    if (TextToTween) TextToTween->SetText(FormatNumber::AddCommas(currentValue));
}

void NumberTweener::StopCount() {
    if (_tween.IsActive()) _tween.Kill();
}

void NumberTweener::OnValueChange(int32_t fullAmount, bool resetToInitialValue) {
    int32_t start = _lastSetValue;
    if (resetToInitialValue) {
        start = InitialValue;
        _lastSetValue = InitialValue;
    }
    if (fullAmount == start) {
        // Already the target. Only a count still running towards another number needs ending here.
        if (_tween.IsActive()) {
            StopCount();
            SetCurrentTweenAmount(fullAmount);
        }
        return;
    }
    // Count on from what the label shows now (the start of a reset count is the initial value).
    const int32_t from = resetToInitialValue ? start : _currentTweenValue;
    StopCount();
    _lastSetValue = fullAmount;
    _currentTweenValue = from;

    const int64_t delta = std::llabs(static_cast<int64_t>(from) - static_cast<int64_t>(fullAmount));
    if (delta < MinValueToTween || !IsActiveAndEnabled()) {
        SetCurrentTweenAmount(fullAmount);
        return;
    }
    const float duration = std::min(TweenTimePercentOfValueDelta * static_cast<float>(delta), MaxTweenTime);
    if (TextToTween) TextToTween->SetText(FormatNumber::AddCommas(from));
    _tween = engine::Tweens::Int(
        this, [this] { return _currentTweenValue; }, [this](int32_t v) { SetCurrentTweenAmount(v); }, fullAmount,
        duration);
    // Whatever the curve does in its last step, the count ends on the target.
    _tween.OnComplete([this, fullAmount] { SetCurrentTweenAmount(fullAmount); });
}

} // namespace holdem
