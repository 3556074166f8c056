/*
 * Turns each raise into a Notify call whose lambda picks the matching listener handler. Arguments
 * are captured by value, so each listener is handed the value that was raised, whatever an earlier
 * one did.
 */
#include "flow/ActionBroadcastEvent.h"

#include "flow/ActionBroadcastListener.h"

namespace holdem {

void ActionBroadcastEvent::Raise_Action(GameAction action) {
    Notify([action](ActionBroadcastListener& listener) { listener.OnGameActionEvent(action); });
}

void ActionBroadcastEvent::Raise_SetMusicVolume(float vol) {
    Notify([vol](ActionBroadcastListener& listener) { listener.OnMusicVolumeEvent(vol); });
}

void ActionBroadcastEvent::Raise_SetSfxVolume(float vol) {
    Notify([vol](ActionBroadcastListener& listener) { listener.OnSfxVolumeEvent(vol); });
}

void ActionBroadcastEvent::Raise_RemoteConfigUpdated() {
    Notify([](ActionBroadcastListener& listener) { listener.OnRemoteConfigUpdatedEvent(); });
}

} // namespace holdem
