#pragma once

namespace engine {

// Decibel conversions of the mixer. -80 dB is silence, 0 dB unchanged, +20 dB the loudest a mixer allows.
struct AudioMath {
    static constexpr float MinDb = -80.0f;
    static constexpr float MaxDb = 20.0f;

    // A mixer level in dB as a linear gain; MinDb and below is exactly 0.
    static float DbToLinear(float db);
    // A linear gain as dB; 0 (or less) is MinDb, results are kept within [MinDb, MaxDb].
    static float LinearToDb(float gain);
    static float ClampDb(float db);
};

} // namespace engine
