#pragma once
#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
}

namespace holdem {

// A panel that fades in and out as a whole. Every overlay starts hidden, so a scene can build all of its
// overlays up front and show them as the game reaches them.
class OverlayPanel : public engine::Component {
public:
    void ShowCanvas(bool showIt = true);
    void ActivateOverlay() { ShowCanvas(true); }
    void DeactivateOverlay() { ShowCanvas(false); }

    bool IsShown() const;

protected:
    void OnCreate() override;

private:
    engine::CanvasGroup* _canvasGroup = nullptr;
};

} // namespace holdem
