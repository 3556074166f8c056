/*
 * Builds sounds from nothing but sine waves and noise. SoundSynth::Make picks a recipe by action
 * name; a recipe sizes a Buffer in seconds, mixes tones and noise into it at chosen start times,
 * then takes the samples out with Done, which scales the loudest to a set peak. Music names go to
 * Music instead, which writes whole bars from a chord table so the result can loop. Noise seeds
 * are fixed, so the same name and rate give the same samples again.
 */
#include "engine/art/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::art {

namespace {

constexpr float kTau = 6.28318530718f;

// Equal temperament around A4: note 69 is 440 Hz and 12 notes double or halve it, so 57 gives 220
// Hz.
float Midi(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

// Holds at least one sample, because Tone and Noise take positions modulo the size. Both add to
// what is there, so sounds may overlap freely.
struct Buffer {
    int rate;
    std::vector<float> s;
    Buffer(int sampleRate, float seconds)
        : rate(sampleRate), s(static_cast<size_t>(std::max(1.0f, seconds * sampleRate)), 0.0f) {}

    // A tone with a few harmonics and an attack-decay envelope, mixed in at `start` seconds.
    void Tone(float start, float length, float freq, float gain, float attack = 0.005f, float bright = 0.3f,
              float glide = 0.0f) {
        const int from = static_cast<int>(start * rate);
        const int n = static_cast<int>(length * rate);
        float phase = 0.0f;
        for (int i = 0; i < n; ++i) {
            // The wrap applies to effects too: a tone running past the end would be heard at the
            // beginning, so an effect's buffer has to outlast its last sound.
            const size_t at = static_cast<size_t>(from + i) % s.size(); // wraps, so loops stay seamless
            const float t = static_cast<float>(i) / rate;
            // The last factor brings the level to zero at `length`; the exponential alone would
            // leave about 3% and end in a click.
            const float env = std::min(1.0f, t / attack) * std::exp(-3.5f * t / length) * (1.0f - t / length);
            const float f = freq * (1.0f + glide * t / length);
            // Phase is summed step by step because the frequency may glide; computing it as f * t
            // would bend the pitch wrongly.
            phase += kTau * f / rate;
            const float v = std::sin(phase) + bright * std::sin(2 * phase) + bright * 0.4f * std::sin(3 * phase);
            s[at] += v * env * gain;
        }
    }

    // Filtered noise: a card sliding, a chip landing.
    void Noise(float start, float length, float gain, float smooth, uint32_t seed) {
        const int from = static_cast<int>(start * rate);
        const int n = static_cast<int>(length * rate);
        float low = 0.0f;
        for (int i = 0; i < n; ++i) {
            // A linear congruential generator that relies on unsigned wrap-around at 32 bits.
            seed = seed * 1664525u + 1013904223u;
            // The upper 24 bits fit a float exactly and map to [-1, 1).
            const float white = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
            // One-pole low-pass: `smooth` near 1 keeps the hiss bright, smaller values make it
            // duller.
            low += (white - low) * smooth;
            const float t = static_cast<float>(i) / n;
            // Fades in over the first 5% of the length, then falls off as a square to zero.
            const float env = std::min(1.0f, t * 20.0f) * (1.0f - t) * (1.0f - t);
            s[static_cast<size_t>(from + i) % s.size()] += low * env * gain;
        }
    }

    // Gains passed to Tone and Noise matter only relative to each other, since everything is
    // rescaled here. Call it last: the samples are moved out. A silent buffer skips the division
    // by zero.
    std::vector<float> Done(float peak = 0.8f) {
        float m = 0.0f;
        for (float v : s) m = std::max(m, std::abs(v));
        if (m > 0.0f)
            for (float& v : s) v *= peak / m;
        return std::move(s);
    }
};

// Each chord needs a bass and three upper notes, as the arpeggio in Music indexes entries 1 to 3.
// `swing` is the delay of off-beat notes as a fraction of a beat.
struct Track {
    float bpm;
    int beatsPerChord;
    std::vector<std::vector<int>> chords; // MIDI notes, the first is the bass
    float swing;
    bool pulse;
};

std::vector<float> Music(std::string_view name, int rate) {
    Track t;
    if (name == "Show_Showdown") {
        t = {126.0f, 4, {{45, 57, 60, 64}, {41, 57, 60, 65}, {43, 55, 59, 62}, {40, 56, 59, 64}}, 0.0f, true};
    } else if (name == "Show_SideHustle") {
        t = {112.0f, 4, {{41, 57, 60, 64}, {38, 57, 60, 66}, {43, 58, 62, 65}, {36, 58, 60, 64}}, 0.12f, false};
    } else { // the menu
        t = {88.0f, 4, {{48, 59, 64, 67}, {45, 60, 64, 67}, {50, 60, 65, 69}, {43, 59, 62, 65}}, 0.08f, false};
    }
    const float beat = 60.0f / t.bpm;
    // The progression plays twice: four chords make 8 bars, which at 126 bpm and 4 beats each last
    // about 15.2 seconds.
    const int bars = static_cast<int>(t.chords.size()) * 2;
    Buffer b(rate, beat * t.beatsPerChord * bars);
    for (int bar = 0; bar < bars; ++bar) {
        const std::vector<int>& chord = t.chords[bar % t.chords.size()];
        const float at = bar * t.beatsPerChord * beat;
        // A soft pad of the chord, a walking bass and a light arpeggio over it.
        for (size_t i = 1; i < chord.size(); ++i)
            b.Tone(at, beat * t.beatsPerChord, Midi(static_cast<float>(chord[i])), 0.05f, 0.25f, 0.15f);
        for (int k = 0; k < t.beatsPerChord; ++k) {
            // The bass plays root, root, fifth (+7), fourth (+5) over a four-beat bar.
            const float bassNote = static_cast<float>(chord[0] + (k == 2 ? 7 : k == 3 ? 5 : 0));
            b.Tone(at + k * beat, beat * 0.95f, Midi(bassNote), 0.22f, 0.01f, 0.5f);
            if (t.pulse) b.Noise(at + k * beat, beat * 0.15f, 0.08f, 0.9f, 77u + static_cast<uint32_t>(k));
        }
        for (int k = 0; k < t.beatsPerChord * 2; ++k) {
            // With swing 0.12 the last note of a bar starts at beat 3.62 and ends at 4.07, so in
            // the final bar its tail wraps into the loop's start.
            const float off = (k % 2 == 1) ? t.swing * beat : 0.0f;
            // Adding `bar` shifts the pattern, so the second pass differs from the first: bar 0
            // begins with upper notes 0, 2, 1 and bar 4 with 1, 0, 2. All sound an octave up.
            const int note = chord[1 + (k * 2 + bar) % 3] + 12;
            b.Tone(at + k * beat * 0.5f + off, beat * 0.45f, Midi(static_cast<float>(note)), 0.07f, 0.004f, 0.2f);
        }
    }
    return b.Done(0.55f);
}

} // namespace

// A name added here also needs a branch in Music, or it gets the menu track.
bool SoundSynth::IsMusic(std::string_view name) {
    return name == "Show_Main" || name == "Show_SideHustle" || name == "Show_Showdown";
}

std::vector<float> SoundSynth::Make(std::string_view name, int rate) {
    if (IsMusic(name)) return Music(name, rate);
    if (name == "Click_Deal" || name == "Anim_Deal_Cards" || name == "Anim_Slide_2_Cards" ||
        name == "Anim_Slide_5_Cards") {
        // Both deal names fall through to three cards.
        const int cards = name == "Anim_Slide_5_Cards" ? 5 : name == "Anim_Slide_2_Cards" ? 2 : 3;
        Buffer b(rate, 0.12f * cards + 0.2f);
        // A seed per card keeps the slides from sounding identical. Five cards start up to 0.44 s
        // and end by 0.58 s, inside the 0.8 s buffer.
        for (int i = 0; i < cards; ++i) b.Noise(i * 0.11f, 0.14f, 0.6f, 0.35f, 11u + static_cast<uint32_t>(i));
        return b.Done(0.6f);
    }
    if (name == "Anim_Reveal_PlayerHand" || name == "Click_SleeveCard") {
        Buffer b(rate, 0.35f);
        b.Noise(0.0f, 0.12f, 0.5f, 0.5f, 5u);
        b.Tone(0.05f, 0.3f, Midi(79), 0.25f, 0.003f, 0.1f);
        return b.Done(0.6f);
    }
    // Matches by prefix, so any stake button shares this sound.
    if (name.starts_with("Click_Stake") || name == "Click_Ante_SetHand" || name == "Click_Ante_SetAllHands") {
        // Chips landing on chips.
        Buffer b(rate, 0.3f);
        b.Tone(0.0f, 0.08f, 2200.0f, 0.4f, 0.001f, 0.1f);
        b.Tone(0.06f, 0.08f, 2600.0f, 0.3f, 0.001f, 0.1f);
        b.Noise(0.0f, 0.1f, 0.3f, 0.7f, 9u);
        return b.Done(0.55f);
    }
    if (name == "Click_Ante_Inc" || name == "Click_Ante_Dec") {
        Buffer b(rate, 0.15f);
        // Raising glides from 1500 up to 1800 Hz, lowering from 1100 down to 880 Hz.
        b.Tone(0.0f, 0.12f, name == "Click_Ante_Inc" ? 1500.0f : 1100.0f, 0.5f, 0.001f, 0.2f,
               name == "Click_Ante_Inc" ? 0.2f : -0.2f);
        return b.Done(0.5f);
    }
    if (name == "Click_FoldHand") {
        Buffer b(rate, 0.3f);
        // A falling tone, from 220 to 165 Hz.
        b.Tone(0.0f, 0.28f, Midi(57), 0.4f, 0.003f, 0.3f, -0.25f);
        return b.Done(0.5f);
    }
    if (name == "Click_CheckHand") {
        Buffer b(rate, 0.2f);
        b.Tone(0.0f, 0.07f, 900.0f, 0.5f, 0.001f, 0.4f);
        b.Tone(0.09f, 0.07f, 900.0f, 0.5f, 0.001f, 0.4f);
        return b.Done(0.5f);
    }
    if (name == "Show_HandResults" || name == "Show_MatchResults") {
        // A rising arpeggio; the match's is longer and ends on a chord.
        const bool match = name == "Show_MatchResults";
        const int notes[] = {72, 76, 79, 84, 88};
        const int count = match ? 5 : 3;
        // For a match this is 1.8 s: five notes 0.12 s apart, then a chord from 0.6 to 1.7 s.
        Buffer b(rate, 0.12f * count + (match ? 1.2f : 0.6f));
        for (int i = 0; i < count; ++i) b.Tone(i * 0.12f, 0.6f, Midi(static_cast<float>(notes[i])), 0.3f, 0.003f, 0.25f);
        if (match)
            for (int n : {72, 76, 79}) b.Tone(count * 0.12f, 1.1f, Midi(static_cast<float>(n)), 0.2f, 0.01f, 0.3f);
        return b.Done(0.6f);
    }
    if (name == "Show_Ante" || name == "Show_Sleeve" || name == "Show_Stats" || name == "Show_Update_Required" ||
        name == "Show_Reset_Bankroll") {
        Buffer b(rate, 0.6f);
        const float base = name == "Show_Sleeve" ? 64.0f : name == "Show_Ante" ? 76.0f : 69.0f;
        // The sleeve's 6% glide is about one semitone; the second tone sits a fifth above the
        // base.
        b.Tone(0.0f, 0.5f, Midi(base), 0.3f, 0.004f, 0.1f, name == "Show_Sleeve" ? 0.06f : 0.0f);
        b.Tone(0.08f, 0.45f, Midi(base + 7), 0.2f, 0.004f, 0.1f);
        return b.Done(0.5f);
    }
    if (name == "Click_Showdown" || name == "Click_SideHustle" || name == "Click_SubmitScore") {
        Buffer b(rate, 0.45f);
        b.Tone(0.0f, 0.2f, Midi(72), 0.35f, 0.002f, 0.3f);
        b.Tone(0.1f, 0.3f, Midi(79), 0.35f, 0.002f, 0.3f);
        return b.Done(0.55f);
    }
    // Every other button: a short, soft click.
    Buffer b(rate, 0.1f);
    // Unknown names end up here as well, so a mistyped name clicks rather than fails.
    b.Tone(0.0f, 0.06f, 1800.0f, 0.5f, 0.0008f, 0.2f);
    b.Noise(0.0f, 0.03f, 0.2f, 0.8f, 3u);
    return b.Done(0.45f);
}

} // namespace engine::art
