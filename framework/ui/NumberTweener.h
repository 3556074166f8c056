#pragma once
#include <cstdint>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace holdem {

// A label that counts to each new number it is given (purse, boosters, score). A new number while a count
// runs stops that count and counts on from the number shown, so the label always ends on the last number.
class NumberTweener : public engine::Component {
public:
    engine::Text* TextToTween = nullptr;
    int32_t MinValueToTween = 5;
    float MaxTweenTime = 1.0f;
    float TweenTimePercentOfValueDelta = 0.05f;
    int32_t InitialValue = 0;

    void SetCurrentTweenAmount(int32_t currentValue);
    void OnValueChange(int32_t fullAmount) { OnValueChange(fullAmount, false); }
    void OnValueChange(int32_t fullAmount, bool resetToInitialValue);

    int32_t LastSetValue() const { return _lastSetValue; }
    int32_t CurrentTweenValue() const { return _currentTweenValue; }
    bool IsCounting() const { return _tween.IsActive(); }

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void StopCount();

    int32_t _lastSetValue = 0;
    int32_t _currentTweenValue = 0;
    engine::TweenHandle _tween;
};

} // namespace holdem
