#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "flow/GameAction.h"

namespace holdem {

// Assigns the audio source on its own object to one game action. The audio controller's children carry one
// node per sound.
class AudioSourceNode : public engine::Component {
public:
    GameAction Action = GameAction::Click_Showdown;

    // The audio source on this node's object, fetched on first use; null when the object has none.
    engine::AudioSource* Source();
    void Init();

private:
    engine::AudioSource* _source = nullptr;
};

} // namespace holdem
