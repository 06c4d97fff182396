#include "runtime/media/audio_source.h"

#include "runtime/engine.h"

namespace rt {

RT_REGISTER(AudioSource) {
    c.field("clip", &AudioSource::clip).asset_path();
    c.field("volume", &AudioSource::volume).within(0, 1);
    c.field("loop", &AudioSource::loop);
    c.field("play_on_awake", &AudioSource::play_on_awake);
    c.computed("plays", [](const AudioSource& a) { return a.plays_; });
}

void AudioSource::play() {
    if (clip.empty() || !object().active_in_hierarchy()) return;
    stop();
    ++plays_;
    engine().events().record("sound", clip, object().name());
    voice_ = engine().audio().play(clip, volume, loop);
}

void AudioSource::play_one_shot(const std::string& other_clip, float volume_scale) {
    if (other_clip.empty() || !object().active_in_hierarchy()) return;
    ++plays_;
    engine().events().record("sound", other_clip, object().name());
    engine().audio().play(other_clip, volume * volume_scale, false);
}

void AudioSource::stop() {
    if (voice_) engine().audio().stop(voice_);
    voice_ = 0;
}

bool AudioSource::is_playing() const {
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
