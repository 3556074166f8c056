/*
 * Keeps the view pointer beside the view's life token, so a destroyed view reads as null instead
 * of dangling.
 */
#include "framework/dialog/GenericDialogDataModel.h"

namespace holdem {

IDialogBaseView* GenericDialogDataModel::InSceneInstance() const {
    return _inSceneInstance && !_inSceneLife.expired() ? _inSceneInstance : nullptr;
}

void GenericDialogDataModel::SetInSceneInstance(IDialogBaseView* view) {
    _inSceneInstance = view;
    _inSceneLife = view ? view->ViewLife() : std::weak_ptr<const void>{};
}

} // namespace holdem
