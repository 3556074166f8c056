#pragma once
#include <memory>

#include "framework/dialog/DialogCloseEvent.h"
#include "framework/dialog/IDialogSetupModel.h"

namespace holdem {

// What the dialog queue needs of a dialog view.
class IDialogBaseView {
public:
    virtual ~IDialogBaseView() = default;

    virtual DialogCloseEvent& OnCloseEvent() = 0;
    virtual void Show(DialogSetupRef dlgInfo) = 0;
    // Expires when the view is destroyed (a component's life token), so a record never hands out a view
    // that is gone.
    virtual std::weak_ptr<const void> ViewLife() const = 0;
};

} // namespace holdem
