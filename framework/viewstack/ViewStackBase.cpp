/*
 * Ties a view's lifetime to the stack: creation registers it and hides it, destruction takes it
 * out of the registry and the stack. In between, showing and hiding go through the canvas group
 * and do nothing without one.
 */
#include "framework/viewstack/ViewStackBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/viewstack/ViewStackEvent.h"

namespace holdem {

void ViewStackBase::OnCreate() {
    if (ViewStackSync) {
        ViewStackSync->RegisterView(*this);
        // Kept apart from the public ViewStackSync, which may be reassigned later, so that
        // destruction cleans up the stack that was used here.
        _registeredWith = ViewStackSync;
    } else {
        engine::Log::Error("View '" + Object().Name() + "' has no view stack");
    }
    CanvasGrp = GetComponent<engine::CanvasGroup>();
    if (!CanvasGrp) engine::Log::Error("View '" + Object().Name() + "' has no canvas group");
    // Must follow the canvas group lookup, since Hide does nothing while CanvasGrp is null.
    Hide();
}

void ViewStackBase::OnDestroy() {
    if (!_registeredWith) return;
    _registeredWith->RegisterRemoveView(*this);
    // The stack outlives the scene: it must not keep pointing at a view that is gone.
    _registeredWith->RemoveFromStack(*this);
    _registeredWith = nullptr;
}

void ViewStackBase::Show() {
    if (!CanvasGrp) return;
    CanvasGrp->Show(true);
}

void ViewStackBase::Hide() {
    if (!CanvasGrp) return;
    CanvasGrp->Show(false);
}

bool ViewStackBase::IsShown() const { return CanvasGrp && CanvasGrp->Alpha > 0.0f; }

void ViewStackBase::LaunchNextView(const IViewStack& view) { LaunchNextView(ViewStackEvent::ClassOf(view)); }

void ViewStackBase::LaunchNextView(std::type_index viewClass) {
    if (!ViewStackSync) {
        engine::Log::Error("View '" + Object().Name() + "' has no view stack");
        return;
    }
    ViewStackSync->RaisePushViewEvent(viewClass);
}

} // namespace holdem
