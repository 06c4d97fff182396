#include "runtime/media/synth/note_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt::synth {

namespace {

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

NoteRender::NoteRender(const Note& note, size_t frames)
    : note_(note),
      first_(static_cast<size_t>(std::lround(note.start * kSampleRate))),
      last_(std::min(first_ + static_cast<size_t>(std::ceil((note_end(note) - note.start) *
                                                            kSampleRate)),
                     frames)),
      next_(first_),
      glide_(note.glide_to > 0 ? std::log(note.glide_to / note.frequency) : 0),
      oscillator_(note),
      filter_(note.voice.lowpass) {
    const double angle = (note.voice.pan + 1) * std::numbers::pi / 4;
    gain_left_ = static_cast<float>(note.voice.volume * std::cos(angle) * std::sqrt(2.0));
    gain_right_ = static_cast<float>(note.voice.volume * std::sin(angle) * std::sqrt(2.0));
}

double NoteRender::hz_at(double t) const {
    return glide_ == 0 ? note_.frequency
                       : note_.frequency * std::exp(glide_ * std::min(t / note_.duration, 1.0));
}

size_t NoteRender::add(std::vector<float>& left, std::vector<float>& right, size_t most) {
    const size_t from = next_;
    const size_t until = next_ + std::min(most, last_ - std::min(next_, last_));
    const float gain_left = gain_left_, gain_right = gain_right_;
    const Envelope& env = note_.voice.envelope;
    // Worked on as locals and put back after: the compiler keeps a local's state in registers
    // across the stores into the mix, as it cannot be sure of a member's.
    detail::Oscillator oscillator = std::move(oscillator_);
    detail::LowPass filter = filter_;
    while (next_ < until) {
        // A slice may begin inside a block: the block's line is worked out from its own start,
        // exactly as when the note is rendered whole.
        const size_t block = first_ + (next_ - first_) / kBlock * kBlock;
        double t0 = static_cast<double>(block - first_) / kSampleRate;
        double t1 = t0 + static_cast<double>(kBlock) / kSampleRate;
        double level0 = envelope_level(env, note_.duration, t0);
        double level_step = (envelope_level(env, note_.duration, t1) - level0) / kBlock;
        double hz0 = hz_at(t0);
        double hz_step = (hz_at(t1) - hz0) / kBlock;
        const size_t end = std::min(block + kBlock, until);
        for (size_t i = next_; i < end; ++i) {
            double k = static_cast<double>(i - block);
            float s = filter.next(oscillator.next(hz0 + k * hz_step));
            float level = static_cast<float>(level0 + k * level_step);
            left[i] += s * level * gain_left;
            right[i] += s * level * gain_right;
        }
        next_ = end;
    }
    oscillator_ = std::move(oscillator);
    filter_ = filter;
    return next_ - from;
}

}  // namespace rt::synth
