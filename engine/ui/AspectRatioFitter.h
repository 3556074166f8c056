#pragma once
#include "engine/core/Component.h"

namespace engine {

// Keeps its object's rectangle at a width-to-height ratio, driving one side from the other or fitting
// into (or covering) the parent rectangle.
class AspectRatioFitter : public Component {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectRatioFitter() = default;
    AspectRatioFitter(AspectMode mode, float ratio) : _mode(mode), _ratio(ratio) {}

    AspectMode Mode() const { return _mode; }
    void SetAspectMode(AspectMode mode);
    float AspectRatio() const { return _ratio; }
    // Ratios that are not positive finite numbers are refused: they would give no usable size.
    void SetAspectRatio(float ratio);

    // Applies the ratio to the rectangle now. Called on enable and whenever mode or ratio change.
    void Apply();

protected:
    void OnEnable() override { Apply(); }

private:
    AspectMode _mode = AspectMode::None;
    float _ratio = 1.0f;
};

} // namespace engine
