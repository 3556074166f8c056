#pragma once
#include "engine/core/Signal.h"
#include "flow/BaseListener.h"
#include "framework/dialog/DialogSpawnEvent.h"
#include "framework/dialog/IDialogSetupModel.h"

namespace holdem {

// Hears the dialog channel while enabled. The scene binds QueueDialogObserver to its dialog controller's
// QueueDialog and ShowCriticalDialogObserver to ShowCriticalDialog.
class DialogSpawnListener : public BaseListener<DialogSpawnEvent, DialogSpawnListener> {
public:
    engine::Signal<DialogSetupRef> QueueDialogObserver;
    engine::Signal<DialogSetupRef> ShowCriticalDialogObserver;

    void OnQueueDialogEvent(DialogSetupRef dlgInfo);
    void OnShowCriticalDialogNowEvent(DialogSetupRef dlgInfo);
};

} // namespace holdem
