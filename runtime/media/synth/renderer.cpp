#include "runtime/media/synth/renderer.h"

#include <algorithm>
#include <cmath>

namespace rt::synth {

namespace {

// The right channel's echo comes a little later than the left's, which widens the tail.
constexpr double kRightDelayRatio = 1.13;
// A cut sound (a length shorter than its tails) fades out over this much at its end.
constexpr double kCutFade = 0.01;
// Below this (-60 dBFS) the end of a sound is inaudible and trimmed, so its length is what is
// heard.
constexpr float kSilence = 0.001f;
// A whole render checks for cancelling this often: a few milliseconds of work.
constexpr size_t kWholeStep = size_t{1} << 16;

double echo_tail(const Echo& e) {
    if (!e.enabled()) return 0;
    // Repeats until the echo is 40 dB down; what is left is trimmed as inaudible anyway.
    int repeats =
        e.feedback > 0 ? static_cast<int>(std::ceil(std::log(1e-2) / std::log(e.feedback))) : 1;
    return std::min(e.delay * kRightDelayRatio * (repeats + 1), 20.0);
}

size_t echo_delay(const Echo& e, int channel) {
    const double d = e.delay * kSampleRate;
    return static_cast<size_t>(std::lround(channel == 0 ? d : d * kRightDelayRatio));
}

void cut(std::vector<float>& x, size_t length) {
    x.resize(length, 0);
    size_t fade = std::min(length, static_cast<size_t>(kCutFade * kSampleRate));
    for (size_t i = 0; i < fade; ++i)
        x[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

size_t mix_frames(const Recipe& recipe) {
    double end = 0;
    for (const Note& n : recipe.notes) end = std::max(end, note_end(n));
    end += echo_tail(recipe.echo);
    return static_cast<size_t>(std::ceil(end * kSampleRate)) + 1;
}

size_t length_frames(const Recipe& recipe) {
    return std::max<size_t>(1, std::lround(recipe.length * kSampleRate));
}

}  // namespace

size_t most_frames(const Recipe& recipe) {
    return recipe.length > 0 ? length_frames(recipe) : mix_frames(recipe);
}

Sound render(const Recipe& recipe, const std::atomic<bool>* cancel) {
    SlicedRender sliced(recipe);
    while (!sliced.step(kWholeStep))
        if (cancel && cancel->load(std::memory_order_relaxed)) return {};
    return sliced.take();
}

SlicedRender::SlicedRender(Recipe recipe)
    : recipe_(std::move(recipe)), mix_frames_(mix_frames(recipe_)) {
    mix_.left.reserve(mix_frames_);
    mix_.right.reserve(mix_frames_);
}

bool SlicedRender::step(size_t work) {
    work = std::max<size_t>(work, 1);
    while (work > 0 && stage_ != Stage::done) {
        size_t did = 0;
        switch (stage_) {
            case Stage::silence: did = make_silence(work); break;
            case Stage::notes: did = mix_notes(work); break;
            case Stage::echo: did = add_echo(work); break;
            case Stage::fit_length: did = fit_length(work); break;
            case Stage::peak: did = find_peak(work); break;
            case Stage::gain: did = apply_gain(work); break;
            case Stage::trim: did = trim_silent_end(work); break;
            case Stage::interleave: did = interleave(work); break;
            case Stage::done: break;
        }
        work -= std::min(work, did);
    }
    return done();
}

Sound SlicedRender::take() {
    return done() ? std::move(sound_) : Sound{};
}

// Stages with nothing to do for this recipe are passed over.
void SlicedRender::next_stage(Stage stage) {
    at_ = 0;
    channel_ = 0;
    stage_ = stage;
    switch (stage) {
        case Stage::echo:
            if (!recipe_.echo.enabled()) return next_stage(Stage::fit_length);
            return;
        case Stage::fit_length:
            if (recipe_.length <= 0) return next_stage(Stage::peak);
            return;
        case Stage::gain:
            gain_ = peak_ > 0 ? static_cast<float>(std::pow(10.0, recipe_.peak_db / 20) / peak_) : 0;
            return;
        case Stage::trim:
            if (recipe_.loop || recipe_.length > 0) return next_stage(Stage::interleave);
            at_ = mix_.size();
            return;
        case Stage::interleave:
            sound_.loop = recipe_.loop;
            sound_.samples.reserve(2 * mix_.size());
            return;
        default:
            return;
    }
}

size_t SlicedRender::make_silence(size_t work) {
    const size_t from = mix_.size(), end = std::min(mix_frames_, from + work);
    mix_.left.resize(end, 0);
    mix_.right.resize(end, 0);
    if (end == mix_frames_) next_stage(Stage::notes);
    return end - from;
}

size_t SlicedRender::mix_notes(size_t work) {
    if (!playing_) {
        if (note_ == recipe_.notes.size()) {
            next_stage(Stage::echo);
            return 0;
        }
        playing_.emplace(recipe_.notes[note_], mix_.size());
    }
    const size_t done = playing_->add(mix_.left, mix_.right, work);
    if (playing_->done()) {
        playing_.reset();
        ++note_;
    }
    return done;
}

// Each repeat is gathered from the dry mix before any is added in, as an echo of the echo is
// the repeats' own feedback, not the mix's.
size_t SlicedRender::add_echo(size_t work) {
    std::vector<float>& x = channel_ == 0 ? mix_.left : mix_.right;
    if (!echo_gathered_) {
        const size_t delay = std::min(echo_delay(recipe_.echo, channel_), x.size());
        if (echoes_.empty()) {
            echoes_.reserve(x.size());
            echoes_.resize(delay, 0);
        }
        const size_t from = echoes_.size(), end = std::min(x.size(), from + work);
        const float feedback = static_cast<float>(recipe_.echo.feedback);
        for (size_t i = from; i < end; ++i)
            echoes_.push_back(x[i - delay] + feedback * echoes_[i - delay]);
        if (end == x.size()) {
            echo_gathered_ = true;
            at_ = 0;
        }
        return end - from;
    }
    const size_t from = at_, end = std::min(x.size(), from + work);
    const float wet = static_cast<float>(recipe_.echo.mix);
    for (size_t i = from; i < end; ++i) x[i] += wet * echoes_[i];
    at_ = end;
    if (end == x.size()) {
        echo_gathered_ = false;
        echoes_.clear();
        at_ = 0;
        if (++channel_ == 2) next_stage(Stage::fit_length);
    }
    return end - from;
}

// A loop is exactly its length, with whatever sounds past its end heard again from its start; a
// sound cut short fades out at its end.
size_t SlicedRender::fit_length(size_t work) {
    std::vector<float>& x = channel_ == 0 ? mix_.left : mix_.right;
    const size_t length = length_frames(recipe_);
    size_t done = 0;
    if (recipe_.loop && x.size() > length) {
        if (at_ < length) at_ = length;
        const size_t end = std::min(x.size(), at_ + work);
        for (size_t i = at_; i < end; ++i) x[i % length] += x[i];
        done = end - at_;
        at_ = end;
        if (at_ < x.size()) return done;
        x.resize(length, 0);
    } else if (!recipe_.loop && x.size() > length) {
        cut(x, length);
    } else {
        x.resize(length, 0);
    }
    at_ = 0;
    if (++channel_ == 2) next_stage(Stage::peak);
    return done;
}

size_t SlicedRender::find_peak(size_t work) {
    const size_t end = std::min(mix_.size(), at_ + work), from = at_;
    for (size_t i = from; i < end; ++i)
        peak_ = std::max({peak_, std::abs(mix_.left[i]), std::abs(mix_.right[i])});
    at_ = end;
    if (at_ == mix_.size()) next_stage(Stage::gain);
    return end - from;
}

size_t SlicedRender::apply_gain(size_t work) {
    const size_t end = std::min(mix_.size(), at_ + work), from = at_;
    for (size_t i = from; i < end; ++i) {
        mix_.left[i] *= gain_;
        mix_.right[i] *= gain_;
    }
    at_ = end;
    if (at_ == mix_.size()) next_stage(Stage::trim);
    return end - from;
}

// Looks back from the end for the last audible sample; `at_` is one past the last one still
// silent-looking.
size_t SlicedRender::trim_silent_end(size_t work) {
    size_t done = 0;
    while (done < work && at_ > 1 && std::abs(mix_.left[at_ - 1]) < kSilence &&
           std::abs(mix_.right[at_ - 1]) < kSilence) {
        --at_;
        ++done;
    }
    if (done == work) return done;
    if (at_ != mix_.size()) {
        cut(mix_.left, at_);
        cut(mix_.right, at_);
    }
    next_stage(Stage::interleave);
    return done;
}

size_t SlicedRender::interleave(size_t work) {
    const size_t end = std::min(mix_.size(), at_ + work), from = at_;
    for (size_t i = from; i < end; ++i) {
        sound_.samples.push_back(mix_.left[i]);
        sound_.samples.push_back(mix_.right[i]);
    }
    at_ = end;
    if (at_ == mix_.size()) {
        mix_ = {};
        stage_ = Stage::done;
    }
    return end - from;
}

}  // namespace rt::synth
