/*
 * Finds the audio source on the node's object and remembers it; a lookup that found nothing is
 * repeated on the next call.
 */
#include "services/audio/AudioSourceNode.h"

namespace holdem {

engine::AudioSource* AudioSourceNode::Source() {
    if (!_source) Init();
    return _source;
}

void AudioSourceNode::Init() { _source = GetComponent<engine::AudioSource>(); }

} // namespace holdem
