/*
 * Converts between mixer decibels and linear gain: +20 dB is a gain of 10, -20 dB is 0.1.
 */
#include "engine/audio/AudioMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AudioMath::ClampDb(float db) { return std::clamp(db, MinDb, MaxDb); }

float AudioMath::DbToLinear(float db) {
    // The formula alone would leave a gain of 0.0001.
    if (db <= MinDb) return 0.0f;
    return std::pow(10.0f, ClampDb(db) / 20.0f);
}

float AudioMath::LinearToDb(float gain) {
    // Written as a negation so that NaN also becomes silence.
    if (!(gain > 0.0f)) return MinDb;
    return ClampDb(20.0f * std::log10(gain));
}

} // namespace engine
