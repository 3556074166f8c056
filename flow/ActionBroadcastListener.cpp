/*
 * Passes each broadcast on to the observer signal of its kind, so interested code subscribes to
 * just the signals it needs.
 */
#include "flow/ActionBroadcastListener.h"

namespace holdem {

void ActionBroadcastListener::OnGameActionEvent(GameAction gameAction) { GameActionObserver.Invoke(gameAction); }

void ActionBroadcastListener::OnMusicVolumeEvent(float vol) { MusicVolumeObserver.Invoke(vol); }

void ActionBroadcastListener::OnSfxVolumeEvent(float vol) { SfxVolumeObserver.Invoke(vol); }

void ActionBroadcastListener::OnRemoteConfigUpdatedEvent() { RemoteConfigObserver.Invoke(); }

} // namespace holdem
