/*
 * Converts float samples to 16-bit integers and folds stereo to mono; both forms of to_pcm16 share
 * one loop, so they give identical values.
 */
#include "runtime/media/synth/sound.h"

#include <algorithm>
#include <cmath>

namespace rt::synth {

std::vector<int16_t> to_pcm16(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    to_pcm16(samples.data(), samples.size(), out.data());
    return out;
}

void to_pcm16(const float* in, size_t count, int16_t* out) {
    for (size_t i = 0; i < count; ++i) {
        float s = std::clamp(in[i], -1.0f, 1.0f);
        // Scaling by 32767 maps -1.0 to -32767 and 1.0 to 32767; 0.5 gives 16383.5, which rounds
        // to 16384.
        out[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
}

Sound to_mono(const Sound& stereo) {
    if (stereo.channels == 1) return stereo;
    Sound mono;
    mono.channels = 1;
    mono.loop = stereo.loop;
    mono.samples.resize(stereo.frames());
    for (size_t i = 0; i < mono.samples.size(); ++i)
        mono.samples[i] = 0.5f * (stereo.samples[2 * i] + stereo.samples[2 * i + 1]);
    return mono;
}

}  // namespace rt::synth
