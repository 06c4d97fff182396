#include "runtime/media/synth/note_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt::synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// sin(2 pi p) for a phase p in [0, 1), to about 1e-7: a polynomial is several times quicker than
// std::sin, and sines are most of what a tune costs to render.
double sine_of_phase(double p) {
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

double attack_of(const Envelope& e) {
    return std::max(e.attack, kMinAttack);
}
double release_of(const Envelope& e) {
    return std::max(e.release, kMinRelease);
}

double held_level(const Envelope& e, double t) {
    double a = attack_of(e);
    // A raised-cosine rise: it leaves zero without a corner, so onsets do not splatter.
    if (t < a) return 0.5 - 0.5 * std::cos(std::numbers::pi * t / a);
    if (e.decay <= 0) return e.sustain;
    // Falls most of the way to the sustain level within `decay`, as a struck thing does.
    return e.sustain + (1 - e.sustain) * std::exp(-5 * (t - a) / e.decay);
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
        : voice_(note.voice), noise_(note.seed), phases_(note.voice.partials.size(), 0.0) {}

    float next(double hz) {
        double p = phase_;
        phase_ = advance(phase_, hz);
        switch (voice_.wave) {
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
            const Partial& partial = voice_.partials[i];
            s += partial.level * sine_of_phase(phases_[i]);
            phases_[i] = advance(phases_[i], hz * partial.ratio);
        }
        return static_cast<float>(s);
    }

    const Voice& voice_;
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

}  // namespace

double note_end(const Note& note) {
    return note.start + note.duration + release_of(note.voice.envelope);
}

double envelope_level(const Envelope& e, double held, double t) {
    if (t < held) return held_level(e, t);
    double u = (t - held) / release_of(e);
    if (u >= 1) return 0;
    // Ends at exactly zero, so a note never stops with a click.
    return held_level(e, held) * (1 - u) * (1 - u);
}

void render_note(const Note& note, std::vector<float>& left, std::vector<float>& right) {
    const size_t first = static_cast<size_t>(std::lround(note.start * kSampleRate));
    const size_t count =
        static_cast<size_t>(std::ceil((note_end(note) - note.start) * kSampleRate));
    const size_t last = std::min(first + count, left.size());
    const double angle = (note.voice.pan + 1) * std::numbers::pi / 4;
    const float gain_left =
        static_cast<float>(note.voice.volume * std::cos(angle) * std::sqrt(2.0));
    const float gain_right =
        static_cast<float>(note.voice.volume * std::sin(angle) * std::sqrt(2.0));
    const double glide = note.glide_to > 0 ? std::log(note.glide_to / note.frequency) : 0;
    Oscillator osc(note);
    LowPass filter(note.voice.lowpass);
    // Envelope and glide move slowly: worked out every kBlock samples and followed in straight
    // lines between, which keeps exp() out of the inner loop.
    constexpr size_t kBlock = 32;
    const Envelope& env = note.voice.envelope;
    auto hz_at = [&](double t) {
        return glide == 0 ? note.frequency
                          : note.frequency * std::exp(glide * std::min(t / note.duration, 1.0));
    };
    for (size_t block = first; block < last; block += kBlock) {
        double t0 = static_cast<double>(block - first) / kSampleRate;
        double t1 = t0 + static_cast<double>(kBlock) / kSampleRate;
        double level0 = envelope_level(env, note.duration, t0);
        double level_step = (envelope_level(env, note.duration, t1) - level0) / kBlock;
        double hz0 = hz_at(t0);
        double hz_step = (hz_at(t1) - hz0) / kBlock;
        size_t end = std::min(block + kBlock, last);
        for (size_t i = block; i < end; ++i) {
            double k = static_cast<double>(i - block);
            float s = filter.next(osc.next(hz0 + k * hz_step));
            float level = static_cast<float>(level0 + k * level_step);
            left[i] += s * level * gain_left;
            right[i] += s * level * gain_right;
        }
    }
}

}  // namespace rt::synth
