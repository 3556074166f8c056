#pragma once
#include "flow/BaseEvent.h"
#include "framework/dialog/IDialogSetupModel.h"

namespace holdem {

class DialogSpawnListener;

// The shared dialog channel. A component that wants a dialog raises its set-up record here; the scene's
// dialog controller, through its listener, queues or shows it.
class DialogSpawnEvent : public BaseEvent<DialogSpawnListener> {
public:
    void RaiseQueueDialogEvent(DialogSetupRef dlgInfo);
    void RaiseShowCriticalDialogNowEvent(DialogSetupRef dlgInfo);
};

} // namespace holdem
