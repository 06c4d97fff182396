#pragma once
// One note: oscillator, pitch glide, envelope, low-pass and pan, added into a stereo pair of
// buffers that are long enough to hold it.
#include <vector>

#include "runtime/media/synth/recipe.h"

namespace rt::synth {

// Shortest attack and release we play: anything shorter is heard as a click.
constexpr double kMinAttack = 0.002;
constexpr double kMinRelease = 0.004;

// Seconds from the note's start until its release has faded to nothing.
double note_end(const Note& note);

// Envelope level at `t` seconds into a note held for `held` seconds.
double envelope_level(const Envelope& e, double held, double t);

void render_note(const Note& note, std::vector<float>& left, std::vector<float>& right);

}  // namespace rt::synth
