#pragma once
#include "engine/core/Signal.h"
#include "flow/ActionBroadcastEvent.h"
#include "flow/BaseListener.h"
#include "flow/GameAction.h"

namespace holdem {

// Hears the action broadcast while enabled and hands each notification to the handlers the scene bound to
// the matching slot. A slot with nothing bound ignores its notifications.
class ActionBroadcastListener : public BaseListener<ActionBroadcastEvent, ActionBroadcastListener> {
public:
    engine::Signal<GameAction> GameActionObserver;
    engine::Signal<float> MusicVolumeObserver;
    engine::Signal<float> SfxVolumeObserver;
    engine::Signal<> RemoteConfigObserver;

    void OnGameActionEvent(GameAction gameAction);
    void OnMusicVolumeEvent(float vol);
    void OnSfxVolumeEvent(float vol);
    void OnRemoteConfigUpdatedEvent();
};

} // namespace holdem
