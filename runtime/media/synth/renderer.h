#pragma once
// Turns a recipe into samples: every note mixed, the echo added, a loop's tails wrapped round to
// its start, and the whole scaled so that its loudest sample sits at the recipe's peak.
#include "runtime/media/synth/recipe.h"
#include "runtime/media/synth/sound.h"

namespace rt::synth {

// Stereo at kSampleRate.
Sound render(const Recipe& recipe);

}  // namespace rt::synth
