#pragma once
// Turns a recipe into samples: every note mixed, the echo added, a loop's tails wrapped round to
// its start, and the whole scaled so that its loudest sample sits at the recipe's peak. Whole at
// once, or a slice at a time between frames where there is no thread to make it on (the
// browser), with the same samples either way.
#include <atomic>
#include <cstddef>
#include <optional>
#include <vector>

#include "runtime/media/synth/note_renderer.h"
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

// A render done in steps of a bounded amount of work, so that no frame waits long for a long
// sound. Its samples are exactly those of render(). It keeps references into its own recipe, so
// it is neither copied nor moved.
class SlicedRender {
public:
    explicit SlicedRender(Recipe recipe);
    SlicedRender(const SlicedRender&) = delete;
    SlicedRender& operator=(const SlicedRender&) = delete;

    // Does about `work` samples' worth more (one note's sample, or one sample of a pass over the
    // mix), at least one; true once the sound is made.
    bool step(size_t work);
    bool done() const { return stage_ == Stage::done; }
    // The sound, once done; empty before.
    Sound take();

private:
    enum class Stage { silence, notes, echo, fit_length, peak, gain, trim, interleave, done };
    struct Stereo {
        std::vector<float> left, right;
        size_t size() const { return left.size(); }
    };

    // Each does at most `work` and says how much it did, or moves on to the next stage. No
    // stage fills a whole buffer at once (a few megabytes a channel for the music): they grow
    // a slice at a time too.
    size_t make_silence(size_t work);
    size_t mix_notes(size_t work);
    size_t add_echo(size_t work);
    size_t fit_length(size_t work);
    size_t find_peak(size_t work);
    size_t apply_gain(size_t work);
    size_t trim_silent_end(size_t work);
    size_t interleave(size_t work);
    void next_stage(Stage stage);

    const Recipe recipe_;
    Stage stage_ = Stage::silence;
    const size_t mix_frames_;
    Stereo mix_;
    size_t note_ = 0;  // the next note to start, in the notes stage
    std::optional<NoteRender> playing_;
    // Where the stage has got to; the echo and fitting stages take the left channel, then the
    // right; the echo gathers its repeats first and adds them after.
    size_t at_ = 0;
    int channel_ = 0;
    bool echo_gathered_ = false;
    std::vector<float> echoes_;
    float peak_ = 0, gain_ = 0;
    Sound sound_;
};

}  // namespace rt::synth
