/*
 * Holds a queue of half-made sounds and spends a given time on whichever is in front. ask() only
 * parses a recipe and queues it; work() then calls step() over and over, rendering first and
 * converting after. Progress stays in each queued entry, so a sound overtaken by another resumes
 * where it stopped.
 */
#include "runtime/platform/sdl/sliced_sounds.h"

#include <algorithm>
#include <chrono>

#include "runtime/media/synth/recipe_parser.h"
#include "runtime/media/synth/sound_files.h"

namespace rt {

SlicedSounds::SlicedSounds(std::string sounds_dir) : sounds_dir_(std::move(sounds_dir)) {}

void SlicedSounds::ask(const std::string& clip) {
    const auto it = std::find_if(making_.begin(), making_.end(),
                                 [&](const Making& m) { return m.clip == clip; });
    if (it != making_.end()) {
        Making m = std::move(*it);
        making_.erase(it);
        making_.push_front(std::move(m));
        return;
    }
    Making m;
    m.clip = clip;
    // A bad name or recipe is queued too, without a render, so its error reaches the caller
    // through work().
    if (!synth::is_sound_name(clip)) {
        m.error = "\"" + clip + "\" is not a sound name";
    } else {
        // Reading and parsing a recipe is quick: only the render is sliced.
        synth::RecipeResult recipe = synth::load_recipe(sounds_dir_ + "/" + clip + ".json");
        if (recipe.recipe)
            m.render = std::make_unique<synth::SlicedRender>(std::move(*recipe.recipe));
        else
            m.error = recipe.error;
    }
    making_.push_front(std::move(m));
}

bool SlicedSounds::step(Making& m) {
    if (!m.render) return true;
    if (!m.render->done()) {
        if (!m.render->step(kSliceWork)) return false;
        m.sound = m.render->take();
        m.pcm.reserve(m.sound.samples.size());
        return false;
    }
    // Grown a slice at a time: filling megabytes at once would stand one frame still again.
    const size_t from = m.pcm.size();
    // 20000 samples take three slices, ending at 8192, 16384 and 20000; an empty sound finishes at
    // once.
    const size_t end = std::min(m.sound.samples.size(), from + kSliceWork);
    m.pcm.resize(end);
    synth::to_pcm16(m.sound.samples.data() + from, end - from, m.pcm.data() + from);
    return end == m.sound.samples.size();
}

void SlicedSounds::work(double seconds, const Made& made) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(seconds));
    do {
        if (making_.empty()) return;
        // In a do-while, continue still tests the deadline, so an unfinished slice cannot overrun
        // it unchecked.
        if (!step(making_.front())) continue;
        // Off the queue before the callback runs, so `made` may call ask() itself.
        Making m = std::move(making_.front());
        making_.pop_front();
        SharedSound sound;
        if (m.render) sound = make_mixer_sound(std::move(m.pcm), m.sound.channels);
        made(m.clip, std::move(sound), m.error);
    } while (Clock::now() < until);
}

}  // namespace rt
