#pragma once
#include <memory>

#include "engine/core/Prefab.h"

namespace holdem {

class DialogBaseView;
class IDialogBaseView;

// A dialog template: builds a dialog view under the container it is given and returns it.
using DialogTemplate = engine::Prefab<DialogBaseView>;

// What the dialog queue needs of any set-up record. The record is shared: the component that raises the
// dialog makes it, the queue and the open view hold it until the dialog has closed, and the same record
// object names the dialog from raising to closing.
class IDialogSetupModel {
public:
    virtual ~IDialogSetupModel() = default;

    virtual bool UseInSceneInstance() const = 0;
    virtual void SetUseInSceneInstance(bool value) = 0;
    // The view showing this record, or null; null again once that view has been destroyed.
    virtual IDialogBaseView* InSceneInstance() const = 0;
    virtual void SetInSceneInstance(IDialogBaseView* view) = 0;
    virtual const DialogTemplate& Template() const = 0;
    virtual void SetTemplate(DialogTemplate dialogTemplate) = 0;
};

using DialogSetupRef = std::shared_ptr<IDialogSetupModel>;

} // namespace holdem
