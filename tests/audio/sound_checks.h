#pragma once
// Measurements the audio tests make on rendered samples.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "runtime/media/synth/sound.h"

namespace rt::synth::testing {

inline float peak(const Sound& s) {
    float p = 0;
    for (float x : s.samples) p = std::max(p, std::abs(x));
    return p;
}

inline double rms(const std::vector<float>& x) {
    double sum = 0;
    for (float v : x) sum += static_cast<double>(v) * v;
    return x.empty() ? 0 : std::sqrt(sum / static_cast<double>(x.size()));
}

// The RMS frequency of a mono signal, sqrt(E[x'^2] / E[x^2]) in Hz: where its energy sits in
// the spectrum, a close cousin of the spectral centroid.
inline double brightness(const std::vector<float>& x) {
    double e = 0, de = 0;
    for (size_t i = 1; i < x.size(); ++i) {
        e += static_cast<double>(x[i]) * x[i];
        double d = static_cast<double>(x[i]) - x[i - 1];
        de += d * d;
    }
    return e > 0 ? kSampleRate / (2 * std::numbers::pi) * std::sqrt(de / e) : 0;
}

// One channel of an interleaved stereo sound.
inline std::vector<float> channel(const Sound& s, int c) {
    std::vector<float> out(s.frames());
    for (size_t i = 0; i < out.size(); ++i) out[i] = s.samples[2 * i + static_cast<size_t>(c)];
    return out;
}

// How much sharper the corner is where a loop's end meets its start than the sharpest corner
// (second difference) within `window` frames on either side of the join. A seamless loop gives
// at most about 1; a click gives many times that.
inline double join_sharpness(const std::vector<float>& x, size_t window = 2048) {
    const size_t n = x.size();
    auto at = [&](size_t i) { return static_cast<double>(x[i % n]); };
    auto corner = [&](size_t i) { return std::abs(at(i + n - 1) - 2 * at(i) + at(i + 1)); };
    double join = std::max(corner(n - 1), corner(n));
    double around = 1e-9;
    for (size_t i = 1; i < window; ++i) around = std::max({around, corner(i), corner(n - 1 - i)});
    return join / around;
}

}  // namespace rt::synth::testing
