#pragma once
// A sound recipe once read: every note in seconds and hertz, ready for the renderer.
// The file format (beats, note names, instruments, patterns) is described in docs/audio.md.
#include <cstdint>
#include <vector>

namespace rt::synth {

constexpr int kSampleRate = 44100;
// Longest sound a recipe may ask for; keeps a broken file from eating all memory.
constexpr double kMaxSeconds = 120;

enum class Wave { sine, triangle, square, noise };

// Attack, decay and release in seconds; sustain is a level of 0..1 held until the note ends.
struct Envelope {
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;
};

// An extra sine over a sine voice: `ratio` times its pitch at `level` of its loudness.
struct Partial {
    double ratio = 1;
    double level = 0;
};

// How a note sounds; instruments name one, notes and tracks may override its fields.
struct Voice {
    Wave wave = Wave::sine;
    Envelope envelope;
    double volume = 0.5;
    double pan = 0;      // -1 left .. 1 right
    double lowpass = 0;  // cutoff in Hz, 0 for none
    std::vector<Partial> partials;
};

struct Note {
    Voice voice;
    double frequency = 440;  // Hz at the start
    double glide_to = 0;     // Hz at the end of the held part, 0 for a steady pitch
    double start = 0;        // seconds
    double duration = 0.1;   // seconds held before the release begins
    uint32_t seed = 1;       // of the noise wave, so a render is repeatable
};

// A feedback delay on the whole mix: the short echo tail of a chime.
struct Echo {
    double delay = 0;  // seconds
    double feedback = 0;
    double mix = 0;
    bool enabled() const { return delay > 0 && mix > 0; }
};

struct Recipe {
    std::vector<Note> notes;
    double length = 0;  // seconds; 0 lets the sound run until its last tail has faded
    bool loop = false;  // exactly `length` long, tails wrapped round to the start
    double peak_db = -6;
    Echo echo;
};

}  // namespace rt::synth
