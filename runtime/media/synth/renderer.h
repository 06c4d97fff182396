#pragma once
// Turns a recipe into samples: every note mixed, the echo added, a loop's tails wrapped round to
// its start, and the whole scaled so that its loudest sample sits at the recipe's peak.
#include <atomic>
#include <cstddef>

#include "runtime/media/synth/recipe.h"
#include "runtime/media/synth/sound.h"

namespace rt::synth {

// Raise it with any change that makes a recipe sound different: sounds that earlier builds
// rendered and cached are then made again.
constexpr int kRenderVersion = 1;

// Stereo at kSampleRate. When `cancel` turns true the render stops early and what it returns is
// not the sound (a game closing while its sounds are still being made).
Sound render(const Recipe& recipe, const std::atomic<bool>* cancel = nullptr);

// The frames render can make of the recipe at most: what bounds a cached render of it.
size_t most_frames(const Recipe& recipe);

}  // namespace rt::synth
