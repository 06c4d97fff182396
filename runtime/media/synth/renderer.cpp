#include "runtime/media/synth/renderer.h"

#include <algorithm>
#include <cmath>

#include "runtime/media/synth/note_renderer.h"

namespace rt::synth {

namespace {

// The right channel's echo comes a little later than the left's, which widens the tail.
constexpr double kRightDelayRatio = 1.13;
// A cut sound (a length shorter than its tails) fades out over this much at its end.
constexpr double kCutFade = 0.01;
// Below this (-60 dBFS) the end of a sound is inaudible and trimmed, so its length is what is
// heard.
constexpr float kSilence = 0.001f;

struct Stereo {
    std::vector<float> left, right;
    size_t size() const { return left.size(); }
    void resize(size_t n) {
        left.resize(n, 0);
        right.resize(n, 0);
    }
};

double echo_tail(const Echo& e) {
    if (!e.enabled()) return 0;
    // Repeats until the echo is 40 dB down; what is left is trimmed as inaudible anyway.
    int repeats =
        e.feedback > 0 ? static_cast<int>(std::ceil(std::log(1e-2) / std::log(e.feedback))) : 1;
    return std::min(e.delay * kRightDelayRatio * (repeats + 1), 20.0);
}

void add_echo(std::vector<float>& x, size_t delay, const Echo& e) {
    std::vector<float> echoes(x.size(), 0);
    for (size_t i = delay; i < x.size(); ++i)
        echoes[i] = x[i - delay] + static_cast<float>(e.feedback) * echoes[i - delay];
    for (size_t i = 0; i < x.size(); ++i) x[i] += static_cast<float>(e.mix) * echoes[i];
}

// Whatever sounds past the loop's end is heard again from its start when it loops.
void wrap_loop(std::vector<float>& x, size_t length) {
    for (size_t i = length; i < x.size(); ++i) x[i % length] += x[i];
    x.resize(length, 0);
}

void cut(std::vector<float>& x, size_t length) {
    x.resize(length, 0);
    size_t fade = std::min(length, static_cast<size_t>(kCutFade * kSampleRate));
    for (size_t i = 0; i < fade; ++i)
        x[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

void trim_silent_end(Stereo& s) {
    size_t end = s.size();
    while (end > 1 && std::abs(s.left[end - 1]) < kSilence && std::abs(s.right[end - 1]) < kSilence)
        --end;
    if (end == s.size()) return;
    cut(s.left, end);
    cut(s.right, end);
}

float peak_of(const Stereo& s) {
    float peak = 0;
    for (size_t i = 0; i < s.size(); ++i)
        peak = std::max({peak, std::abs(s.left[i]), std::abs(s.right[i])});
    return peak;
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
    Stereo mix;
    mix.resize(mix_frames(recipe));
    for (const Note& n : recipe.notes) {
        if (cancel && cancel->load(std::memory_order_relaxed)) return {};
        render_note(n, mix.left, mix.right);
    }
    if (recipe.echo.enabled()) {
        double d = recipe.echo.delay * kSampleRate;
        add_echo(mix.left, static_cast<size_t>(std::lround(d)), recipe.echo);
        add_echo(mix.right, static_cast<size_t>(std::lround(d * kRightDelayRatio)), recipe.echo);
    }
    if (recipe.length > 0) {
        const size_t length = length_frames(recipe);
        for (auto* channel : {&mix.left, &mix.right}) {
            if (recipe.loop)
                wrap_loop(*channel, length);
            else if (channel->size() > length)
                cut(*channel, length);
            else
                channel->resize(length, 0);
        }
    }

    float peak = peak_of(mix);
    float gain = peak > 0 ? static_cast<float>(std::pow(10.0, recipe.peak_db / 20) / peak) : 0;
    for (size_t i = 0; i < mix.size(); ++i) {
        mix.left[i] *= gain;
        mix.right[i] *= gain;
    }
    if (!recipe.loop && recipe.length <= 0) trim_silent_end(mix);
    Sound sound;
    sound.loop = recipe.loop;
    sound.samples.resize(2 * mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        sound.samples[2 * i] = mix.left[i];
        sound.samples[2 * i + 1] = mix.right[i];
    }
    return sound;
}

}  // namespace rt::synth
