#pragma once
// The parts of a note's sound that carry from one sample to the next: the oscillator's phases,
// the noise generator and the low-pass filter. A note rendered a slice at a time keeps them
// between slices, so its samples are those of a note rendered whole.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "runtime/media/synth/recipe.h"

namespace rt::synth::detail {

constexpr double kTwoPi = 2 * std::numbers::pi;

// sin(2 pi p) for a phase p in [0, 1), to about 1e-7: a polynomial is several times quicker than
// std::sin, and sines are most of what a tune costs to render.
inline double sine_of_phase(double p) {
    double q = p - 0.5;  // sin(2 pi p) = -sin(2 pi q), q in [-0.5, 0.5)
    if (q > 0.25) q = 0.5 - q;
    if (q < -0.25) q = -0.5 - q;
    double x = kTwoPi * q, x2 = x * x;
    double s =
        x * (1 + x2 * (-1.0 / 6 +
                       x2 * (1.0 / 120 +
                             x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 + x2 * (-1.0 / 39916800))))));
    return -s;
}

// White noise that is the same on every render of a recipe.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// The oscillator of a note, one sample at a time at a frequency that may change every sample.
class Oscillator {
public:
    explicit Oscillator(const Note& note)
        : voice_(&note.voice), noise_(note.seed), phases_(note.voice.partials.size(), 0.0) {}

    float next(double hz) {
        double p = phase_;
        phase_ = advance(phase_, hz);
        switch (voice_->wave) {
            case Wave::sine:
                return sine_with_partials(p, hz);
            case Wave::triangle:
                return static_cast<float>(1 - 4 * std::abs(p - 0.5));
            case Wave::square: {
                // A saturated sine: square-ish, but its overtones fall away quickly.
                static const double norm = 1 / std::tanh(3.0);
                return static_cast<float>(std::tanh(3 * sine_of_phase(p)) * norm);
            }
            case Wave::noise:
                return noise_.next();
        }
        return 0;
    }

private:
    static double advance(double phase, double hz) {
        phase += hz / kSampleRate;
        return phase - std::floor(phase);
    }

    float sine_with_partials(double p, double hz) {
        double s = sine_of_phase(p);
        for (size_t i = 0; i < phases_.size(); ++i) {
            const Partial& partial = voice_->partials[i];
            s += partial.level * sine_of_phase(phases_[i]);
            phases_[i] = advance(phases_[i], hz * partial.ratio);
        }
        return static_cast<float>(s);
    }

    const Voice* voice_;  // a pointer, so that a slice can take the oscillator and give it back
    Noise noise_;
    double phase_ = 0;
    std::vector<double> phases_;
};

// Two one-pole stages: a gentle 12 dB an octave roll-off.
class LowPass {
public:
    explicit LowPass(double cutoff)
        : a_(cutoff > 0 ? 1 - std::exp(-kTwoPi * cutoff / kSampleRate) : 1) {}
    float next(float x) {
        y1_ += a_ * (x - y1_);
        y2_ += a_ * (y1_ - y2_);
        return static_cast<float>(y2_);
    }

private:
    double a_;
    double y1_ = 0, y2_ = 0;
};

}  // namespace rt::synth::detail
