/*
 * Connects two optional buttons to the view stack: on start, each button that is set gets a
 * listener that asks ViewStackHandler for a push or a pop. The handlers log an error and leave the
 * stack alone when a pointer they need is null.
 */
#include "framework/viewstack/GenericView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/viewstack/ViewStackEvent.h"

namespace holdem {

void GenericView::OnStart() {
    // The buttons may outlive the view (another object's children): the handlers check it is still there.
    auto life = LifeToken();
    if (OpenNextView)
        _openToken = OpenNextView->onClick.AddListener([this, life] {
            if (!life.expired()) OnClick_OpenView();
        });
    if (CloseView)
        _closeToken = CloseView->onClick.AddListener([this, life] {
            if (!life.expired()) OnClick_CloseView();
        });
}

void GenericView::OnClick_OpenView() {
    if (!ViewStackHandler || !NextView) {
        engine::Log::Error("View '" + Object().Name() + "' has no next view to open");
        return;
    }
    // Passes the class, so the stack shows whichever view is registered under it.
    ViewStackHandler->RaisePushViewEvent(ViewStackEvent::ClassOf(*NextView));
}

void GenericView::OnClick_CloseView() {
    if (!ViewStackHandler) {
        engine::Log::Error("View '" + Object().Name() + "' has no view stack");
        return;
    }
    // The stack pops its top entry whatever class is passed; the class only lets it warn about a
    // mismatch.
    ViewStackHandler->RaisePopViewEvent(ViewStackEvent::ClassOf(*this), true);
}

} // namespace holdem
