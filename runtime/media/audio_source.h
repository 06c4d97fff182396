#pragma once
// Plays a clip on its object: once, looping, or a one-shot of another clip.
#include <string>
#include <utility>
#include <vector>

#include "runtime/scene/component.h"
#include "runtime/script/class_builder.h"

namespace rt {

class AudioSource : public Component {
    RT_COMPONENT(AudioSource)
public:
    std::string clip;  // sound name under assets/sounds/, without extension
    float volume = 1;
    bool loop = false;
    bool play_on_awake = false;
    // Which switch silences it (services().audio_on(group)): "sounds" or "music" in this game.
    std::string group = "sounds";

    void play();
    // Like play, rising from silence over `seconds` (a loop that must not start with an edge).
    void play_fading_in(float seconds);
    // A second one-shot of a clip still sounding from this source is not stacked on the first.
    void play_one_shot(const std::string& other_clip, float volume_scale = 1);
    void stop();
    // Sinks to silence over `seconds`, then ends.
    void fade_out(float seconds);
    bool is_playing() const;
    int plays() const { return plays_; }

protected:
    void on_awake() override;
    void on_destroyed() override;

private:
    // A silenced group plays nothing and logs nothing, as if the sound were never asked for.
    bool silenced() const;

    int voice_ = 0;
    int plays_ = 0;
    // The last one-shot of each clip, to tell whether it still sounds.
    std::vector<std::pair<std::string, int>> one_shots_;
};

}  // namespace rt
