/*
 * Hands each dialog heard on the channel to the matching signal, moving the shared record along
 * uncopied.
 */
#include "framework/dialog/DialogSpawnListener.h"

#include <utility>

namespace holdem {

void DialogSpawnListener::OnQueueDialogEvent(DialogSetupRef dlgInfo) { QueueDialogObserver.Invoke(std::move(dlgInfo)); }

void DialogSpawnListener::OnShowCriticalDialogNowEvent(DialogSetupRef dlgInfo) {
    ShowCriticalDialogObserver.Invoke(std::move(dlgInfo));
}

} // namespace holdem
