#include "framework/dialog/DialogSpawnEvent.h"

#include "engine/core/Log.h"
#include "framework/dialog/DialogSpawnListener.h"

namespace holdem {

void DialogSpawnEvent::RaiseQueueDialogEvent(DialogSetupRef dlgInfo) {
    // Without a record there is nothing to show, and the queue would carry a hole until it is served.
    if (!dlgInfo) {
        engine::Log::Error("Dialog raised without a set-up record");
        return;
    }
    Notify([&dlgInfo](DialogSpawnListener& listener) { listener.OnQueueDialogEvent(dlgInfo); });
}

void DialogSpawnEvent::RaiseShowCriticalDialogNowEvent(DialogSetupRef dlgInfo) {
    if (!dlgInfo) {
        engine::Log::Error("Dialog raised without a set-up record");
        return;
    }
    Notify([&dlgInfo](DialogSpawnListener& listener) { listener.OnShowCriticalDialogNowEvent(dlgInfo); });
}

} // namespace holdem
