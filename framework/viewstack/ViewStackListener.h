#pragma once
#include "engine/core/Signal.h"
#include "flow/BaseListener.h"
#include "framework/viewstack/IViewStack.h"
#include "framework/viewstack/ViewStackEvent.h"

namespace holdem {

// Hears the view stack while enabled: told of every view that a push shows and every view that a pop hides.
class ViewStackListener : public BaseListener<ViewStackEvent, ViewStackListener> {
public:
    engine::Signal<IViewStack*> ShowViewObserver;
    engine::Signal<IViewStack*> HideViewObserver;

    void OnShowViewEvent(IViewStack* view) { ShowViewObserver.Invoke(view); }
    void OnHideViewEvent(IViewStack* view) { HideViewObserver.Invoke(view); }
};

} // namespace holdem
