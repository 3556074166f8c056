/*
 * Runs each holder's own reset in turn; a holder missing from the list would carry its state into
 * the next run in the same process.
 */
#include "flow/StaticHolders.h"

#include "flow/CrossSceneData.h"
#include "framework/dialog/DialogSystemController.h"
#include "services/ads/AdCtrl.h"
#include "services/audio/AudioCtrl.h"
#include "services/remote/RemoteSettingsCtrl.h"
#include "services/social/SocialCtrl.h"

namespace holdem {

void ResetStaticHolders() {
    CrossSceneData::ResetForNewRun();
    SocialCtrl::ResetForNewRun();
    AdCtrl::ResetForNewRun();
    AudioCtrl::ResetForNewRun();
    RemoteSettingsCtrl::ResetForNewRun();
    DialogSystemController::ResetForNewRun();
}

} // namespace holdem
