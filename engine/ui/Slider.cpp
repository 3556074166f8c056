/*
 * Holds a value that passes through Constrain whenever it is set or its limits change. Pointer
 * input becomes a fraction of the slider's width, then a value, and ends in Set, which notifies
 * only on a real change.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Constrain(float value) const {
    float v = std::clamp(value, _min, _max);
    if (!_wholeNumbers) return v;
    const float lo = std::ceil(_min);
    // Limits are rounded inwards: for 0.5 to 2.5, the value 2.5 rounds to 3 and is brought back to
    // 2.
    const float hi = std::floor(_max);
    // A range with no whole number in it keeps the plain clamped value.
    return lo <= hi ? std::clamp(std::round(v), lo, hi) : v;
}

bool Slider::Set(float value, bool notify) {
    // NaN equals nothing, so it would slip past the change test below.
    if (std::isnan(value)) return false;
    const float v = Constrain(value);
    if (v == _value) return false;
    _value = v;
    if (notify) onValueChanged.Invoke(_value);
    return true;
}

void Slider::SetRange(float min, float max) {
    if (std::isnan(min) || std::isnan(max)) return;
    if (min > max) std::swap(min, max);
    _min = min;
    _max = max;
    _value = Constrain(_value);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    // May alter the value without raising onValueChanged.
    _value = Constrain(_value);
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.0f; }

void Slider::SetNormalizedValue(float normalized) {
    if (std::isnan(normalized)) return;
    SetValue(_min + (_max - _min) * std::clamp(normalized, 0.0f, 1.0f));
}

bool Slider::PointerClick(Vec2 canvasPoint) { return PointerDrag(canvasPoint); }

bool Slider::PointerDrag(Vec2 canvasPoint) {
    if (!IsInteractable()) return false;
    const auto* rt = GetComponent<RectTransform>();
    if (rt == nullptr) return false;
    const Rect r = rt->WorldRect();
    if (r.width <= 0.0f) return false;
    // With the left edge at 100 and a width of 200, a point at x 150 gives 0.25; points beyond the
    // ends are clamped.
    SetNormalizedValue((canvasPoint.x - r.x) / r.width);
    return true;
}

} // namespace engine
