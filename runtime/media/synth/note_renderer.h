#pragma once
// One note: oscillator, pitch glide, envelope, low-pass and pan, added into a stereo pair of
// buffers that are long enough to hold it, whole or a slice at a time.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/media/synth/oscillator.h"
#include "runtime/media/synth/recipe.h"

namespace rt::synth {

// Shortest attack and release we play: anything shorter is heard as a click.
constexpr double kMinAttack = 0.002;
constexpr double kMinRelease = 0.004;

// Seconds from the note's start until its release has faded to nothing.
double note_end(const Note& note);

// Envelope level at `t` seconds into a note held for `held` seconds.
double envelope_level(const Envelope& e, double held, double t);

// A note added into a mix `frames` long, a slice at a time: the samples are the same however it
// is sliced. Keeps a reference to the note, which must outlive it.
class NoteRender {
public:
    NoteRender(const Note& note, size_t frames);
    // Adds the note's next samples, at most `most`; returns how many it added.
    size_t add(std::vector<float>& left, std::vector<float>& right, size_t most);
    bool done() const { return next_ >= last_; }

private:
    // Envelope and glide move slowly: worked out every kBlock samples and followed in straight
    // lines between, which keeps exp() out of the inner loop.
    static constexpr size_t kBlock = 32;

    double hz_at(double t) const;

    const Note& note_;
    const size_t first_, last_;
    size_t next_;
    const double glide_;
    float gain_left_ = 0, gain_right_ = 0;
    detail::Oscillator oscillator_;
    detail::LowPass filter_;
};

}  // namespace rt::synth
