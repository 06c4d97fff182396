/*
 * Turns play requests into voices of the engine's audio backend. The main clip's voice is held in
 * voice_, and starting it again stops the held one first. One-shots are tracked apart, one voice
 * per clip name, so stop and fade_out leave them sounding. A request that passes the checks is
 * counted and logged before the backend is asked, even if that then returns 0.
 */
#include "runtime/media/audio_source.h"

#include <algorithm>

#include "runtime/engine.h"

namespace rt {

RT_REGISTER(AudioSource) {
    c.field("clip", &AudioSource::clip).asset_path();
    c.field("volume", &AudioSource::volume).within(0, 1);
    c.field("loop", &AudioSource::loop);
    c.field("play_on_awake", &AudioSource::play_on_awake);
    c.field("group", &AudioSource::group);
    c.computed("plays", [](const AudioSource& a) { return a.plays_; });
}

void AudioSource::play() {
    // Checked before stop(), so a refused call leaves the current voice sounding.
    if (clip.empty() || !object().active_in_hierarchy() || silenced()) return;
    stop();
    ++plays_;
    engine().events().record("sound", clip, object().name());
    voice_ = engine().audio().play(clip, volume, loop);
}

void AudioSource::play_fading_in(float seconds) {
    if (clip.empty() || !object().active_in_hierarchy() || silenced()) return;
    stop();
    ++plays_;
    engine().events().record("sound", clip, object().name());
    voice_ = engine().audio().play_fading_in(clip, volume, loop, seconds);
}

void AudioSource::play_one_shot(const std::string& other_clip, float volume_scale) {
    if (other_clip.empty() || !object().active_in_hierarchy() || silenced()) return;
    AudioBackend& audio = engine().audio();
    auto it = std::find_if(one_shots_.begin(), one_shots_.end(),
                           [&](const auto& s) { return s.first == other_clip; });
    // Ten quick taps would otherwise pile ten copies of one sound on top of each other.
    if (it != one_shots_.end() && audio.playing(it->second)) return;
    ++plays_;
    engine().events().record("sound", other_clip, object().name());
    // The scale multiplies the source's own volume: 0.5 scaled by 0.5 plays at 0.25.
    const int voice = audio.play(other_clip, volume * volume_scale, false);
    if (it != one_shots_.end())
        it->second = voice;
    else
        one_shots_.emplace_back(other_clip, voice);
}

void AudioSource::fade_out(float seconds) {
    if (voice_) engine().audio().fade_out(voice_, seconds);
    // Forgotten while it may still be sinking: is_playing() is false at once, and a later play()
    // or stop() does not cut the fade short.
    voice_ = 0;
}

void AudioSource::stop() {
    if (voice_) engine().audio().stop(voice_);
    voice_ = 0;
}

bool AudioSource::silenced() const {
    return !engine().services().audio_on(group);
}

bool AudioSource::is_playing() const {
    // voice_ keeps its id after a clip ends by itself, so the backend has to be asked.
    return voice_ && engine().audio().playing(voice_);
}

void AudioSource::on_awake() {
    // An object already on its way out (a second music keeper) never starts its clip.
    if (play_on_awake && enabled() && !object().destroy_pending()) play();
}

void AudioSource::on_destroyed() {
    stop();
}

}  // namespace rt
