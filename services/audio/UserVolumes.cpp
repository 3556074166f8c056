/*
 * Answers full volume for both levels without reading any stored setting.
 */
#include "services/audio/UserVolumes.h"

namespace holdem {

float UserVolumes::Music() { return 1.0f; }
float UserVolumes::Sfx() { return 1.0f; }

} // namespace holdem
