#pragma once

namespace holdem {

// The user's saved music and effects levels, as the audio controller applies them at start.
struct UserVolumes {
    static float Music();
    static float Sfx();
};

} // namespace holdem
