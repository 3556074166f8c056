#pragma once
#include "flow/BaseEvent.h"
#include "flow/GameAction.h"

namespace holdem {

class ActionBroadcastListener;

// The app-wide channel on which views announce what the user did or what the screen shows, so that the
// audio and the menus can react without the views knowing them. Every raise notifies the registered
// listeners from the last registered to the first.
class ActionBroadcastEvent : public BaseEvent<ActionBroadcastListener> {
public:
    void Raise_Action(GameAction action);
    // Volumes are linear levels from 0 to 1.
    void Raise_SetMusicVolume(float vol);
    void Raise_SetSfxVolume(float vol);
    // New remote values are in CrossSceneData.
    void Raise_RemoteConfigUpdated();
};

} // namespace holdem
