#pragma once
// Rendered samples: floats in -1..1 at 44100 Hz, stereo interleaved (left, right) unless mono.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/media/synth/recipe.h"

namespace rt::synth {

struct Sound {
    int channels = 2;
    std::vector<float> samples;
    bool loop = false;  // its end joins its start

    size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
};

// 16-bit samples, clamped rather than wrapped should anything exceed full scale.
std::vector<int16_t> to_pcm16(const std::vector<float>& samples);
// The same for `count` samples from `in` into `out`, so a long sound can be turned a part at a
// time.
void to_pcm16(const float* in, size_t count, int16_t* out);
// Left and right averaged.
Sound to_mono(const Sound& stereo);

}  // namespace rt::synth
