#include "framework/ui/OverlayPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"

namespace holdem {

void OverlayPanel::OnCreate() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup) engine::Log::Error("OverlayPanel on '" + Object().Name() + "' has no canvas group");
    ShowCanvas(false);
}

void OverlayPanel::ShowCanvas(bool showIt) {
    // Asked before creation (a builder opening an overlay at once): find the group now.
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup) return;
    _canvasGroup->Show(showIt);
}

bool OverlayPanel::IsShown() const { return _canvasGroup && _canvasGroup->Alpha > 0.0f; }

} // namespace holdem
