/*
 * Wires the close button at start so that a press asks the view stack to pop this view.
 */
#include "screens/menu/PayTableView.h"

#include "engine/ui/Button.h"
#include "framework/viewstack/ViewStackEvent.h"

namespace holdem {

void PayTableView::OnStart() {
    if (CloseBtn) CloseBtn->onClick.AddListener([this] { OnClick_Close(); });
}

void PayTableView::OnClick_Close() {
    if (ViewStackSync) ViewStackSync->RaisePopViewEvent(this, true);
}

} // namespace holdem
