#pragma once
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A horizontal slider over [MinValue, MaxValue]. Values are clamped to the range (and rounded when
// WholeNumbers); a value that is not a number is ignored.
class Slider : public Selectable {
public:
    Signal<float> onValueChanged;

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    // Sets the range (swapped if given backwards) and clamps the value into it without notifying.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float Value() const { return _value; }
    // Raises onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    // Input: moves the handle to the point's place along the slider's rectangle.
    bool PointerClick(Vec2 canvasPoint) override;
    bool PointerDrag(Vec2 canvasPoint) override;

private:
    float Constrain(float value) const;
    bool Set(float value, bool notify);

    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
};

} // namespace engine
